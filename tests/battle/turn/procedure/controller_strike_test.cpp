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

// The plain attack's range of the demo: the cell the unit faces; passive
// owner 1294 makes the demo's plain attack the player's attack.
constexpr std::int32_t plain_attack_range = 0x22000001;
constexpr std::int32_t plain_attack_owner = 1294;

class ControllerStrike : public controller_kit::ControllerBoard {
 protected:
  void SetUp() override
  {
    ControllerBoard::SetUp();
    install(
        {{std::to_string(plain_attack_range), fixture::tv_object{{"1", range_kit::facing(0x800, {0, -1}, {1, -1})}}}});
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
  ASSERT_TRUE(made.phase.command_phase());
  inputter::state_t state = live_frame();
  // The action a held direction key toward the enemy gives.
  ASSERT_TRUE(made.commands.act_on_action(state, {2, 2, true}));
  EXPECT_EQ(player->dir, 2);
  EXPECT_LT(foe->hp_value, 100.0);
  settle();  // the strike's presentation comes to an end
}

// Two enemies beside the player, the one placed first nearer or as near: the
// strike in a direction takes the enemy there and leaves the other whole.
struct two_enemies_t {
  const char* name;
  tobiro::horizontal_t<int> other;
  tobiro::horizontal_t<int> aimed;
  std::int32_t direction;
};

class ControllerStrikeBetweenTwo : public ControllerStrike, public ::testing::WithParamInterface<two_enemies_t> {};

TEST_P(ControllerStrikeBetweenTwo, TheStrikeTakesTheEnemyItFacesNotTheFirstPlacedOrTheNearest)
{
  const two_enemies_t& l = GetParam();
  const auto other = put(*system, l.other, battle::type_word_enemy);
  const auto aimed = put(*system, l.aimed, battle::type_word_enemy);
  other->hp_value = aimed->hp_value = 100.0;
  player->dir = 4;
  battle::main_t& made = make();
  frame();
  ASSERT_TRUE(made.phase.command_phase());
  inputter::state_t state = live_frame();
  ASSERT_TRUE(made.commands.act_on_action(state, {2, l.direction, false}));
  EXPECT_EQ(player->dir, l.direction);
  EXPECT_LT(aimed->hp_value, 100.0);
  EXPECT_EQ(other->hp_value, 100.0);
  settle();
}

INSTANTIATE_TEST_SUITE_P(Layouts, ControllerStrikeBetweenTwo,
                         ::testing::Values(two_enemies_t{"NorthEastPastNorth", {2, 1}, {3, 1}, 1},
                                           two_enemies_t{"SouthEastPastSouth", {2, 3}, {3, 3}, 3},
                                           two_enemies_t{"EastPastWest", {1, 2}, {3, 2}, 2},
                                           two_enemies_t{"WestPastEast", {3, 2}, {1, 2}, 6}),
                         [](const ::testing::TestParamInfo<two_enemies_t>& info) { return info.param.name; });

}  // namespace
