// The player's commands that the battle's data gateway starts for a menu.
// A menu has no frame input of its own, so each runs on a fresh frame
// state; the turn then plays exactly as a command from the field does.
#include <cstdint>

#include "battle/controller/main.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/procedure/player_turns.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle {

namespace {

constexpr std::int32_t attack_mode = 3;
constexpr std::int32_t use_mode_of_menu = 4;

}  // namespace

void turn_starter_t::skill_turn(unit::unit_t& player, logic::skill_use_t& use)
{
  inputter::state_t state;
  skill_turn(player, state, use);
}

void turn_starter_t::attack_turn(unit::unit_t& player, bool turn_flag)
{
  inputter::state_t state;
  end_turn_start(turn::run_player_attack_turn(player, turn_flag), attack_mode, state);
}

void turn_starter_t::run_summon(unit::unit_t& player, bool turn_flag, logic::skill_use_t& use)
{
  inputter::state_t state;
  end_turn_start(turn::run_player_skill_turn(player, turn_flag, use), use_mode_of_menu, state);
}

void turn_starter_t::end_player_action(unit::unit_t& player, bool turn_flag)
{
  inputter::state_t state;
  end_turn_start(turn::run_turn(player, turn::none_command, turn_flag, false), use_mode_of_menu, state);
}

}  // namespace tobiro::battle
