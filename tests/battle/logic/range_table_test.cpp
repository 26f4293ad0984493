/*
 * Installs small range documents and checks how they are read, when one entry stands in for
 * another, and how offset lists are turned, mirrored, filtered and sorted. Lookups go through at,
 * which gives null when nothing serves the request, and list_of adds a variant and a facing. Each
 * test has to install its table before it looks anything up, and the fixture releases it
 * afterwards. Some lists are asked for twice on purpose, because derived lists are kept.
 */
#include <climits>

#include "battle/logic/range_fixture.h"
#include "battle/logic/range_offsets.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro::battle::logic;
using fixture::tv;
using fixture::tv_array;
using fixture::tv_object;
using range_kit::as_points;
using range_kit::plain;
using range_kit::points;

class RangeTableTest : public range_kit::RangeTest {};

// Looks up with an empty list of passives, so nothing widens the range here; the widening test
// calls find_range itself.
rangeinf_t* at(std::int32_t id, std::int32_t level = 1) { return find_range({id, {}}, level); }

points list_of(std::int32_t id, std::int32_t level = 1, int variant = 0, int facing = 0)
{
  offset_list_t out;
  range_offsets_for_facing(at(id, level), out, variant, facing);
  return as_points(out);
}

TEST_F(RangeTableTest, RootsThatAreNoObjectGiveAnEmptyTable)
{
  install_bt_range({});
  EXPECT_TRUE(load_bt_range().empty());
  // The content would be a valid table; only the array around it makes the root unusable.
  install_bt_range(fixture::document(tv_array{tv_object{{"1", tv_object{{"1", plain(0, {1, 0})}}}}}));
  EXPECT_TRUE(load_bt_range().empty());
  EXPECT_EQ(at(1), nullptr);
}

TEST_F(RangeTableTest, PlainEntriesReadLikeTheCLibrary)
{
  // Keys are read as leading numbers: " 12x" is 12 and "+2 levels" is 2. A last coordinate without
  // a partner is dropped, so 1, 2, 3 gives only (1, 2). Text in place of a coordinate becomes
  // INT_MIN and keeps its position, which leaves the pairs after it in step.
  install({
      {" 12x", tv_object{{"1", plain(0, {1, 2, 3})}, {"+2 levels", plain(0, {4, 5})}}},
      {"13", tv_object{{"1", tv_array{std::uint32_t{0x80000200u}, tv_array{1, "a", "b", 2}}}}},
      {"14", tv_object{{"1", tv_array{}}, {"2", tv_array{7}}, {"3", 5}, {"4", "text"}}},
      {"15", 3},
  });
  EXPECT_EQ(list_of(12), (points{{1, 2}}));
  EXPECT_EQ(list_of(12, 2), (points{{4, 5}}));
  ASSERT_NE(at(13), nullptr);
  EXPECT_EQ(at(13)->option, 0x80000200u);
  EXPECT_EQ(list_of(13), (points{{1, INT_MIN}, {INT_MIN, 2}}));
  // An empty list is still an entry, with option 0 and no offsets.
  EXPECT_EQ(at(14)->option, 0u);
  EXPECT_TRUE(list_of(14).empty());
  EXPECT_EQ(at(14, 2)->option, 7u);
  EXPECT_EQ(at(14, 3), at(14, 2)) << "a level that is no list or group is skipped";
  // Counts pairs of id and level: two for 12, one for 13 and two for 14. Levels 3 and 4 of 14 and
  // the whole of 15 add nothing.
  EXPECT_EQ(load_bt_range().size(), 5u);
}

TEST_F(RangeTableTest, CompositesStandForTheEntryTheyName)
{
  // In a composite, id names the target and volume its level, so 120 takes level 2 of 100. Without
  // a volume, 110 takes level 1.
  install({
      {"100",
       tv_object{{"1", plain(0x0200, {0, -1, 1, 0})}, {"2", plain(0x0200, {0, 0, 1, 0, 0, 1, 1, 1, 2, 0, -1, 0})}}},
      {"110", tv_object{{"1", tv_object{{"id", 100}}}}},
      {"120", tv_object{{"1", tv_object{{"id", 100}, {"volume", 2}, {"option", std::uint32_t{0x10003}}}}}},
      // 150 names 250, which the first pass resolves only after 150: 150
      // waits for the second pass.
      {"150", tv_object{{"1", tv_object{{"id", 250}}}}},
      {"250", tv_object{{"1", tv_object{{"id", 110}}}}},
      {"400", tv_object{{"1", tv_object{{"id", 401}}}}},
      {"401", tv_object{{"1", tv_object{{"id", 400}}}}},
      {"402", tv_object{{"1", tv_object{{"id", 999}}}}},
  });
  EXPECT_EQ(list_of(110), (points{{0, -1}, {1, 0}}));
  EXPECT_EQ(at(110)->option, 0x0200u);
  // Bit 0 drops the referenced level's 2x2 square; bits 8-31 come from the
  // target, bit 1 from the composite, and bit 0 itself is not inherited.
  EXPECT_EQ(list_of(120), (points{{2, 0}, {-1, 0}}));
  // The composite's 0x10003 has bits 0, 1 and 16. Bit 16 is lost because the upper bits are the
  // target's 0x0200, bit 0 is used up by dropping the square, and bit 1 remains: 0x0200 + 0x0002.
  EXPECT_EQ(at(120)->option, 0x0202u);
  EXPECT_EQ(list_of(100, 2).size(), 6u) << "the target keeps its own square";
  // The chain runs from 150 over 250 and 110 to level 1 of 100.
  EXPECT_EQ(list_of(150), (points{{0, -1}, {1, 0}}));
  // 400 and 401 name each other and can never be resolved, and 402 names an id that is not in the
  // table. Such entries are left out, so the lookup gives null.
  EXPECT_EQ(at(400), nullptr);
  EXPECT_EQ(at(401), nullptr);
  EXPECT_EQ(at(402), nullptr);
}

TEST_F(RangeTableTest, LowerLevelsServeLargerUnits)
{
  install({{"1", tv_object{{"1", plain(0, {1, 0})}, {"3", plain(0, {3, 0})}}}});
  struct level_case {
    int level;
    int served_by;  // 0: nothing
  };
  // The highest level not above the one asked for serves: 2 falls back to 1, and 9 to 3. Below the
  // lowest level nothing serves, however far down the request goes.
  for (const level_case& c : {level_case{1, 1}, {2, 1}, {3, 3}, {9, 3}, {0, 0}, {-1, 0}, {INT_MIN, 0}}) {
    const rangeinf_t* entry = at(1, c.level);
    EXPECT_EQ(entry ? entry->level : 0, c.served_by) << "level " << c.level;
  }
}

TEST_F(RangeTableTest, BitSixteenFollowsTheActiveValets)
{
  install({
      {"500", tv_object{{"1", plain(0x10000, {0, 1})}}},
      {"501", tv_object{{"1", plain(0, {1, 1})}}},
      {"502", tv_object{{"1", plain(0, {2, 1})}}},
      // Every step may meet another bit-16 entry: 600 -> 601 -> 602.
      {"600", tv_object{{"1", plain(0x10000, {0, 1})}}},
      {"601", tv_object{{"1", plain(0x10000, {1, 1})}}},
      {"602", tv_object{{"1", plain(0, {2, 1})}}},
  });
  struct valet_case {
    int valets;
    int id;
  };
  // One valet or four keep the entry itself, none or two lead to the next id, and three lead to
  // the one after that.
  for (const valet_case& c : {valet_case{0, 501}, {1, 500}, {2, 501}, {3, 502}, {4, 500}}) {
    valets().clear();
    // The ids differ, so the set really holds as many valets as the case says.
    for (int v = 0; v < c.valets; ++v) valets().insert(20 + v);
    const rangeinf_t* entry = at(500);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->id, c.id) << c.valets << " valets";
  }
  valets().clear();
  // Without valets the step is one id, taken anew at each entry with bit 16; 602 lacks the bit and
  // ends the walk.
  EXPECT_EQ(at(600)->id, 602);
}

TEST_F(RangeTableTest, BitTwelveWidensByTheVolumeSum)
{
  install({
      {"700", tv_object{{"1", plain(0x1000, {0, 1})}}},
      {"701", tv_object{{"1", plain(0, {1, 1})}}},
      {"702", tv_object{{"1", plain(0, {2, 1})}}},
      {"703", tv_object{{"1", plain(0, {3, 1})}}},
      {"704", tv_object{{"1", plain(0, {4, 1})}}},
      {"750", tv_object{{"1", plain(0x1000, {0, 1})}}},
      {"751", tv_object{{"2", plain(0, {1, 1})}}},
      {"790", tv_object{{"1", plain(0x1000, {0, 1})}}},
  });
  tobiro::info::passiveinf_t two{}, one{}, minus{};
  two.target1 = 2;
  one.target1 = 1;
  minus.target1 = -5;
  // The sum adds target1 times the count: 2 * 1 + 1 * 1 = 3. The counts refer to the passives by
  // address, so those must outlive the lookups.
  const tobiro::data::passive_counts_t three{{&two, 1}, {&one, 1}};
  struct volume_case {
    int id;
    int level;
    tobiro::data::passive_counts_t volume;
    int found;
  };
  // The search goes from the full sum down to +1 and takes the first entry that serves the level.
  // A sum of 1 * 2 + 2 * 4 = 10 from 700 therefore ends at 704, the widest there is.
  const volume_case cases[] = {
      {700, 1, three, 703},                   // +3 is tried first
      {750, 2, three, 751},                   // +3 and +2 miss, +1 hits at level 2
      {750, 1, three, 750},                   // 751 stands only for larger units
      {790, 1, three, 790},                   // nothing wider: the base entry
      {700, 1, {{&minus, 1}}, 700},           // a sum below 1 widens nothing
      {700, 1, {{&one, 2}, {&two, 4}}, 704},  // past the widest entry: the widest
      {700, 1, {}, 700},
  };
  for (const volume_case& c : cases) {
    const rangeinf_t* entry = find_range({c.id, c.volume}, c.level);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->id, c.found) << c.id << " at level " << c.level;
  }
}

TEST_F(RangeTableTest, FacingsAreTurnedOrMirroredWithinTheUnitsSquare)
{
  install({
      {"800", tv_object{{"2", range_kit::facing(0, {0, -1, 1, -2}, {1, -2, 2, -1})}}},
      {"810", tv_object{{"2", range_kit::facing(0x20000, {0, -1, 1, -2}, {1, -2, 2, -1})}}},
      {"820", tv_object{{"1", plain(0, {1, 0})}}},
  });
  struct facing_case {
    int id;
    int facing;
    points offsets;
  };
  // On a 2x2 unit a quarter turn takes (x, y) to (1 - y, x), which maps the unit's own square onto
  // itself: (0, -1) becomes (2, 0) and (1, -2) becomes (3, 1). Even facings start from the first
  // list and odd ones from the second. With bit 17 the odd ones are mirrored instead: facing 3
  // uses (x, 1 - y), so (1, -2) becomes (1, 3). Facings outside 0 to 7 give nothing, except that a
  // plain range still accepts 8.
  const facing_case cases[] = {
      {800, 0, {{0, -1}, {1, -2}}},
      {800, 2, {{2, 0}, {3, 1}}},
      {800, 4, {{1, 2}, {0, 3}}},  // half a turn, then (1, 1)
      {800, 6, {{-1, 1}, {-2, 0}}},
      {800, 3, {{3, 1}, {2, 2}}},
      {800, 5, {{0, 3}, {-1, 2}}},
      {800, 7, {{-2, 0}, {-1, -1}}},
      {810, 2, {{2, 0}, {3, 1}}},     // even facings turn with bit 17 too
      {810, 3, {{1, 3}, {2, 2}}},     // y mirrored
      {810, 5, {{0, 3}, {-1, 2}}},    // both
      {810, 7, {{0, -2}, {-1, -1}}},  // x mirrored
      {800, 8, {}},
      {800, -1, {}},
      {820, 8, {{1, 0}}},  // a range without facings ignores the facing
      {820, 9, {}},
  };
  // Asked at level 2 throughout; 820 has only level 1, which serves the larger unit too.
  for (const facing_case& c : cases)
    EXPECT_EQ(list_of(c.id, 2, 0, c.facing), c.offsets) << c.id << " facing " << c.facing;
  // Derived lists are kept; asking again gives the same.
  EXPECT_EQ(list_of(800, 2, 0, 4), (points{{1, 2}, {0, 3}}));
}

TEST_F(RangeTableTest, TheLineVariantKeepsTheEightLines)
{
  install({
      {"900", tv_object{{"1", plain(0, {3, 0, 1, 2, 2, -2, 0, 5})}}},
      {"910", tv_object{{"1", plain(0, {1, 2, 2, 1})}}},
      {"920", tv_object{{"2", range_kit::facing(0, {0, -2, 1, -2, 2, -2}, {1, -1, 1, -2})}}},
  });
  // The lines are the two axes and the two diagonals, so an offset stays when x or y is 0 or both
  // have the same size. (1, 2) is on none of them.
  EXPECT_EQ(list_of(900, 1, 1), (points{{3, 0}, {2, -2}, {0, 5}}));
  EXPECT_EQ(list_of(900, 1, 0), (points{{3, 0}, {1, 2}, {2, -2}, {0, 5}}));
  // Neither offset lies on a line. The second call reads the kept result, which must come out as
  // empty again.
  EXPECT_TRUE(list_of(910, 1, 1).empty());
  EXPECT_TRUE(list_of(910, 1, 1).empty()) << "the empty mark is never handed out";
  // The undirected list of a range without facings is the file's, whatever
  // the variant.
  EXPECT_EQ(as_points(range_offsets_all(at(900), 1)), (points{{2, -2}, {3, 0}, {1, 2}, {0, 5}}));
  // A 2x2 unit's restricted south list is the restricted north list turned,
  // whichever variant was asked for first.
  EXPECT_EQ(list_of(920, 2, 0, 4), (points{{1, 3}, {0, 3}, {-1, 3}}));
  // The filter comes before the turn. Of the north list (0, -2) and (2, -2) stay, and half a turn
  // makes them (1, 3) and (-1, 3). Filtering the turned list would have kept (0, 3) instead.
  EXPECT_EQ(list_of(920, 2, 1, 4), (points{{1, 3}, {-1, 3}}));
  // Facing 5 starts from the second list: only (1, -1) is on a line, and half a turn takes it to
  // (0, 2).
  EXPECT_EQ(list_of(920, 2, 1, 5), (points{{0, 2}}));
}

TEST_F(RangeTableTest, SortedAndUndirectedLists)
{
  install({
      {"1", tv_object{{"1", range_kit::facing(0, {0, -1}, {1, -1})}}},
      {"2", tv_object{{"1", plain(0, {2, 2, -1, 0, 2, 2, 0, -3})}}},
      {"3", tv_object{{"1", plain(0, {})}}},
  });
  // The lists of all eight facings together, by row and then by column. Each of these cells lies
  // on a line, so both variants give the same ring.
  const points ring{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  EXPECT_EQ(as_points(range_offsets_all(at(1), 0)), ring);
  EXPECT_EQ(as_points(range_offsets_all(at(1), 1)), ring);
  // The repeated (2, 2) appears once, and the rest is put in order of row.
  EXPECT_EQ(as_points(range_offsets_all(at(2), 0)), (points{{0, -3}, {-1, 0}, {2, 2}}));
  EXPECT_EQ(as_points(range_offsets_sorted(at(2), 0, 3)), (points{{0, -3}, {-1, 0}, {2, 2}}));
  EXPECT_TRUE(range_offsets_all(at(3), 0).empty());
  EXPECT_TRUE(range_offsets_all(nullptr, 0).empty());
  // The (0, -1) of facing 0, turned a quarter about a single cell, is (1, 0).
  EXPECT_EQ(as_points(range_offsets_by_id(1, 0, 2)), (points{{1, 0}}));
}

}  // namespace
