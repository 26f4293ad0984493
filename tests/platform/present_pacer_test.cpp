#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d9_types.h"
#include "platform/present_pacer.h"

namespace {

// A clock the test steps: sleeping moves it to the deadline.
double fake_now = 0.0;
std::vector<double> sleeps_until;
pacing_clock stepped_clock()
{
  return {[] { return fake_now; },
          [](double deadline) {
            sleeps_until.push_back(deadline);
            if (deadline > fake_now) fake_now = deadline;
          }};
}

// The swap intervals the pacer asked for, and whether the driver takes them.
std::vector<int> asked;
bool driver_takes_any = true;
bool driver_takes_plain_only = false;
bool set_interval(int interval)
{
  asked.push_back(interval);
  return driver_takes_any || (driver_takes_plain_only && interval >= 0);
}

class Pacing : public ::testing::Test {
 protected:
  void SetUp() override
  {
    fake_now = 100.0;
    sleeps_until.clear();
    asked.clear();
    driver_takes_any = true;
    driver_takes_plain_only = false;
  }
  // One present `work` seconds after the previous one returned; the time the
  // swap itself takes is `swap`.
  void present(double work, double swap = 0.0)
  {
    fake_now += work;
    pacer.before_swap(stepped_clock());
    fake_now += swap;
    pacer.after_swap(stepped_clock());
  }
  PresentPacer pacer;
};

}  // namespace

TEST_F(Pacing, VsyncAsksTheDriverForAdaptiveThenPlainVsync)
{
  pacer.configure(D3DPRESENT_INTERVAL_DEFAULT, 60, set_interval);
  EXPECT_EQ(asked, std::vector<int>{-1});
  EXPECT_EQ(pacer.current(), PresentPacer::mode::driver);

  asked.clear();
  driver_takes_any = false;
  driver_takes_plain_only = true;
  pacer.configure(D3DPRESENT_INTERVAL_ONE, 60, set_interval);
  EXPECT_EQ(asked, (std::vector<int>{-1, 1}));
  EXPECT_EQ(pacer.current(), PresentPacer::mode::driver);

  // A driver that waits: presents a refresh apart never sleep here.
  for (int i = 0; i < 30; ++i) present(0.002, 1.0 / 60 - 0.002);
  EXPECT_EQ(pacer.current(), PresentPacer::mode::driver);
  EXPECT_TRUE(sleeps_until.empty());
}

TEST_F(Pacing, ImmediateRunsUnpaced)
{
  pacer.configure(D3DPRESENT_INTERVAL_IMMEDIATE, 60, set_interval);
  EXPECT_EQ(asked, std::vector<int>{0});
  EXPECT_EQ(pacer.current(), PresentPacer::mode::unpaced);
  const double start = fake_now;
  for (int i = 0; i < 100; ++i) present(0.001);
  EXPECT_TRUE(sleeps_until.empty());
  EXPECT_NEAR(fake_now - start, 0.1, 1e-9);
}

TEST_F(Pacing, RefusedVsyncSleepsToTheRefreshDeadlines)
{
  driver_takes_any = false;
  pacer.configure(D3DPRESENT_INTERVAL_DEFAULT, 0, set_interval);
  EXPECT_EQ(pacer.current(), PresentPacer::mode::sleeping);
  EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60) << "an unknown refresh rate counts as 60 Hz";

  // Quick frames: each present waits for its deadline, one period apart.
  present(0.001);
  const double first = fake_now;
  for (int i = 1; i <= 10; ++i) {
    present(0.001);
    EXPECT_NEAR(fake_now, first + i / 60.0, 1e-9) << i;
  }
  EXPECT_EQ(sleeps_until.size(), 10u);

  // A frame late by less than a period keeps the cadence: the next one
  // comes on the old grid, not a whole period after the late one.
  sleeps_until.clear();
  const double before = fake_now;
  present(1.5 / 60);
  EXPECT_TRUE(sleeps_until.empty());
  present(0.0001);
  EXPECT_NEAR(fake_now, before + 2.0 / 60, 1e-9);

  // A long stall starts the cadence anew instead of racing to catch up.
  sleeps_until.clear();
  present(1.0);
  const double after_stall = fake_now;
  present(0.001);
  ASSERT_EQ(sleeps_until.size(), 1u);
  EXPECT_NEAR(sleeps_until[0], after_stall + 1.0 / 60, 1e-9);
}

TEST_F(Pacing, ADriverThatTakesVsyncButDoesNotWaitIsPacedBySleeping)
{
  pacer.configure(D3DPRESENT_INTERVAL_DEFAULT, 50, set_interval);
  ASSERT_EQ(pacer.current(), PresentPacer::mode::driver);
  // A few quick swaps while a queue fills are not enough...
  for (int i = 0; i < 3; ++i) present(0.001);
  present(0.02);
  EXPECT_EQ(pacer.current(), PresentPacer::mode::driver);
  // ...a run of them is.
  for (int i = 0; i < 8; ++i) present(0.001);
  EXPECT_EQ(pacer.current(), PresentPacer::mode::sleeping);
  present(0.001);
  const double paced = fake_now;
  present(0.001);
  EXPECT_NEAR(fake_now - paced, 1.0 / 50, 1e-9) << "presents no faster than the refresh";
}

TEST_F(Pacing, PresentsWithoutASwapStillKeepToTheRefresh)
{
  // The screen already shows the picture: nothing reaches the driver, so its
  // wait is made here, a period after its last swap and then each period.
  pacer.configure(D3DPRESENT_INTERVAL_DEFAULT, 60, set_interval);
  present(0.001);
  const double swapped = fake_now;
  for (int i = 1; i <= 3; ++i) {
    fake_now += 0.001;
    pacer.without_swap(stepped_clock());
    EXPECT_NEAR(fake_now, swapped + i / 60.0, 1e-9) << i;
  }

  sleeps_until.clear();
  pacer.configure(D3DPRESENT_INTERVAL_IMMEDIATE, 60, set_interval);
  for (int i = 0; i < 5; ++i) pacer.without_swap(stepped_clock());
  EXPECT_TRUE(sleeps_until.empty()) << "immediate presents never wait";
}
