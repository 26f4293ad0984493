/*
 * Turns the moments of the user's animation into an action's timeline and picks the motion and
 * stamp that go with it. The animation's moments feed opening_timing, which lays out a first
 * timeline and moves it later for a flight. close_timing then works on that same record and must
 * come last, since it derives t6 and t7 from the final t1 and t2 and reads the t5 that the flight
 * branch set.
 */
#include "battle/act/action_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/act/motion_record.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "game_data/records/unit_records.h"
#include "puppet/anime_defs.h"

namespace tobiro::battle::act {

namespace {

constexpr double kFlightLeadIn = 0.17;
constexpr std::int32_t kOwnRecordPuppet = 0x21FFFFFF;
std::uint32_t stamp_counter = 0;

anim_moments_t moments_of(const puppet::anime_timing_t& timing)
{
  return {timing.lead, timing.hold, timing.stop, timing.end, static_cast<std::uint8_t>(timing.has_hold)};
}

}  // namespace

anim_moments_t acting_unit_timing(Interface::interface_t& iface, bool none, const std::string& name,
                                  const action_t& action)
{
  if (none || name.empty()) return {};
  const info::unitinf_t* record = action.user_subject.unit_record;
  if (iface.impl->find_actor(action.user_id) || !record) return moments_of(iface.motion_timing(action.user_id, name));
  const std::int32_t kind = record->race_id == kOwnRecordPuppet ? action.user_subject.record_id : record->race_id;
  return moments_of(iface.kind_motion_timing(kind, name));
}

double flight_delay(float distance, float factor)
{
  // Clamped because a negative base would make the power NaN; up to distance 1 only the lead-in
  // remains. Distance 9 with factor 0.1 gives 8^(2/3) * 0.1 + 0.17 = 0.57.
  const double beyond = std::max(0.0, static_cast<double>(distance) - 1.0);
  return std::pow(beyond, 2.0 / 3.0) * factor + kFlightLeadIn;
}

timing_record_t opening_timing(const anim_moments_t& anim, const std::optional<flight_shift_t>& flight,
                               bool clip_effect_end)
{
  timing_record_t timing;
  timing.t0 = anim.a0;
  timing.t1 = anim.a1;
  timing.t2 = anim.a2;
  timing.t3 = anim.a3;
  timing.anim_flags = anim.flags;
  timing.t6 = std::max(anim.a2, anim.a1);
  timing.t8 = anim.a3;
  // Taken before any flight shift, so it stays the animation's own span from a1 to a2, or 0 when
  // a2 is not later.
  timing.t9 = timing.t6 - anim.a1;
  if (flight) {
    const double d = flight_delay(flight->distance, flight->factor);
    const double shifted = anim.a0 + d;
    timing.t5 = anim.a0;
    timing.t10 = d;
    // The moments collapse into one: a0 0.5 and a delay of 0.57 put them all at 1.07, while t5
    // keeps 0.5.
    timing.t0 = timing.t1 = timing.t2 = timing.t6 = timing.t7 = shifted;
    timing.t3 = std::max(timing.t3, shifted + std::numeric_limits<double>::epsilon());
    timing.t8 = std::max(timing.t8, timing.t3);
  }
  if (clip_effect_end) timing.t2 = std::min(timing.t2, timing.t3);
  return timing;
}

void close_timing(timing_record_t& timing, bool with_flight)
{
  // The smallest representable step keeps t2 above t1 even when both were equal.
  timing.t2 = std::max(timing.t2, std::nextafter(timing.t1, std::numeric_limits<double>::infinity()));
  timing.t6 = std::max(timing.t2, timing.t1);
  // With t1 1.07, t2 1.57 and t5 0.5, a flight gives 1.0.
  timing.t7 = with_flight ? (timing.t2 - timing.t1) + timing.t5 : timing.t2;
}

std::int32_t flight_motion_id(std::int32_t motion_id, bool blurred)
{
  if (motion_id == kNoUserMotion) return kNoUserMotion;
  return blurred ? kBlurredFlightMotion : kFlightMotion;
}

user_motion_t choose_user_motion(const motion_t* own, const motion_t* flight, bool mode_four)
{
  user_motion_t chosen;
  if (flight)
    chosen.name = flight->motion;
  else
    chosen.name = own ? own->motion : "ATTACK0";
  const motion_t* moded = flight ? flight : own;
  // A flight record hides the own one completely: if its mode is -1, the own record's mode is not
  // tried.
  chosen.mode = moded && moded->mode != -1 ? moded->mode : (mode_four ? 4 : 3);
  return chosen;
}

std::uint32_t next_presentation_stamp()
{
  // Unsigned overflow wraps to 0, which is skipped.
  if (++stamp_counter == 0) stamp_counter = 1;
  return stamp_counter;
}

}  // namespace tobiro::battle::act
