/*
 * Checks how many action serials and engine passes a player's turn takes. The installed engine
 * reports success on each run and stores the flags it was given, so the length of passes is the
 * number of runs. A skill turn is handed a prepared use, while an attack turn finds its skill
 * through the player's attack source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/act/toppable.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/procedure/player_turns.h"
#include "battle/turn/turn_board.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using turn_kit::TurnBoard;
namespace act = tobiro::battle::act;

// Reports a use on every run and notes the passes it was asked for.
struct noting_engine_t : null_player_skill_engine_t {
  bool execute_skill(battle::unit::unit_t&, battle::logic::skill_use_t&, std::uint32_t flags, std::int32_t,
                     act::order_list_t&, std::size_t, std::shared_ptr<act::action_t>&) override
  {
    passes.push_back(flags);
    return true;
  }
  std::vector<std::uint32_t> passes;
};

class PlayerTurns : public TurnBoard {
 protected:
  noting_engine_t engine;
  scoped_install<player_skill_engine_t> use_engine{player_skill_engine(), engine};
};

TEST_F(PlayerTurns, TheSerialMovesOnceForTheTurnAndOnceMoreForAUseWithARecord)
{
  info::skillinf_t once{};
  once.skill_id = battle_kit::skill_a;
  info::skillinf_t repeating = once;
  // This single bit separates the repeating record from the plain one.
  repeating.flags82 = 0x80;
  struct case_t {
    const char* what;
    const info::skillinf_t* record;
    std::uint32_t serial_steps;
    std::size_t passes;
  };
  // The serial counts uses, not passes: the repeating skill runs the engine twice but moves the
  // serial by 2, just like the single use. Without a record only the turn's own step remains and
  // the engine is not run.
  for (const case_t& c :
       {case_t{"no record", nullptr, 1, 0}, {"single use", &once, 2, 1}, {"repeating use", &repeating, 2, 2}}) {
    engine.passes.clear();
    battle::logic::skill_use_t use(c.record, 0, {}, true);
    const std::uint32_t before = battle::logic::action_serial;
    const act::order_list_t orders = run_player_skill_turn(*player, false, use);
    EXPECT_EQ(battle::logic::action_serial - before, c.serial_steps) << c.what;
    EXPECT_EQ(engine.passes.size(), c.passes) << c.what;
    ASSERT_FALSE(orders.empty()) << c.what;
    // Even a turn without a skill record closes with a turn end, so the list is not empty.
    EXPECT_NE(dynamic_cast<act::turnend_t*>(orders.back().get()), nullptr) << c.what;
  }
}

TEST_F(PlayerTurns, AnAttackTurnUsesTheAttackSkillOrNothing)
{
  // The expectation follows the player's equipment: with an attack skill the serial moves by 3 and
  // the engine runs once, without one it moves by 1 and the engine stays idle.
  const bool has_attack = player->attack_source().skill != nullptr;
  const std::uint32_t before = battle::logic::action_serial;
  run_player_attack_turn(*player, false);
  EXPECT_EQ(battle::logic::action_serial - before, has_attack ? 3u : 1u);
  EXPECT_EQ(engine.passes.size(), has_attack ? 1u : 0u);
}

}  // namespace
