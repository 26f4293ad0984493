// The player's commands the controller carries out itself: a step, a
// strike, a turn on the spot, the queued skill uses and the other units'
// turn step. Each runs the turn procedure and hands its orders to the stage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "battle/act/run_orders.h"
#include "battle/controller/main.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/step_primitives.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/skill_use.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/turn/callbacks/player_commands.h"
#include "battle/turn/helpers/player_use.h"
#include "battle/turn/procedure/player_turns.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/turn/procedure/turn_opening.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/logstream.h"
#include "game_data/autosave_mark.h"
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

// The action_ numbers are compared with action_input_t::kind, while command_step goes to
// player_command; both use 1 for a step, but they are separate numberings.
constexpr std::int32_t action_step = 1;
constexpr std::int32_t command_step = 1;
constexpr std::int32_t action_strike = 2;
constexpr std::int32_t action_confirm = 3;

// A turn should last little longer than the longest action it plays: the
// log tells that action's own length, from its start to its last moment,
// for the screen benchmark to set beside the turn's.
void log_longest_action(const act::order_list_t& orders)
{
  // The length is the latest of an action's last, point_c and end: with latest moments of 0.8 and
  // 1.25 the log shows 1250 ms. A list without actions returns early, so the starting -1 is not
  // printed.
  double longest = -1.0;
  std::size_t actions = 0;
  for (const auto& order : orders) {
    const auto* action = dynamic_cast<const act::action_t*>(order.get());
    if (!action) continue;
    ++actions;
    const act::timing_t& t = action->timing;
    longest = std::max({longest, t.last, t.point_c, t.end});
  }
  if (actions == 0) return;
  LOG::logstream_instance() << u"battle: " << static_cast<long long>(actions)
                            << u" actions go to the stage, the longest plays "
                            << static_cast<long long>(std::lround(longest * 1000.0)) << u" ms" << LOG::endl;
}

}  // namespace

// The raw pointer does not own the unit, so look it up again rather than store it. It is null when
// the system has no player or one of another type.
unit::unit_t* main_t::player_unit()
{
  const std::shared_ptr<unit_t> player = system->player_unit();
  return dynamic_cast<unit::unit_t*>(player.get());
}

void main_t::play(const act::order_list_t& orders)
{
  if (orders.empty()) return;
  act::run_orders(iface, orders);
  log_longest_action(orders);
}

// A step that player_command refuses still turns the player in that direction but answers false. A
// strike or confirm turns first, unless its value is negative, and answers true whatever
// attack_turn did.
bool main_t::act_on_action(inputter::state_t& state, const action_input_t& action)
{
  unit::unit_t* player = player_unit();
  if (!player || !command_phase) return false;
  switch (action.kind) {
    case action_step:
      if (!player_command(state, command_step, action.value)) {
        turn_player({action.value, action.by_pointer});
        return false;
      }
      return true;
    case action_strike:
    case action_confirm:
      if (action.value >= 0) turn_player({action.value, action.by_pointer});
      attack_turn(*player, state);
      return true;
    default:
      return false;
  }
}

bool main_t::turn_player(const facing_input_t& facing)
{
  unit::unit_t* player = player_unit();
  if (!player || facing.direction < 0 || facing.direction > 7) return false;
  // The pointer position is stored before the facings are compared, so it is refreshed even when
  // the player already faces that way and the answer is false.
  if (facing.by_pointer) {
    last_pointer[0] = cursor->screen_x;
    last_pointer[1] = cursor->screen_y;
  }
  if (player->dir == facing.direction) return false;
  player->dir = facing.direction;
  if (iface) iface->driver()->push(iface->turn(player->id, std::uint32_t(facing.direction), false, false));
  refresh_aim_overlay();
  return true;
}

void main_t::turn_step()
{
  // The request is cleared first, so one raised while the opening runs would survive. The mark is
  // taken after the opening, from the state it leaves.
  turn_step_request.reset();
  play(turn::turn_opening(*system));
  *turn_mark = current_turn_mark(*system);
  LOG::logstream_instance() << u"battle: turn " << std::int32_t(turn_mark->step) << u" opens" << LOG::endl;
  trail.clear();
  visibility_refresh_request = true;
  autosave_pending = 1;
}

void main_t::run_follow_ups(unit::unit_t& player, inputter::state_t&, std::deque<follow_up_entry_t>& queue)
{
  std::deque<follow_up_entry_t> entries;
  // The swap empties the caller's queue before the turn runs, so follow-ups queued meanwhile wait
  // for a later call and do not disturb the loop below.
  entries.swap(queue);
  logic::take_action_serial();
  const act::order_list_t orders = turn::run_turn(
      player,
      [&](act::order_list_t& list, std::shared_ptr<act::action_t>& action, std::int32_t& flick) {
        bool acted = false;
        for (const follow_up_entry_t& entry : entries) {
          if (!entry.skill) continue;
          logic::skill_use_t use(entry.skill, 0, {}, true);
          // The call stands left of the ||, so later entries are still tried after one has
          // succeeded.
          acted = turn::player_use_once(player, use, list, action, flick) || acted;
        }
        return acted;
      },
      false, false);
  play(orders);
}

void main_t::walk_step(unit::unit_t& player, inputter::state_t& state)
{
  // Each step follows the current facing; the first one that fails ends the walk.
  if (!step_turn(player, state, player.dir)) walk.reset();
}

bool main_t::run_special(inputter::state_t&, const polled_t&) { return false; }

void main_t::open_log_history(inputter::state_t&, std::int32_t) {}

}  // namespace tobiro::battle
