/*
 * Checks how decide bends a chance by the current streak and answers 1, 0 or -1, and how the
 * streak is recorded.
 */
#include "runtime/streak_breaker.h"

#include <gtest/gtest.h>

TEST(StreakBreaker, TabulatedDecisions)
{
  struct row {
    double p;
    bool last;
    uint32_t run;
    int expected;
    double bent;
  };
  const row rows[] = {
      {0.5, true, 3, -1, 0.5},          {0.5, true, 2, 0, 0.5},           {0.9, false, 1, 1, 0.8836666667},
      {0.9, true, 1, 0, 0.8836666667},  {0.1, false, 1, 0, 0.1166666667}, {0.1, true, 1, -1, 0.1166666667},
      {0.4, false, 9, 0, 0.4163333333}, {0.4, true, 9, 0, 0.4163333333},  {0.0, true, 5, -1, 0.0},
      {1.0, false, 5, 1, 1.0},
  };
  for (const row& r : rows) {
    // A copy, because decide changes p in place; 0.9 becomes about 0.884, while 0.5, 0 and 1 stay.
    double p = r.p;
    tobiro::chance_streak_t streak{r.last, r.run};
    EXPECT_EQ(tobiro::decide(p, streak), r.expected) << "p " << r.p << " run " << r.run;
    EXPECT_NEAR(p, r.bent, 1e-9) << "p " << r.p;
  }
}

TEST(StreakBreaker, RecordCountsRuns)
{
  tobiro::chance_streak_t s;
  s.record(true);
  s.record(true);
  EXPECT_EQ(s.run, 2u);
  s.record(false);
  EXPECT_FALSE(s.last);
  // The changed outcome counts as the first of its own run.
  EXPECT_EQ(s.run, 1u);
}
