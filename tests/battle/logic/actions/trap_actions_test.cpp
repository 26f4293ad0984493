/*
 * Checks the actions that lay traps: kind 63 spreads them over the whole floor, kind 59 puts them
 * in rings around the user, and kind 66 draws on a unit's own list. one_room() builds a floor of
 * known size, npc() adds the user, and before_compute() does the laying without needing targets.
 * Results are read from the registry's lower objects, or from the command log when the stage is
 * under test. The order and the skill use are shared fixture members.
 */
#include "battle/logic/actions/trap_actions.h"

#include <sstream>

#include "battle/logic/actions/attack_world.h"
#include "battle/logic/actions/summon_world.h"
#include "battle/kit/recording_parts.h"
#include "battle/kit/tuned_config.h"
#include "battle/system/lower_objects.h"
#include "dungeon/drawn_tiles.h"
#include "dungeon/stratum.h"
#include "game_data/records/floor_records.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr int trap_hiding = 607;  // may hide

class TrapActions : public SummonFixture {
 protected:
  // One room of 19 × 5 = 95 floor cells inside walls.
  system_t& one_room()
  {
    // Seven rows of 21 characters: the outer ones are wall, which leaves x 1-19 and y 1-5 as
    // floor. The board's own floor is dropped and rebuilt from the same rows with one block and
    // one room, so that the room data agrees with the tiles.
    std::vector<std::string> rows(7, "#" + std::string(19, '0') + "#");
    rows.front() = rows.back() = std::string(21, '#');
    system_t& system = board(rows);
    system.strata.floor_holder().floor.reset();
    EXPECT_TRUE(stratum::build_with(system.strata.floor_holder(), {}, [&](ROGUE::CRogueMap& m) {
      draw_tiles(m, rows);
      m.BW = m.BH = 1;
      m.blocks.assign(1, ROGUE::RogueBlock{});
      m.blocks[0].kind = ROGUE::kind_room;
      m.rooms.assign(1, ROGUE::RogueRoom{0, 0, 1, 1});
      m.tile_rooms.assign(1, ROGUE::RogueRoom{1, 1, 19, 5});
    }));
    return system;
  }

  std::shared_ptr<test_npc_t> npc(system_t& system, horizontal_t<int> at)
  {
    auto unit = std::make_shared<test_npc_t>(
        unit::make_unit_init(&system, serial, seeds, *data::find_unitinf(race_elf), at, 4, 0x100));
    // Creating the unit does not place it in the registry here, so it is entered by hand under its
    // id.
    system.registry.units()[unit->id] = unit;
    return unit;
  }

  struct traps_t {
    int hidden = 0;
    int revealed = 0;
  };
  static traps_t traps_of(const system_t& system)
  {
    traps_t t;
    // A trap with ext set counts as hidden and one without as revealed; other lower objects are
    // skipped.
    for (const auto& [cell, lower] : system.registry.lowers())
      if (const auto* trap = dynamic_cast<const ltrap_t*>(lower.get())) ++(trap->ext ? t.hidden : t.revealed);
    return t;
  }

  act::action_t order;
  // The use carries no record of its own; each action is handed its record directly.
  skill_use_t use{nullptr, 0, {}, false};
};

TEST_F(TrapActions, ASharedFloorTrapCountRoundsHalfToEvenAndTheDifficultyCanSpareHiddenOnes)
{
  struct case_t {
    float revealed_share;
    float hidden_share;
    bool spare_hidden;
    int revealed;
    int hidden;
  };
  system_t& system = one_room();
  // Of 95 floor cells a share of 0.1 is 9.5 and gives 10 traps, and 0.05 is 4.75 and gives 5. The
  // third case repeats that share with bit 0 of the difficulty flags set, and no hidden trap is
  // laid.
  for (const case_t c : {case_t{0.1f, 0.0f, false, 10, 0}, {0.0f, 0.05f, false, 0, 5}, {0.0f, 0.05f, true, 0, 0}}) {
    system.registry.lowers().clear();
    info::difficultyinf_t difficulty{};
    difficulty.flags = c.spare_hidden ? 1 : 0;
    system.set_difficulty(&difficulty);
    // The user stands on the corner wall, so it takes up none of the 95 floor cells.
    auto user_unit = npc(system, {0, 0});
    combatant_t user(user_unit);
    order = {};
    const info::skillinf_t record = effect(63, trap_hiding, 0, 0, 0, 0, c.revealed_share, c.hidden_share);
    add_trap_fr_t action(&order, &user, nullptr, &use, &record, nullptr);
    targets_t none;
    EXPECT_TRUE(action.before_compute(none));
    const traps_t t = traps_of(system);
    EXPECT_EQ(t.revealed, c.revealed) << c.revealed_share;
    EXPECT_EQ(t.hidden, c.hidden) << c.hidden_share;
    // The difficulty is a local of this pass, so the system must let go of the pointer before it
    // goes out of scope.
    system.set_difficulty(nullptr);
  }
}

TEST_F(TrapActions, RingTrapsLandInTheInnermostRingWithACountAndRepeatForTheSameAiState)
{
  const tuned_config_t config{{206, fixture::tv(trap_plain)}, {207, fixture::tv(1.0f)}};
  system_t& system = one_room();
  auto user_unit = npc(system, {10, 3});
  combatant_t user(user_unit);
  // The counts are packed one per byte, ring 1 in the lowest: 0x02 asks for two traps in ring 1,
  // 0x0300 for none there and three in ring 2. Earlier traps are cleared first so that only those
  // of this call are collected.
  const auto lay = [&](std::int32_t ring_counts) {
    system.registry.lowers().clear();
    order = {};
    const info::skillinf_t record = effect(59, 0, ring_counts, 0, 0, 0, 1.0f, 1.0f);
    add_trap_t action(&order, &user, nullptr, &use, &record, nullptr);
    targets_t none;
    EXPECT_TRUE(action.before_compute(none));
    std::vector<horizontal_t<int>> cells;
    for (const auto& [cell, lower] : system.registry.lowers()) cells.push_back(lower->cell);
    return cells;
  };
  // Rings are square, so the larger offset is the distance: a cell at (12, 4) has offsets 2 and 1
  // and lies in ring 2.
  const auto ring_of = [](horizontal_t<int> p) { return std::max(std::abs(p.x - 10), std::abs(p.y - 3)); };

  const auto first_ring = lay(0x02);
  ASSERT_EQ(first_ring.size(), 2u);
  for (const auto p : first_ring) EXPECT_EQ(ring_of(p), 1);
  EXPECT_EQ(lay(0x02), first_ring) << "the AI state is copied, not advanced";

  const auto second_ring = lay(0x0300);
  ASSERT_EQ(second_ring.size(), 3u);
  for (const auto p : second_ring) EXPECT_LE(ring_of(p), 2) << "ring 1 without a count falls into ring 2";
}

TEST_F(TrapActions, OnlyAComputerControlledUnitLaysTrapsFromItsList)
{
  system_t& system = one_room();
  auto player = put(system, {3, 3}, type_word_player, race_player);
  // This unit has the same type word 0x100 that npc() gives its units and is still refused, so the
  // word alone does not make a unit computer controlled.
  auto stand_in = put(system, {4, 3}, 0x100, race_enemy);
  for (const auto& unit : {std::shared_ptr<unit::unit_t>(player), std::shared_ptr<unit::unit_t>(stand_in)}) {
    combatant_t user(unit);
    const info::skillinf_t record = effect(66, 0);
    add_trap_ex_t action(&order, &user, nullptr, &use, &record, nullptr);
    targets_t none;
    EXPECT_FALSE(action.before_compute(none));
  }
  EXPECT_TRUE(system.registry.lowers().empty());
}

TEST_F(TrapActions, LaidTrapsJoinTheStageOnceTheSkillHasPlayedAndTheSharedOnesBesideTheRunningChains)
{
  const tuned_config_t config{{206, fixture::tv(trap_plain)}, {207, fixture::tv(1.0f)}};
  system_t& system = one_room();
  auto log = std::make_shared<command_log_t>();
  system.parts.stage = std::make_shared<recording_stage_t>(log);
  system.lifecycle.drop_preparation_token();
  auto user_unit = npc(system, {10, 3});
  combatant_t user(user_unit);
  targets_t none;
  // The actor and fade lines without their ids.
  const auto staged = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : log->lines) {
      if (line.rfind("actor ", 0) != 0 && line.rfind("fade in ", 0) != 0) continue;
      std::istringstream words(line);
      std::string word, kept;
      // Words made of digits alone are dropped, so a line like "actor 12 after running" is kept as
      // "actor after running".
      while (words >> word)
        if (word.find_first_not_of("0123456789") != std::string::npos) kept += (kept.empty() ? "" : " ") + word;
      lines.push_back(kept);
    }
    // Emptying the log makes the next call report only what the next action adds.
    log->lines.clear();
    return lines;
  };

  const info::skillinf_t ring = effect(59, 0, 0x01, 0, 0, 0, 1.0f, 1.0f);
  add_trap_t around(&order, &user, nullptr, &use, &ring, nullptr);
  EXPECT_TRUE(around.before_compute(none));
  EXPECT_EQ(staged(), (std::vector<std::string>{"actor after running", "fade in after command"}));

  // 95 x 0.02 is 1.9, which gives two traps and so two pairs of lines; the ring record above asks
  // for a single trap and gives one pair.
  const info::skillinf_t shared = effect(63, trap_hiding, 0, 0, 0, 0, 0.0f, 0.02f);
  add_trap_fr_t spread(&order, &user, nullptr, &use, &shared, nullptr);
  EXPECT_TRUE(spread.before_compute(none));
  EXPECT_EQ(staged(), (std::vector<std::string>{"actor in parallel", "fade in after command", "actor in parallel",
                                                "fade in after command"}));
}

}  // namespace
}  // namespace tobiro::battle::logic
