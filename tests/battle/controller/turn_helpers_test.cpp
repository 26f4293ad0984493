/*
 * Checks the small helpers behind a controller's turn: a value that can be taken once while
 * recent, the texts for directions and number tuples, the nearest-cell search and sort, the floor
 * lookup by id, and the choice of the party member to switch to. Several tests walk a table of
 * cases and print the failing one. The RecentValue fixture works on a fake clock, which its test
 * moves by hand through now.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/controller/switch_rules.h"
#include "battle/controller/turn_helpers.h"
#include "game_data/static_tables.h"
#include "platform/clock.h"

namespace {

using namespace tobiro;

double now = 0.0;
double fake_clock() { return now; }

class RecentValue : public ::testing::Test {
 protected:
  void SetUp() override { SetPreciseTimeSource(fake_clock); }
  void TearDown() override { SetPreciseTimeSource(nullptr); }

  // The clock never goes back: a fresh start past what it said last.
  static void restart_clock()
  {
    now = 0.0;
    // The clock holds its last reading when its source falls back, so with now at 0 it still
    // answers, say, 12.3, and the new start becomes 13.3. A start at 0 would leave time standing
    // still until the source caught up.
    now = GetPreciseTime() + 1.0;
    // Start where a reading 0.3 s later differs by no more than 0.3 s:
    // a window test must not hang on the rounding of the sum.
    while ((now + 0.3) - now > 0.3) now += 1.0;
  }
};

TEST_F(RecentValue, IsTakenOnceWithinAThirdOfASecond)
{
  using value_t = std::pair<std::int32_t, bool>;
  // The window includes 0.30 s and is over by 0.31 s.
  for (const auto& [delay, kept] : {std::pair{0.0, true}, {0.30, true}, {0.31, false}}) {
    restart_clock();
    battle::recent_value_t<value_t> recent;
    recent.set({7, true});
    now += delay;
    const value_t expected = kept ? value_t{7, true} : value_t{};
    EXPECT_EQ(recent.take(), expected) << delay;
    // The first take empties the holder even inside the window, so a second one gives the
    // value-initialised pair {0, false}.
    EXPECT_EQ(recent.take(), value_t{}) << delay << ": a second take";
  }
}

TEST(DirectionText, NamesTheEightDirectionsAndMarksTheRest)
{
  // Of the values outside 0 to 7, -1 has a word of its own, while 8 and -2 show their number.
  const std::pair<std::int32_t, std::u16string> cases[] = {
      {0, u"North"}, {1, u"NE"}, {2, u"East"},     {3, u"SE"},     {4, u"South"},   {5, u"SW"},
      {6, u"West"},  {7, u"NW"}, {-1, u"Unknown"}, {8, u"DIR(8)"}, {-2, u"DIR(-2)"}};
  for (const auto& [direction, text] : cases) EXPECT_EQ(battle::direction_text(direction), text) << direction;
}

TEST(TupleText, WritesTheNumbersInTheStreamsDefaultFormWithoutBlanks)
{
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const auto text = [](auto... numbers) {
    std::ostringstream out;
    // The classic locale keeps digit grouping and decimal commas out, so the expected texts hold
    // under another global locale.
    out.imbue(std::locale::classic());
    battle::put_tuple(out, numbers...);
    return out.str();
  };
  EXPECT_EQ(text(1.5f, -2.0f, 0.25f), "(1.5,-2,0.25)");
  // The default precision is six significant digits, which rounds 1234567 to 1.23457e+06.
  EXPECT_EQ(text(1234567.0f, nan, 1e-7f), "(1.23457e+06,nan,1e-07)");
  EXPECT_EQ(text(3.0f, -0.5f), "(3,-0.5)");
  EXPECT_EQ(text(std::int32_t{-3}, std::int32_t{2147483647}), "(-3,2147483647)");
}

struct cell_t {
  std::int32_t x, y;
  bool operator==(const cell_t&) const = default;
};

TEST(NearestCell, TakesTheFirstOfTheNearestAndTheEndOfNothing)
{
  struct case_t {
    const char* what;
    std::vector<cell_t> cells;
    cell_t point;
    std::ptrdiff_t nearest;
  };
  // Seen from {far, 0}, the cell {-far, -far} lies 4294967294 away in x, more than a signed 32-bit
  // difference can hold.
  constexpr std::int32_t far = std::numeric_limits<std::int32_t>::max();
  // Squared distances decide: in the first row they are 32, 5 and 64, so index 1 is nearest. With
  // no cells the result is the end, which equals begin, hence 0.
  for (const case_t& c : {case_t{"nearest", {{5, 5}, {2, 3}, {9, 1}}, {1, 1}, 1},
                          {"nearest after two at one distance", {{3, 1}, {1, 3}, {0, 1}}, {1, 1}, 2},
                          {"equal distance, earlier first", {{3, 1}, {1, 3}}, {1, 1}, 0},
                          {"no overflow far apart", {{far, far}, {-far, -far}}, {far, 0}, 0},
                          {"empty", {}, {0, 0}, 0}}) {
    std::vector<cell_t> cells = c.cells;
    EXPECT_EQ(battle::nearest_cell(cells, c.point) - cells.begin(), c.nearest) << c.what;
  }

  // Any scorer, any element: the smallest score, earlier on a tie.
  const std::vector<std::string> words{"three", "two", "one", "six"};
  EXPECT_EQ(*battle::nearest_by_score(words, [](const std::string& w) { return w.size(); }), "two");
  // Negating the length turns the search into one for the longest word: "three" scores -5, the
  // others -3.
  EXPECT_EQ(*battle::nearest_by_score(words, [](const std::string& w) { return -int(w.size()); }), "three");
}

TEST(NearestCell, SortingPutsTheCellsInOrderOfDistance)
{
  std::vector<cell_t> cells{{4, 4}, {0, 0}, {-1, 1}, {2, 0}, {1, 1}, {-3, 0}};
  battle::sort_cells_by_distance(cells, cell_t{1, 0});
  // Three cells tie at distance 1, so the test compares the distances and leaves the order among
  // equals open.
  const std::vector<std::uint64_t> expected{1, 1, 1, 5, 16, 25};
  std::vector<std::uint64_t> distances;
  for (const cell_t& cell : cells) distances.push_back(battle::cell_distance_squared(cell, cell_t{1, 0}));
  EXPECT_EQ(distances, expected);
}

TEST(FloorRecord, FindsTheFirstFloorNotBelowTheId)
{
  const auto records = data::floor_table().records();
  // Two neighbours with ids between them.
  std::size_t gap = 0;
  while (gap + 1 < records.size() && records[gap].id + 1 >= records[gap + 1].id) ++gap;
  // The search above stops at the first two ids more than 1 apart. Without such a gap no id lies
  // between two records, and the cases below would mean nothing.
  ASSERT_LT(gap + 1, records.size());
  const std::int32_t below = records[gap].id, above = records[gap + 1].id, last = records.back().id;
  for (const auto& [id, found] : {std::pair{below, below}, {below + 1, above}, {above - 1, above}, {above, above}})
    EXPECT_EQ(battle::find_floor_record(id).front().id, found) << id;
  EXPECT_EQ(battle::find_floor_record(last).size(), 1u);
  EXPECT_TRUE(battle::find_floor_record(last + 1).empty());
}

TEST(SwitchRules, TheTargetFollowsTheBitsAndThePartyInIdOrder)
{
  constexpr std::uint8_t next = 0x01, to_10 = 0x02, to_20 = 0x04, to_30 = 0x08;
  struct case_t {
    const char* what;
    std::uint8_t targets;
    std::set<std::int32_t> party;
    std::int32_t user;
    std::int32_t target;
  };
  // The set keeps the ids ascending, so next from 10 is 20 and from 30 wraps to 10. A named member
  // counts only if present and not the user, and 0 means no target.
  for (const case_t& c : {case_t{"next", next, {10, 20, 30}, 10, 20},
                          {"next from the highest wraps", next, {10, 20, 30}, 30, 10},
                          {"next alone is the user", next, {10}, 10, 10},
                          {"next for a stranger is the first", next, {10, 20}, 5, 10},
                          {"next wins over the named", next | to_30, {10, 20, 30}, 10, 20},
                          {"the named skip the user", to_10 | to_20, {10, 20}, 10, 20},
                          {"the named must be in the party", to_30, {10, 20}, 10, 0},
                          {"no bits", 0, {10, 20}, 10, 0},
                          {"an empty party", next, {}, 10, 0}})
    EXPECT_EQ(battle::switch_target(c.targets, c.party, c.user), c.target) << c.what;

  for (const auto& [id, partner] : {std::pair{10, 20}, {20, 10}, {30, 0}, {0, 0}})
    EXPECT_EQ(battle::partner_of(id), partner) << id;
}

}  // namespace
