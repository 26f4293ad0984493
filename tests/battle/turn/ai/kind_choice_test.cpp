/*
 * Checks which kind pick_weighted_kind returns for a list of weight and kind pairs, what it leaves
 * in the recorder and how far it moves the generator. A case prepares the recorder's history by
 * hand, picks a seed whose first draw lands in a wanted interval, makes the call and compares the
 * generator with its earlier state. History and draw decide the result together, so the cases fix
 * both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/turn/ai/kind_choice.h"
#include "battle/turn/helpers/kind_sequence.h"
#include "game_data/store/random_draws.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using tobiro::Xorshift::xorshift_t;

xorshift_t<64> seeded(std::uint64_t seed)
{
  xorshift_t<64> g;
  g.set(seed);
  return g;
}

// The first seed whose first canonical draw passes the test, so a case can
// say where the draw falls instead of relying on a particular seed.
xorshift_t<64> seed_where(const std::function<bool(double)>& test)
{
  // The loop has no upper bound, so the test must accept an interval that some seed reaches. The
  // trial draw is made on a copy and the seed is set anew for the result, because the picker has
  // to meet that same draw as its first.
  for (std::uint64_t seed = 1;; ++seed) {
    xorshift_t<64> copy = seeded(seed);
    if (test(Xorshift::xorshift64_canonical(copy))) return seeded(seed);
  }
}

xorshift_t<64> advanced(xorshift_t<64> g, std::uint64_t n)
{
  g.discard(n);
  return g;
}

TEST(KindChoice, WithoutPositiveWeightsTheDefaultKindComesUnrecordedAndUndrawn)
{
  kind_sequence_t recorder;
  xorshift_t<64> g = seeded(99);
  std::vector<weighted_kind_t> entries{{0.0, 3}, {-1.0, 4}, {std::nan(""), 6}};
  EXPECT_EQ(pick_weighted_kind(recorder, g, entries, 9, 0), 9);
  EXPECT_EQ(recorder.count, 0);
  EXPECT_EQ(recorder.run, 0);
  // The state still equals the seed, which shows that no draw was made.
  EXPECT_EQ(g.value(), 99u);
}

TEST(KindChoice, OneEntryIsRecordedWithoutADraw)
{
  kind_sequence_t recorder;
  xorshift_t<64> g = seeded(99);
  std::vector<weighted_kind_t> entries{{0.0, 3}, {2.5, 4}};
  EXPECT_EQ(pick_weighted_kind(recorder, g, entries, 9, 0), 4);
  EXPECT_EQ(recorder.last_kind, 4);
  EXPECT_EQ(recorder.run, 1);
  EXPECT_EQ(g.value(), 99u);
}

TEST(KindChoice, TheDrawFallsOnTheHeaviestFirstAndAdvancesTheGeneratorOnce)
{
  // Sorted: kind 2 (0.5), kind 7 (0.25), kind 1 (0.25).
  const struct {
    const char* name;
    std::function<bool(double)> where;
    std::uint8_t kind;
  } rows[] = {
      {"low draw", [](double u) { return u < 0.45; }, 2},
      {"middle draw, the larger kind first among equal weights", [](double u) { return u > 0.55 && u < 0.7; }, 7},
      {"high draw", [](double u) { return u > 0.8; }, 1},
  };
  for (const auto& r : rows) {
    kind_sequence_t recorder;
    xorshift_t<64> g = seed_where(r.where);
    const xorshift_t<64> start = g;
    // Heaviest first, the running sums are 0.5, 0.75 and 1.0, so a draw of 0.6 passes kind 2 and
    // falls on kind 7. The intervals in the rows keep clear of these bounds.
    std::vector<weighted_kind_t> entries{{0.25, 1}, {0.5, 2}, {0.25, 7}};
    EXPECT_EQ(pick_weighted_kind(recorder, g, entries, 9, 0), r.kind) << r.name;
    EXPECT_EQ(g.value(), advanced(start, 1).value()) << r.name;
  }
}

TEST(KindChoice, ARepeatedMinorKindIsDrawnAgainWithoutItAndStillOneStep)
{
  // Kind 3 holds a quarter of the weight: after two choices of it in a row
  // the streak test lets the choice move away from it.
  kind_sequence_t recorder;
  recorder.record(3, 0);
  recorder.record(3, 0);
  xorshift_t<64> g = seed_where([](double u) { return u > 0.8; });
  const xorshift_t<64> start = g;
  // In order of weight the running sums are 0.4, 0.75 and 1.0, so a draw above 0.8 lands on kind 3
  // at first.
  std::vector<weighted_kind_t> entries{{0.25, 3}, {0.4, 1}, {0.35, 2}};
  const std::uint8_t kind = pick_weighted_kind(recorder, g, entries, 9, 0);
  EXPECT_TRUE(kind == 1 || kind == 2) << int(kind);
  EXPECT_EQ(g.value(), advanced(start, 1).value());
  EXPECT_EQ(recorder.last_kind, kind);

  kind_sequence_t once;
  once.record(3, 0);
  xorshift_t<64> g2 = seed_where([](double u) { return u > 0.8; });
  std::vector<weighted_kind_t> again{{0.25, 3}, {0.4, 1}, {0.35, 2}};
  EXPECT_EQ(pick_weighted_kind(once, g2, again, 9, 0), 3) << "one choice of it is not yet a streak";

  kind_sequence_t streak;
  streak.record(3, 0);
  streak.record(3, 0);
  xorshift_t<64> g3 = seeded(5);
  // Four equal entries keep the share of one entry at a quarter, as above, while leaving no other
  // kind to move to.
  std::vector<weighted_kind_t> only_it{{0.25, 3}, {0.25, 3}, {0.25, 3}, {0.25, 3}};
  EXPECT_EQ(pick_weighted_kind(streak, g3, only_it, 9, 0), 3) << "with nothing else left the pick stands";
  EXPECT_EQ(streak.run, 3);
}

TEST(KindChoice, AMajorNewKindYieldsToTheLastOnlyWhenTheStreakTestAllows)
{
  const auto choose = [](double share, std::uint8_t last_recorded, std::int32_t generation) {
    kind_sequence_t recorder;
    recorder.record(4, 0);
    recorder.record(last_recorded, 0);
    // Kind 8 is the heavier entry in the calls below and comes first, so a draw under its share
    // picks it; for 0.75 the draw lies below 0.7.
    xorshift_t<64> g = seed_where([share](double u) { return u < share - 0.05; });
    std::vector<weighted_kind_t> entries{{share, 8}, {1.0 - share, 4}};
    return pick_weighted_kind(recorder, g, entries, 9, generation);
  };
  EXPECT_EQ(choose(0.6, 4, 1), 8) << "a share of 0.6 never lets the last kind stay";
  EXPECT_EQ(choose(0.75, 4, 0), 8) << "the last kind was chosen just now";
  EXPECT_EQ(choose(0.75, 4, 1), 4) << "a new generation forgets the numbers, so the last kind stays";
  EXPECT_EQ(choose(0.75, 5, 1), 9) << "a last kind that is no longer a choice gives way to the default";
}

TEST(KindChoice, TheFirstChoiceIsTakenAsDrawn)
{
  kind_sequence_t recorder;
  xorshift_t<64> g = seed_where([](double u) { return u < 0.5; });
  std::vector<weighted_kind_t> entries{{0.9, 8}, {0.1, 4}};
  EXPECT_EQ(pick_weighted_kind(recorder, g, entries, 9, 0), 8);
  EXPECT_EQ(recorder.numbers, (std::map<std::uint8_t, std::int32_t>{{8, 1}}));
}

}  // namespace
