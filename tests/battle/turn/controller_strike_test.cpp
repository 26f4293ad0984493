// The player's strike through the controller with the game's skill engine:
// the strike a held direction into an enemy gives turns the player to it
// and lowers the enemy's HP.
#include <gtest/gtest.h>

#include <string>

#include "battle/controller/main.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/procedure/engine_player_skill.h"
#include "battle/controller/controller_board.h"

namespace {

using namespace tobiro;

// The plain attack's range of the demo: every neighbouring cell; passive
// owner 1294 makes the demo's plain attack the player's attack.
constexpr std::int32_t plain_attack_range = 0x22000001;
constexpr std::int32_t plain_attack_owner = 1294;

class ControllerStrike : public controller_kit::ControllerBoard {
 protected:
  void SetUp() override
  {
    ControllerBoard::SetUp();
    install(
        {{std::to_string(plain_attack_range),
          fixture::tv_object{{"1", range_kit::plain(0x800, {-1, -1, 0, -1, 1, -1, -1, 0, 1, 0, -1, 1, 0, 1, 1, 1})}}}});
    player->add_passives(plain_attack_owner);
    player->hp_value = 100.0;
  }

  scoped_install<battle::turn::player_skill_engine_t> engine{battle::turn::player_skill_engine(),
                                                             battle::turn::engine_player_skill()};
};

TEST_F(ControllerStrike, AStrikeTowardTheEnemyBesideThePlayerFacesItAndHurtsIt)
{
  const auto foe = put(*system, {3, 2}, battle::type_word_enemy);
  foe->hp_value = 100.0;
  player->dir = 4;
  battle::main_t& made = make();
  frame();
  ASSERT_TRUE(made.command_phase);
  inputter::state_t state = live_frame();
  // The action a held direction key toward the enemy gives.
  ASSERT_TRUE(made.act_on_action(state, {2, 2, true}));
  EXPECT_EQ(player->dir, 2);
  EXPECT_LT(foe->hp_value, 100.0);
  settle();  // the strike's presentation comes to an end
}

}  // namespace
