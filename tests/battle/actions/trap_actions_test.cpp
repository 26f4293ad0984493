/*
 * Runs two trap-laying effects against a small walled room and judges them by the traps found
 * among the floor's lower objects afterwards. The fixture draws the room, builds the units and
 * counts hidden and revealed traps apart. Each case builds an effect record and an action around
 * it, then calls before_compute directly and checks its return value. The order and the skill use
 * are fixture members shared by the cases.
 */
#include "battle/logic/actions/trap_actions.h"

#include "battle/actions/attack_world.h"
#include "battle/actions/summon_world.h"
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
    // Seven rows of 21 characters; the first and last are overwritten with solid wall, which
    // leaves five open rows of 19 cells.
    std::vector<std::string> rows(7, "#" + std::string(19, '0') + "#");
    rows.front() = rows.back() = std::string(21, '#');
    system_t& system = board(rows);
    system.floor_holder.floor.reset();
    EXPECT_TRUE(stratum::build_with(system.floor_holder, {}, [&](ROGUE::CRogueMap& m) {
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
        unit::make_unit_init(&system, serial, seeds, *data::find_unitinf(race_enemy), at, 4, 0x100));
    system.units[unit->id] = unit;
    return unit;
  }

  struct traps_t {
    int hidden = 0;
    int revealed = 0;
  };
  static traps_t traps_of(const system_t& system)
  {
    traps_t t;
    // Lower objects that are not traps fail the cast and are not counted; ext tells a hidden trap
    // from a revealed one.
    for (const auto& [cell, lower] : system.lowers)
      if (const auto* trap = dynamic_cast<const ltrap_t*>(lower.get())) ++(trap->ext ? t.hidden : t.revealed);
    return t;
  }

  act::action_t order;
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
  // With 95 floor cells, a share of 0.1 gives 9.5, a tie that goes to the even 10, and 0.05 gives
  // 4.75, which rounds to 5. The last case keeps the 0.05 share but sets difficulty flag 1, and no
  // hidden trap is laid.
  for (const case_t c : {case_t{0.1f, 0.0f, false, 10, 0}, {0.0f, 0.05f, false, 0, 5}, {0.0f, 0.05f, true, 0, 0}}) {
    system.lowers.clear();
    info::difficultyinf_t difficulty{};
    difficulty.flags = c.spare_hidden ? 1 : 0;
    // The system keeps a pointer to this loop's local, so it is set back to null before the local
    // ends.
    system.difficulty = &difficulty;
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
    system.difficulty = nullptr;
  }
}

TEST_F(TrapActions, OnlyAComputerControlledUnitLaysTrapsFromItsList)
{
  system_t& system = one_room();
  auto player = put(system, {3, 3}, type_word_player, race_player);
  auto stand_in = put(system, {4, 3}, 0x100, race_enemy);
  // Both are refused, though the second carries the enemy type word 0x100, the same word npc()
  // passes.
  for (const auto& unit : {std::shared_ptr<unit::unit_t>(player), std::shared_ptr<unit::unit_t>(stand_in)}) {
    combatant_t user(unit);
    const info::skillinf_t record = effect(66, 0);
    add_trap_ex_t action(&order, &user, nullptr, &use, &record, nullptr);
    targets_t none;
    EXPECT_FALSE(action.before_compute(none));
  }
  EXPECT_TRUE(system.lowers.empty());
}

}  // namespace
}  // namespace tobiro::battle::logic
