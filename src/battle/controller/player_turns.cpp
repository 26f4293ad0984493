// The turns the player starts: a step and an attack. Each runs the turn
// procedure, in which the other units act after the player, and then
// restarts the post-action sequence that handles what lies underfoot.
#include <cstdint>
#include <memory>

#include "battle/controller/main.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/occupancy.h"
#include "battle/system/battle_system.h"
#include "battle/turn/callbacks/player_commands.h"
#include "battle/turn/procedure/player_turns.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/unit/unit_base.h"
#include "game_data/autosave_mark.h"

namespace tobiro::battle {

namespace {

constexpr std::int32_t step_mode = 1;
constexpr std::int32_t attack_mode = 3;
// The presentation of a turn plays fast for a moment, so that a held key
// walks on without waiting for every step's motion.
constexpr double turn_booster_seconds = 0.1;

}  // namespace

bool main_t::step_turn(unit::unit_t& player, inputter::state_t& state, std::int32_t direction)
{
  if (direction < 0 || direction > 7 || !logic::can_step(player, direction, 0)) return false;
  logic::take_action_serial();
  const std::uint32_t step = static_cast<std::uint32_t>(direction);
  end_turn_start(turn::run_turn(player, turn::step_command(player, &step), false, false), step_mode, state);
  return true;
}

void main_t::attack_turn(unit::unit_t& player, inputter::state_t& state)
{
  end_turn_start(turn::run_player_attack_turn(player, false), attack_mode, state);
}

void main_t::end_turn_start(const act::order_list_t& orders, std::int32_t mode, inputter::state_t& state)
{
  autosave_pending = 1;
  play(orders);
  use_mode = mode;
  post_action_state = 0;
  finish_input(state, false);
  system->start_booster(turn_booster_seconds);
}

}  // namespace tobiro::battle
