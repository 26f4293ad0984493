/*
 * Covers the stored game mode and the rules that pick drops: which table applies, which records a
 * mode shows, what weight a level gives, which class an id belongs to, and which records are
 * placed by period. Records are built in memory by small helpers, and the candidate queries
 * receive both tables and the mode in a drop_sources_t. Those queries therefore need neither data
 * files nor the stored mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_data/drop_tables.h"
#include "game_data/game_mode.h"

using namespace tobiro::data;
using tobiro::info::droppedinf_t;

namespace {

// A band is written as first level, last level, weight at the first and weight at the last, with
// weights in percent. A band left out is all zeros.
droppedinf_t drop(std::int32_t id, std::uint8_t flags, tobiro::info::drop_band_t band1,
                  tobiro::info::drop_band_t band2 = {})
{
  droppedinf_t r{};
  r.id = id;
  r.mode_flags = flags;
  r.bands[0] = band1;
  r.bands[1] = band2;
  return r;
}

// The bands stay zero, so such a record can appear only through its period, not through a weight.
droppedinf_t periodic(std::int32_t id, std::int16_t first, std::int16_t last, std::int32_t step)
{
  droppedinf_t r{};
  r.id = id;
  r.mode_flags = 0x01;
  r.first_level = first;
  r.last_level = last;
  r.step = step;
  return r;
}

// Builds a mode value directly, without the clamping that set_game_mode applies; the tests below
// use this to try levels as they are.
game_mode_t mode(std::int32_t kind, std::int32_t level)
{
  game_mode_t m;
  m.dungeon_kind = kind;
  m.dungeon_level = level;
  return m;
}

}  // namespace

TEST(GameMode, SetGameModeClampsTheLevel)
{
  struct Case {
    std::int32_t kind, level, stored;
  };
  // Levels end at 3. The lower end is 0 for kind 0 but 1 for the other kinds tried here: kind 1
  // raises 0 to 1 and kind 2 raises -1 to 1, while kind 0 turns -4 into 0.
  const Case cases[] = {{0, 5, 3}, {1, 0, 1}, {0, -4, 0}, {3, 2, 2}, {2, -1, 1}, {0, 2, 2}};
  for (const auto& c : cases) {
    set_game_mode(c.kind, c.level, 77, 1);
    EXPECT_EQ(game_mode().dungeon_level, c.stored) << c.kind << "," << c.level;
    EXPECT_EQ(game_mode().dungeon_kind, c.kind);
    EXPECT_EQ(game_mode().mode_value, 77);
    EXPECT_EQ(game_mode().mode_set, 1);
  }
  reset_game_mode();
  EXPECT_EQ(game_mode().dungeon_kind, 0);
  EXPECT_EQ(game_mode().mode_value, 0);
  // The reset clears kind and value but leaves mode_set at the 1 stored by the loop.
  EXPECT_EQ(game_mode().mode_set, 1);
}

TEST(GameMode, DungeonKindNames)
{
  // A kind without a name is written as its decimal number, sign included.
  const std::pair<std::int32_t, const char*> cases[] = {{0, "Normal"}, {1, "Kaerazu"}, {2, "_rouge"},
                                                        {3, "Kodoku"}, {4, "4"},       {-12, "-12"}};
  for (const auto& [kind, name] : cases) EXPECT_EQ(dungeon_kind_name(kind).view(), name);
}

TEST(DropTables, TableChoiceByModeAndDifficulty)
{
  // Kind 1 has two tables, and level 3 shares the second. Kind 3 has a single one for its levels
  // above 0. Level 0, and kind 2, fall back to the plain table.
  const std::pair<game_mode_t, std::u16string> kinds[] = {
      {mode(0, 0), u"btDropped"},        {mode(1, 1), u"btDroppedkaeraz1"}, {mode(1, 2), u"btDroppedkaeraz2"},
      {mode(1, 3), u"btDroppedkaeraz2"}, {mode(1, 0), u"btDropped"},        {mode(3, 1), u"btDroppedkodoku1"},
      {mode(3, 3), u"btDroppedkodoku1"}, {mode(3, 0), u"btDropped"},        {mode(2, 2), u"btDropped"},
  };
  for (const auto& [m, name] : kinds) EXPECT_EQ(kind_drops_name(m), name);
  // Values beyond the last step keep the outermost table: -9 chooses like -2, and 7 like 2.
  const std::pair<std::int32_t, std::u16string> diffs[] = {
      {0, u"btDroppednormal"},    {1, u"btDroppedeasy"},      {-1, u"btDroppedeasy"},     {-2, u"btDroppedveryeasy"},
      {-9, u"btDroppedveryeasy"}, {2, u"btDroppednightmare"}, {7, u"btDroppednightmare"},
  };
  for (const auto& [d, name] : diffs) EXPECT_EQ(difficulty_drops_name(d), name);
}

TEST(DropTables, VisibilityByModeFlags)
{
  struct Case {
    game_mode_t m;
    std::uint8_t flags;
    bool visible;
  };
  // Kinds 0 and 2 look at bit 0x01, kind 1 at 0x10 for level 1 and 0x20 for levels 2 and 3, and
  // kind 3 at 0x80. So 0x21 is hidden at kind 1 level 1, where 0x10 is missing. At level 0 kinds 1
  // and 3 show nothing, even with all bits set.
  const Case cases[] = {
      {mode(0, 0), 0x01, true},  {mode(0, 0), 0xFE, false}, {mode(2, 1), 0x01, true},  {mode(1, 1), 0x10, true},
      {mode(1, 1), 0x21, false}, {mode(1, 2), 0x20, true},  {mode(1, 2), 0x10, false}, {mode(1, 3), 0x20, true},
      {mode(1, 0), 0xFF, false}, {mode(3, 2), 0x80, true},  {mode(3, 2), 0x7F, false}, {mode(3, 0), 0xFF, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(visible_in_mode(drop(1, c.flags, {}), c.m), c.visible)
        << c.m.dungeon_kind << "/" << c.m.dungeon_level << " " << int(c.flags);
}

TEST(DropTables, WeightAtLevelFromTheFirstMatchingBand)
{
  struct Case {
    tobiro::info::drop_band_t b1, b2;
    std::int32_t level;
    double weight;
  };
  // The weight runs linearly through the band. For levels 1 to 11 and weights 0 to 100, level 6
  // gives t = 5 / 10 and a weight of 0.5. With equal ends the division would be by zero, so t is
  // taken as 1 and the second weight counts. Level 4 lies in both bands of the overlapping pair
  // and takes 0.1 from the first; level 7 reaches only the second.
  const Case cases[] = {
      {{10, 10, 40, 80}, {}, 10, 0.8},  // low = high: t is 1
      {{10, 10, 40, 80}, {}, 11, 0.0},          {{1, 11, 0, 100}, {}, 6, 0.5},  {{1, 11, 30, 30}, {}, 4, 0.3},
      {{1, 5, 10, 10}, {3, 9, 90, 90}, 4, 0.1},                                  // first band wins
      {{1, 5, 10, 10}, {3, 9, 90, 90}, 7, 0.9}, {{1, 3, -50, -10}, {}, 2, 0.0},  // negative weights give 0
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(drop_weight_at(drop(1, 1, c.b1, c.b2), c.level), c.weight) << c.level;
}

TEST(DropTables, IdClasses)
{
  struct Case {
    std::int32_t id;
    drop_class cls;
    std::int32_t side;
    bool in;
  };
  // The top byte decides the class: 0x01 is a trap, and ids from 0 up to 0x00FFFFFF are plain. For
  // stops the side picks the byte, 0x29 for -1, 0x26 for 0 and 0x2A for 5. A negative id is
  // neither plain nor an item, and ids of the trap, stop and plain ranges are refused as items.
  const Case cases[] = {
      {0x01000005, drop_class::trap, 0, true},  {0x02000005, drop_class::trap, 0, false},
      {0x29000001, drop_class::stop, -1, true}, {0x26000001, drop_class::stop, -1, false},
      {0x26000001, drop_class::stop, 0, true},  {0x2A000001, drop_class::stop, 5, true},
      {0x00FFFFFF, drop_class::plain, 0, true}, {0x01000000, drop_class::plain, 0, false},
      {-1, drop_class::plain, 0, false},        {-1, drop_class::item, 0, false},
      {0x21000001, drop_class::item, 0, true},  {0x00000041, drop_class::item, 0, false},
      {0x29000001, drop_class::item, 0, false}, {0x01000001, drop_class::item, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(drop_id_in_class(c.id, c.cls, c.side), c.in) << std::hex << c.id;
}

TEST(DropTables, DifficultyRecordsHideDungeonKindRecordsOfTheSameId)
{
  // Difficulty table: item A visible with weight 0 here, item B invisible.
  const std::vector<droppedinf_t> diff = {
      drop(0x21000001, 0x01, {20, 30, 50, 50}),
      drop(0x21000002, 0x10, {1, 99, 70, 70}),
      drop(0x21000004, 0x01, {1, 99, 25, 25}),
  };
  // These flags are all 0, yet the records count below: mode flags filter the difficulty table,
  // not this one.
  const std::vector<droppedinf_t> kind = {
      drop(0x21000001, 0x00, {1, 99, 60, 60}),
      drop(0x21000002, 0x00, {1, 99, 40, 40}),
      drop(0x21000003, 0x00, {1, 99, 10, 10}),
      drop(0x01000001, 0x00, {1, 99, 10, 10}),
  };
  // At level 5 the first difficulty record is visible but its band starts at 20. It yields no
  // weight and still blocks the 60 percent of the other table. The second needs bit 0x10, which
  // mode 0 does not look at, so the 40 percent record steps in.
  const drop_sources_t src{diff, kind, mode(0, 0)};
  const weighted_ids_t items = weighted_candidates(src, 5, drop_class::item);
  ASSERT_EQ(items.entries.size(), 3u);
  // Entries from the difficulty table come first, followed by those of the dungeon kind in table
  // order.
  EXPECT_EQ(items.entries[0].id, 0x21000004);
  EXPECT_EQ(items.entries[1].id, 0x21000002);
  EXPECT_EQ(items.entries[2].id, 0x21000003);
  EXPECT_DOUBLE_EQ(items.total, 0.25 + 0.4 + 0.1);
  const weighted_ids_t traps = weighted_candidates(src, 5, drop_class::trap);
  ASSERT_EQ(traps.entries.size(), 1u);
  EXPECT_DOUBLE_EQ(traps.total, 0.1);

  // The result is compared by address: it points into the given tables, so they must outlive any
  // use of it.
  EXPECT_EQ(resolve_drop_record(src, 0x21000001), &diff[0]);
  EXPECT_EQ(resolve_drop_record(src, 0x21000002), &kind[1]);
  EXPECT_EQ(resolve_drop_record(src, 0x21000009), nullptr);

  // Without records the list is empty and its total exactly 0.
  const drop_sources_t empty{{}, {}, mode(0, 0)};
  const weighted_ids_t none = weighted_candidates(empty, 5, drop_class::item);
  EXPECT_TRUE(none.entries.empty());
  EXPECT_EQ(none.total, 0.0);
}

TEST(DropTables, PeriodicPlacement)
{
  const std::vector<droppedinf_t> kind = {
      periodic(0x01000001, 3, 12, 3),
      periodic(0x01000002, 1, 99, 0),  // no period: never placed
      periodic(0x29000001, 2, 4, 1),
      periodic(0x26000001, 2, 4, 1),
  };
  const drop_sources_t src{{}, kind, mode(0, 0)};
  std::vector<std::int32_t> levels;
  for (std::int32_t level = 0; level <= 15; ++level)
    if (!periodic_ids(src, level, drop_class::trap).empty()) levels.push_back(level);
  // First level 3, last level 12 and step 3 place the trap on 3, 6, 9 and 12, with both ends
  // included. Level 0 and the levels after 12 stay empty.
  EXPECT_EQ(levels, (std::vector<std::int32_t>{3, 6, 9, 12}));
  EXPECT_EQ(periodic_ids(src, 3, drop_class::stop, -1), (std::vector<std::int32_t>{0x29000001}));
  EXPECT_EQ(periodic_ids(src, 3, drop_class::stop, 0), (std::vector<std::int32_t>{0x26000001}));
  // The class that takes everything finds three of the four records; the one with step 0 stays
  // out.
  EXPECT_EQ(periodic_ids(src, 3, drop_class::all).size(), 3u);
}

TEST(DropTables, StopBuilderSideSelectsItsClass)
{
  const std::vector<droppedinf_t> kind = {
      drop(0x29000001, 0, {1, 9, 10, 10}),
      drop(0x26000001, 0, {1, 9, 10, 10}),
      drop(0x2A000001, 0, {1, 9, 10, 10}),
  };
  const drop_sources_t src{{}, kind, mode(1, 2)};
  // The three records differ only in the top byte of their id, so a single entry with the right id
  // proves that the side alone made the choice. The positive side 3 selects 0x2A, just as 5 does
  // in the id class test.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, 0x29000001}, {0, 0x26000001}, {3, 0x2A000001}};
  for (const auto& [side, id] : cases) {
    const weighted_ids_t w = weighted_candidates(src, 5, drop_class::stop, side);
    ASSERT_EQ(w.entries.size(), 1u);
    EXPECT_EQ(w.entries[0].id, id);
  }
}
