/*
 * Builds the chains that show a unit's death. The death motion hangs beside the chain under a
 * token, while the script event, the wait for the motion and the turn to dead follow one another
 * in it, and the token is let go last. The body methods of the toppable orders hand back the point
 * they were given, whereas present_fallen and play return the chain's last node.
 */
#include "battle/act/death_orders.h"

#include <memory>
#include <string>

#include "battle/act/suborder_playback.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/act/tracks.h"
#include "battle/stage/actor_commands.h"
#include "battle/stage/actor_steps.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "game_data/end_of_presentation.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kDeathMotion = 7;
constexpr std::int32_t kSeizeEffect = 31;
constexpr double kMotionTail = 0.5;
constexpr std::uint8_t kShortWaitBit = 0x20;
constexpr std::uint8_t kWaitForMotionBit = 4;

using token_t = std::shared_ptr<int>;

// The death motion beside the chain: it lasts while the token lives, and
// the actor keeps the token.
void push_death_motion(Interface::interface_t& iface, const tail_t& start, std::int32_t unit, const token_t& token)
{
  start->push(iface.motion(unit, kDeathMotion, token, nullptr, false))->push(Interface::hold(iface, unit, token));
}

tail_t wait_for_motion(Interface::interface_t& iface, tail_t tail, std::int32_t unit, bool short_wait)
{
  const double length = iface.motion_length(unit, kDeathMotion);
  // A motion of 1.2 seconds is waited for 1.2 seconds with short_wait and 1.7 seconds without.
  return tail->push(iface.make_wait_time(short_wait ? length : length + kMotionTail));
}

// The actor turns dead, then the chain lets go of its token.
tail_t turn_dead(Interface::interface_t& iface, const tail_t& tail, std::int32_t unit, bool instant, token_t token)
{
  return tail->push(iface.dead(unit, instant))->push(iface.callback(std::move(token)));
}

tail_t after_delay(Interface::interface_t& iface, const tail_t& prev, double delay)
{
  // A delay of zero or less adds no node, so the caller continues from the same point.
  return delay > 0.0 ? tail_t(prev->push(iface.make_wait_time(delay))) : prev;
}

struct full_death_t {
  std::int32_t unit = 0;
  std::int32_t param = 0;
  h_rect_t<int> area{};
  bool no_event = false;
  bool result = false;
  bool instant = false;
  std::int32_t reason = 0;
  death_wait_t wait;
};

// The motion starts at the chain's start but the wait comes after the event, so the motion's whole
// length is counted from the event's end. An instant death skips motion, event and wait, yet
// reasons 4 and 5 still show their effect.
tail_t full_death_chain(Interface::interface_t& iface, const tail_t& start, const full_death_t& death, token_t token)
{
  tail_t tail = start;
  if (!death.instant) {
    if (death.reason != kNoMotionReason) push_death_motion(iface, start, death.unit, token);
    if (!death.no_event) {
      const bool killed = death.reason <= 0;
      // A kill reports the given result. A seize reports true for reasons 1 and 4 and false for
      // others, such as 2, 3 and 5.
      const bool value = killed ? death.result : (death.reason == 1 || death.reason == 4);
      const std::int32_t param = death.param;
      auto tell = [param, value] { battle_end_of_presentation(param, value); };
      tail = tail->push(iface.post_event(killed ? "kill" : "seize", tell, nullptr))
                 ->push(Interface::make_wait_adv(iface.impl));
    }
    if (death.wait.wait) tail = wait_for_motion(iface, tail, death.unit, death.wait.short_wait);
  }
  if (death.reason == 4 || death.reason == 5)
    tail->push(Interface::play_singly(iface, kSeizeEffect, death.area, death.unit, death.area));
  return turn_dead(iface, tail, death.unit, death.instant, std::move(token));
}

}  // namespace

// Runs the same steps as full_death_chain, with capture as the reason and skip_log as instant. The
// wait comes from the caller instead of from a record, and a unit of the player's side sends no
// event.
tail_t present_fallen(Interface::interface_t& iface, const tail_t& chain, const fallen_death_t& death,
                      std::shared_ptr<int> token)
{
  constexpr std::int32_t kCapturedWhole = 3;
  tail_t tail = chain;
  if (!death.skip_log) {
    // Capture 3 drops only the motion; the event and the wait asked for by wait_motion still
    // follow.
    if (death.capture != kCapturedWhole) push_death_motion(iface, chain, death.unit, token);
    if (!death.player_side) {
      const bool killed = death.capture <= 0;
      const bool value = killed ? death.side_bit10 : (death.capture == 1 || death.capture == 4);
      const std::int32_t param = death.record_id;
      auto tell = [param, value] { battle_end_of_presentation(param, value); };
      tail = tail->push(iface.post_event(killed ? "kill" : "seize", tell, nullptr))
                 ->push(Interface::make_wait_adv(iface.impl));
    }
    if (death.wait_motion) tail = wait_for_motion(iface, tail, death.unit, death.short_wait);
  }
  if (death.capture == 4 || death.capture == 5)
    tail->push(Interface::play_singly(iface, kSeizeEffect, death.area, death.unit, death.area));
  return turn_dead(iface, tail, death.unit, death.skip_log, std::move(token));
}

death_wait_t death_wait_of(std::int32_t kind_id)
{
  const info::unitinf_t* record = data::find_unitinf(kind_id);
  if (!record) return {};
  return {(record->flags70 & kWaitForMotionBit) != 0, (record->flags69 & kShortWaitBit) != 0};
}

tail_t dead_anime_t::body(Interface::interface_t& iface, tail_t prev)
{
  push_death_motion(iface, after_delay(iface, prev, delay), unit, std::make_shared<int>(0));
  // Handing back prev lets commands hung on it later run beside the motion instead of after it.
  return prev;
}

tail_t dead_to_hide_t::body(Interface::interface_t& iface, tail_t prev)
{
  const full_death_t death{unit, kind_id, area, no_event, result, instant, reason, death_wait_of(kind_id)};
  full_death_chain(iface, prev, death, std::make_shared<int>(0));
  return prev;
}

tail_t dead_to_hide_like_t::body(Interface::interface_t& iface, tail_t prev)
{
  const death_wait_t wait = death_wait_of(kind_id);
  tail_t tail = after_delay(iface, prev, delay);
  // No motion is started here, but the chain still waits its length when the record asks for it.
  // The token made below is held by nothing else and only serves turn_dead.
  if (!instant && wait.wait) tail = wait_for_motion(iface, tail, unit, wait.short_wait);
  turn_dead(iface, tail, unit, instant, std::make_shared<int>(0));
  return prev;
}

tail_t play(dead_to_hide_like_so& so, Interface::interface_t& iface, action_waits_t& tracks, timing_record_t& timing)
{
  tail_t start = wait_time_for(tracks.cue_waits, time_point(timing, kLastPoint));
  // Without animate the actor turns dead right at the cue, with no motion, wait or token.
  if (!so.animate) return start->push(iface.dead(so.unit, so.instant));
  auto token = std::make_shared<int>(0);
  if (!so.instant) {
    push_death_motion(iface, start, so.unit, token);
    // This death waits the motion's full length and more, whatever the
    // record's short flag says.
    if (death_wait_of(so.kind_id).wait) start = wait_for_motion(iface, start, so.unit, false);
  }
  // The token is moved in only now, because the motion above needed its own copies first.
  return turn_dead(iface, start, so.unit, so.instant, std::move(token));
}

}  // namespace tobiro::battle::act
