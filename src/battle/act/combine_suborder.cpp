/*
 * Builds the command chains of a combination along the timing record: iface.dynamic runs on the
 * pair from t0 to t1, and the held object is let go at t1. Then both actors are erased, or, given
 * a combine_result_t, they are placed, turned and shown in a closing motion from t6. The node
 * returned is the point later commands can follow.
 */
#include "battle/act/combine_suborder.h"

#include <algorithm>
#include <limits>

#include "battle/act/tracks.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr double kSecondTurnLead = 0.5333333333333333;
constexpr double kAfterRelease = 1.0 / 60.0;
constexpr double kLongestClosingMotion = 10.0;
constexpr double kHeldClosingTail = 0.5;
constexpr std::int32_t kClosingMotion = 11;

}  // namespace

std::shared_ptr<driver::has_push_t> combine_t::run(Interface::interface_t& iface, action_waits_t& tracks,
                                                   timing_record_t& timing)
{
  const tail_t origin = tracks.cue_waits.base;
  origin->push(iface.play_animation(unit, "COMBINE", 0, 0.0, nullptr));
  // The wait between the turns is t1 less 0.53 seconds: about 1.47 seconds for a t1 of 2.0, and
  // none when t1 is shorter than the lead.
  origin->push(iface.turn(unit, static_cast<std::uint32_t>(first_direction), false, false))
      ->push(iface.make_wait_time(std::max(0.0, timing.t1 - kSecondTurnLead)))
      ->push(iface.turn(unit, static_cast<std::uint32_t>(second_direction), false, false));
  origin->push(iface.make_wait_time(timing.t0))
      ->push(iface.dynamic(unit, partner, combine_value, static_cast<float>(combine_word), timing.t1 - timing.t0));
  tail_t at_combination = wait_time_for(tracks.cue_waits, timing.t1);
  // Moving held out empties the member, so the order can let go of it only once.
  if (held)
    at_combination = at_combination->push(iface.callback(std::move(held)))->push(iface.make_wait_time(kAfterRelease));
  // A null result and a result of another type both fail the cast and end in erasing the pair.
  const auto* end = dynamic_cast<const combine_result_t*>(result.get());
  if (!end) {
    at_combination->push(iface.erase_actor(unit));
    return at_combination->push(iface.erase_actor(partner));
  }
  const tail_t closing = wait_time_for(tracks.cue_waits, timing.t6);
  closing->push(iface.turn(partner, static_cast<std::uint32_t>(end->partner_direction), false, true));
  closing->push(iface.turn(unit, static_cast<std::uint32_t>(end->unit_direction), false, true));
  closing->push(iface.place(partner, end->partner_cell));
  closing->push(iface.place(unit, end->unit_cell));
  std::shared_ptr<int> token;
  for (const std::int32_t who : {partner, unit}) {
    const double length = iface.motion_length(who, kClosingMotion);
    // A motion of no length, or of ten seconds or more, plays under a token instead; both actors
    // share it, and it is let go after half a second.
    if (length > std::numeric_limits<double>::epsilon() && length < kLongestClosingMotion) {
      closing->push(iface.play_animation(who, kClosingMotion, length, nullptr));
      continue;
    }
    if (!token) token = std::make_shared<int>(0);
    closing->push(iface.motion(who, kClosingMotion, token, nullptr, false));
  }
  if (!token) return closing;
  return closing->push(iface.make_wait_time(kHeldClosingTail))->push(iface.callback(std::move(token)));
}

}  // namespace tobiro::battle::act
