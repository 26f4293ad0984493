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
  const std::int32_t unit = combined_unit;
  const std::int32_t partner = values[3];
  const tail_t origin = tracks.cue_waits.base;
  origin->push(iface.play_animation(unit, "COMBINE", 0, 0.0, nullptr));
  origin->push(iface.turn(unit, static_cast<std::uint32_t>(values[1]), false, false))
      ->push(iface.make_wait_time(std::max(0.0, timing.t1 - kSecondTurnLead)))
      ->push(iface.turn(unit, static_cast<std::uint32_t>(values[2]), false, false));
  origin->push(iface.make_wait_time(timing.t0))
      ->push(iface.dynamic(unit, partner, values[0], static_cast<float>(values[5]), timing.t1 - timing.t0));
  tail_t at_combination = wait_time_for(tracks.cue_waits, timing.t1);
  if (keep)
    at_combination = at_combination->push(iface.callback(std::move(keep)))->push(iface.make_wait_time(kAfterRelease));
  const auto* result = dynamic_cast<const combine_result_t*>(extra.get());
  if (!result) {
    at_combination->push(iface.erase_actor(unit));
    return at_combination->push(iface.erase_actor(partner));
  }
  const tail_t closing = wait_time_for(tracks.cue_waits, timing.t6);
  closing->push(iface.turn(partner, static_cast<std::uint32_t>(result->partner_direction), false, true));
  closing->push(iface.turn(unit, static_cast<std::uint32_t>(result->unit_direction), false, true));
  closing->push(iface.place(partner, result->partner_cell));
  closing->push(iface.place(unit, result->unit_cell));
  std::shared_ptr<int> token;
  for (const std::int32_t who : {partner, unit}) {
    const double length = iface.motion_length(who, kClosingMotion);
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
