// The turns the player starts: a step, a stay, an attack, a use that takes
// a turn, and a turn of the other units alone. Each runs the turn
// procedure, in which the other units act after the player, and then
// restarts the post-action sequence that handles what lies underfoot. Also
// the other units' turn step and the queued follow-up uses.
#include <cstdint>
#include <memory>

#include "battle/controller/main.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/engine/use_skill.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/player_commands.h"
#include "battle/turn/helpers/player_use.h"
#include "battle/turn/procedure/player_turns.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/turn/procedure/turn_opening.h"
#include "battle/unit/unit_base.h"
#include "foundation/logstream.h"
#include "game_data/autosave_mark.h"

namespace tobiro::battle {

namespace {

constexpr std::int32_t step_mode = 1;
constexpr std::int32_t stay_mode = 2;
constexpr std::int32_t attack_mode = 3;
constexpr std::int32_t use_mode_skill = 4;
constexpr std::int32_t others_mode = 5;
// The presentation of a turn plays fast for a moment, so that a held key
// walks on without waiting for every step's motion.
constexpr double turn_booster_seconds = 0.1;

// Every turn start begins a fresh use: the records of the last use must
// not leak into the turn's reactions.
void reset_use_state() { logic::start_fresh_use_records(); }

}  // namespace

bool turn_starter_t::player_turn_open() const { return *turn_mark_ == current_turn_mark(system); }

bool turn_starter_t::step_turn(unit::unit_t& player, inputter::state_t& state, std::int32_t direction)
{
  if (direction < 0 || direction > 7 || !logic::can_step(player, direction, 0)) return false;
  reset_use_state();
  logic::take_action_serial();
  const std::uint32_t step = static_cast<std::uint32_t>(direction);
  end_turn_start(turn::run_turn(player, turn::step_command(player, &step), false, false), step_mode, state);
  return true;
}

void turn_starter_t::stay_turn(unit::unit_t& player, inputter::state_t& state, const turn::stay_choice_t& choice)
{
  reset_use_state();
  logic::take_action_serial();
  end_turn_start(turn::run_turn(player, turn::stay_command(player, &choice), false, false), stay_mode, state);
}

void turn_starter_t::attack_turn(unit::unit_t& player, inputter::state_t& state)
{
  reset_use_state();
  end_turn_start(turn::run_player_attack_turn(player, false), attack_mode, state);
}

void turn_starter_t::skill_turn(unit::unit_t& player, inputter::state_t& state, logic::skill_use_t& use)
{
  reset_use_state();
  end_turn_start(turn::run_player_skill_turn(player, false, use), use_mode_skill, state);
}

void turn_starter_t::others_turn(unit::unit_t& player)
{
  reset_use_state();
  logic::take_action_serial();
  play_turn_start(turn::run_turn(player, {}, false, false), others_mode);
  system.start_booster(turn_booster_seconds);
}

void turn_starter_t::note_free_use() { use_mode_ = use_mode_skill; }

void turn_starter_t::end_turn_start(const act::order_list_t& orders, std::int32_t mode, inputter::state_t& state)
{
  play_turn_start(orders, mode);
  hub.finish_input(state, false);
  system.start_booster(turn_booster_seconds);
}

void turn_starter_t::play_turn_start(const act::order_list_t& orders, std::int32_t mode)
{
  autosave_pending = 1;
  hub.play(orders);
  use_mode_ = mode;
  underfoot.restart_post_action();
}

void turn_starter_t::turn_step()
{
  turn_step_request_.reset();
  hub.play(turn::turn_opening(system));
  *turn_mark_ = current_turn_mark(system);
  LOG::logstream_instance() << u"battle: turn " << std::int32_t(turn_mark_->step) << u" opens" << LOG::endl;
  trail_.clear();
  upkeep.request_visibility_refresh();
  autosave_pending = 1;
}

void turn_starter_t::run_follow_ups(unit::unit_t& player, inputter::state_t&, std::deque<follow_up_entry_t>& queue)
{
  std::deque<follow_up_entry_t> entries;
  entries.swap(queue);
  logic::take_action_serial();
  const act::order_list_t orders = turn::run_turn(
      player,
      [&](act::order_list_t& list, std::shared_ptr<act::action_t>& action, std::int32_t& flick) {
        bool acted = false;
        for (const follow_up_entry_t& entry : entries) {
          if (!entry.skill) continue;
          logic::skill_use_t use(entry.skill, 0, {}, true);
          acted = turn::player_use_once(player, use, list, action, flick) || acted;
        }
        return acted;
      },
      false, false);
  hub.play(orders);
}

}  // namespace tobiro::battle
