// Enemies (with their kind and marks) and items added to the floor, the deciding traps, and the marked
// and special cells the rules ask about.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>

#include "battle/kit/battle_fixture.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// Adds enemies, floor objects and items through system.population and checks what each addition
// leaves in the registry, the rewards, the log and the object itself. Values an addition depends
// on, such as floor level, seeds or appraisal, are written after the battle opens and before the
// object is added. The enemy, trap and item tables open a battle for each case and release it at
// the end, while the rectangle cases share one battle and rely on the objects laid before them.
class FloorObjectsTest : public BattleFixture {
 protected:
  // Dereferences the lookup directly, so the id must be one that the loaded records hold.
  const info::unitinf_t& record(int id) { return *data::find_unitinf(id); }
};

TEST_F(FloorObjectsTest, EnemiesTakeTheirLevelKindAndRecordFromHowTheyAreCalled)
{
  // A level of INT_MIN means none was given, and the floor's level stands in. Level mode 1 adds
  // the difficulty: 2 + 3 = 5 for a common enemy, 4 + 7 = 11 for a called one. A substitute that
  // is not called counts as common, 4 + 3 = 7. The kind sits above the low byte of the type word:
  // 1 plain, 2 called, 0x0C substitute, 0x0E both.
  struct enemy_case {
    const char* what;
    int race;
    std::int32_t level_mode, level;
    bool called, substitute;
    std::int32_t expected_level;
    std::uint32_t expected_type_word;
    int expected_race;
  };
  // The floor stands at level 2; the difficulty adds 3 to common enemies
  // and 7 to called ones up to floor level 5.
  const enemy_case cases[] = {
      {"the floor's level", race_enemy, 0, INT_MIN, false, false, 2, 0x100, race_enemy},
      {"with the difficulty", race_enemy, 1, INT_MIN, false, false, 5, 0x100, race_enemy},
      {"called, with the difficulty", race_enemy, 1, 4, true, false, 11, 0x200, race_enemy},
      {"a substitute is swapped", race_swapped, 1, 4, false, true, 7, 0xC00, race_enemy},
      {"only a substitute is swapped", race_swapped, 0, 4, true, false, 4, 0x200, race_swapped},
      {"called substitute without a swap", race_enemy, 0, 1, true, true, 1, 0xE00, race_enemy},
  };
  for (const enemy_case& c : cases) {
    system_t& system = open_battle();
    system.strata.floor_state_for_change().level = 2;
    const auto enemy = std::dynamic_pointer_cast<unit::enemy_unit_t>(system.population.add_enemy(
        record(c.race), {3, 5}, 2,
        {.level_mode = c.level_mode, .level = c.level, .called = c.called, .substitute = c.substitute}));
    ASSERT_NE(enemy, nullptr) << c.what;
    EXPECT_EQ(enemy->level(), c.expected_level) << c.what;
    EXPECT_EQ(enemy->type_word(), c.expected_type_word) << c.what;
    EXPECT_EQ(enemy->flags[0], 0) << c.what;
    EXPECT_EQ(enemy->flags[1], c.expected_type_word >> 8) << c.what << ": the kind byte is the second flag byte";
    // The rewards hold weak references, so each one is locked before it is compared with the new
    // enemy.
    const bool flagged = std::any_of(system.rewards.flagged_units().begin(), system.rewards.flagged_units().end(),
                                     [&](const auto& u) { return u.lock() == enemy; });
    EXPECT_EQ(flagged, c.called) << c.what << ": a called enemy carries the boss mark";
    EXPECT_EQ(enemy->record->id, c.expected_race) << c.what;
    EXPECT_EQ(system.registry.units().at(enemy->id), enemy) << c.what;
    EXPECT_TRUE(system.unit_exists(enemy->second_id, true)) << c.what;
    const std::string id = std::to_string(enemy->id);
    // The whole log is compared, which fixes the order, actor before gauge, and rules out any
    // further call.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"actor " + id, "gauge " + id + " 1/1"})) << c.what;
    // Ends this battle before the next case opens its own; the exact log comparison above leaves
    // no room for lines of an earlier case.
    battle_release();
  }
}

TEST_F(FloorObjectsTest, ANewEnemyLoadsThePuppetsItsPassivesNameBeforeItsActor)
{
  system_t& system = open_battle();
  const auto enemy = system.population.add_enemy(record(race_summoner), {3, 5}, 4, {.level = 1});
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(log->lines.size(), 5u);
  EXPECT_EQ(log->lines[3], "actor " + std::to_string(enemy->id)) << "the puppets load before the actor";
  std::vector<std::string> preloads(log->lines.begin(), log->lines.begin() + 3);
  // Only the set of preloads matters, not their order, so they are sorted before comparing. The
  // sort is by text, which puts 20 ahead of 501.
  std::sort(preloads.begin(), preloads.end());
  EXPECT_EQ(preloads, (std::vector<std::string>{"preload 20", "preload 501", "preload 502"}));
  log->lines.clear();
  // A sequential add writes no actor line of its own, so an empty log here can only mean that no
  // puppet was loaded.
  system.population.add_enemy(record(race_enemy), {5, 5}, 4, {.level = 1, .sequential = true});
  EXPECT_TRUE(log->lines.empty()) << "an enemy without such passives loads nothing";
}

TEST_F(FloorObjectsTest, EnemySeedsTurnTheFloorSeedByTheirCell)
{
  const floor_seed_t seeds{0x80000001u, 0x00000003u, 0x12345678u, 0xF0000000u};
  // The y of 33 takes the turns past the word size, where they wrap at 32. For the first word 3 ^
  // 33 is 34, which turns like 2 and makes 0x80000001 into 0x00000006; a turn by 33 equals the
  // turn by 1 expected of the third word.
  EXPECT_EQ(enemy_seed_words(seeds, 3, 33), (floor_seed_t{std::rotl(0x80000001u, 3 ^ 33), std::rotl(0x00000003u, 3),
                                                          std::rotl(0x12345678u, 1), std::rotl(0xF0000000u, 4)}));

  // The enemy's stream starts from its turned words and its id; the
  // reseed of a fresh enemy stirs it by fewer than 13 steps.
  system_t& system = open_battle();
  system.streams.seeds = seeds;
  // The id has to be worked out before the add, because the enemy takes it from the counter's
  // value at that moment and the stream depends on it.
  const std::int32_t id = 0x20000000 | system.registry.id_counter();
  const auto enemy = std::dynamic_pointer_cast<unit::unit_t>(
      system.population.add_enemy(record(race_enemy), {3, 33}, 4, {.level = 1, .sequential = true}));
  ASSERT_NE(enemy, nullptr);
  // Tries the fresh stream after 0 to 12 steps, since the exact number of steps the reseed takes
  // is not fixed here. The search from the unturned seeds must fail, or the match would not prove
  // that the cell had been mixed in.
  const auto reached_from = [&](const floor_seed_t& words) {
    unit::stream_t s = unit::unit_stream(words, id);
    for (int step = 0; step < 13; ++step, s.discard(1))
      if (s.value() == enemy->stream.value()) return true;
    return false;
  };
  EXPECT_TRUE(reached_from(enemy_seed_words(seeds, 3, 33)));
  EXPECT_FALSE(reached_from(seeds));
  EXPECT_TRUE(log->lines.empty());  // a sequential caller queues the actor
}

TEST_F(FloorObjectsTest, MarkedCellsFollowTheMarkedUnitsAdded)
{
  system_t& system = open_battle(floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  system.population.add_enemy(record(race_marked), {6, 6}, 4, {.level = 1, .sequential = true});
  system.population.add_enemy(record(race_enemy), {2, 2}, 4, {.level = 1, .sequential = true});
  EXPECT_EQ(system.population.marked_unit_cells(), std::vector<std::int32_t>{std::int32_t(grid_no_at(6, 6))});
  // The unit added last appears first in the list below, so callers must not read the list as the
  // order of adding.
  system.population.add_enemy(record(race_marked), {3, 3}, 4, {.level = 1, .sequential = true});
  EXPECT_EQ(system.population.marked_unit_cells(),
            (std::vector<std::int32_t>{std::int32_t(grid_no_at(3, 3)), std::int32_t(grid_no_at(6, 6))}));
}

TEST_F(FloorObjectsTest, SpecialFloorObjectsAreFoundInRectanglesAndANewOneIsSeen)
{
  system_t& system = open_battle(floor_fixed);
  ASSERT_TRUE(system.strata.load_stratum(false));
  system.population.add_lower(record(lower_stone), {4, 4}, 0, 0);
  system.population.add_lower(record(trap_plain), {6, 6}, 0, 0);
  struct rect_case {
    h_rect_t<int> rect;
    bool expected;
  };
  // The stone at 4,4 counts and the plain trap at 6,6 does not: the rectangle from 5,5 to 8,8
  // holds the trap and still answers false. A rectangle reaching into negative cells is allowed
  // and finds nothing.
  for (const rect_case c : {rect_case{{4, 4, 5, 5}, true},
                            {{5, 4, 6, 5}, false},
                            {{3, 3, 6, 6}, true},
                            {{5, 5, 8, 8}, false},
                            {{-3, -3, 1, 1}, false}}) {
    EXPECT_EQ(system.population.rect_has_special_lower(c.rect), c.expected) << c.rect.left << "," << c.rect.top;
  }
  // The rectangle from 5,5 to 8,8 covered this cell and answered false a moment ago, so an answer
  // kept from before the add would be wrong now.
  system.population.add_lower(record(lower_stone_b), {7, 7}, 0, 0);
  EXPECT_TRUE(system.population.rect_has_special_lower({7, 7, 8, 8}));
}

TEST_F(FloorObjectsTest, TheDecidingTrapIsTheFirstFinalCodeOrTheStrongestOpenOne)
{
  struct scan_case {
    const char* what;
    std::vector<std::pair<int, std::int32_t>> traps;  // record, code
    std::int32_t mode, code;
    int taken;  // index of the trap taken, -1 none
  };
  // INT_MIN + 1 and + 2 are open codes, and the greater one wins wherever it stands in the order.
  // INT_MIN + 5 is final: it ends the scan, so the + 7 behind it is not taken although it is
  // greater. Code 42 decides nothing even on a deciding trap, nor does a low code on a plain one;
  // the result is then mode -1, code 0 and no trap.
  const scan_case cases[] = {
      {"none deciding", {{trap_deciding, 42}, {trap_plain, INT_MIN + 3}}, -1, 0, -1},
      {"an open code", {{trap_deciding, INT_MIN + 1}}, 4, INT_MIN + 1, 0},
      {"the stronger open code stays", {{trap_deciding, INT_MIN + 2}, {trap_deciding, INT_MIN + 1}}, 4, INT_MIN + 2, 0},
      {"a later stronger code wins", {{trap_deciding, INT_MIN + 1}, {trap_deciding, INT_MIN + 2}}, 4, INT_MIN + 2, 1},
      {"a final code stops the scan",
       {{trap_deciding, INT_MIN + 1}, {trap_deciding, INT_MIN + 5}, {trap_deciding, INT_MIN + 7}},
       4,
       INT_MIN + 5,
       1},
  };
  for (const scan_case& c : cases) {
    system_t& system = open_battle();
    std::vector<std::shared_ptr<lower_t>> traps;
    // The traps are kept in the order they are added, which is what the index in taken refers to.
    // They share one cell, so position cannot influence the choice.
    for (const auto& [race, code] : c.traps)
      traps.push_back(system.population.add_lower(record(race), {2, 2}, code, 0));
    const trap_scan_t found = system.population.scan_trap_codes();
    EXPECT_EQ(found.mode, c.mode) << c.what;
    EXPECT_EQ(found.code, c.code) << c.what;
    EXPECT_EQ(found.trap, c.taken < 0 ? nullptr : traps[std::size_t(c.taken)]) << c.what;
    battle_release();
  }
}

TEST_F(FloorObjectsTest, ItemsOfADropThePartyKnowsLieAppraised)
{
  struct item_case {
    const char* what;
    std::int32_t drop_mode;
    std::uint32_t flags;
    data::appraisal_t known;
    std::uint32_t expected_flags;
  };
  // Appraising replaces the flag instead of adding to it: 0x08 becomes 0x10, not 0x18. It needs a
  // second appraisal value of 1 and a drop mode that allows it; 0 and 3 do, 1 and 6 do not.
  const item_case cases[] = {
      {"unidentified, known", 0, 0x08, {2, 1}, 0x10},
      {"left to the kind, known", 3, 0x00, {2, 1}, 0x10},
      {"drop mode 1 is not appraised", 1, 0x08, {2, 1}, 0x08},
      {"drop modes above 5 are not appraised", 6, 0x08, {2, 1}, 0x08},
      {"seen but not known", 0, 0x08, {2, 0}, 0x08},
      {"identified stays", 0, 0x10, {2, 1}, 0x10},
  };
  for (const item_case& c : cases) {
    system_t& system = open_battle();
    // The party's knowledge is written before the item is added, because the flags are settled
    // during the add.
    data::dungeon_section_for_change().appraisal.for_change()[item_herb] = c.known;
    // Fixing the counter makes the id predictable: 0x20000000 combined with 7 gives 0x20000007.
    system.registry.id_counter() = 7;
    data::item_t herb(&record(item_herb), 0);
    herb.flags = c.flags;
    const std::shared_ptr<litem_t> item = system.population.add_item(record(item_herb), {3, 4}, c.drop_mode, herb);
    ASSERT_NE(item, nullptr) << c.what;
    EXPECT_EQ(item->id, 0x20000007) << c.what;
    EXPECT_EQ(item->item.flags, c.expected_flags) << c.what;
    EXPECT_EQ(system.registry.lowers().back().second, item) << c.what;
    // A fatal check, because the lines are indexed next. The footer with the item's name has to
    // follow its actor.
    ASSERT_EQ(log->lines.size(), 2u) << c.what;
    EXPECT_EQ(log->lines[0], "actor " + std::to_string(item->id)) << c.what;
    EXPECT_EQ(log->lines[1], "footer " + std::to_string(item->id) + " " + u16_to_utf8(item->default_name())) << c.what;
    battle_release();
  }
}

}  // namespace
}  // namespace tobiro::battle
