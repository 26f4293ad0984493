// The timeline of one action: the moments of the user's animation, moved
// later by a thrown flight, then tidied so that the effect always ends
// after the hit; and the motion the user plays, with its fallback.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/logic/presentation_model.h"

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle::act {

class action_t;
struct motion_t;

inline constexpr std::int32_t kPlainAttackMotion = 0x23000001;
inline constexpr std::int32_t kFlightMotion = 0x23000003;
inline constexpr std::int32_t kNoUserMotion = 0x23000005;
inline constexpr std::int32_t kBlurredFlightMotion = 0x23000008;

// The four moments of an animation (start, hit, end of the effect, end)
// and its flag byte.
struct anim_moments_t {
  double a0 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
  double a3 = 0.0;
  std::uint8_t flags = 0;
};

// The moments of the user's animation `name`: from its actor, or without
// one from a puppet of its record's kind (0x21FFFFFF: the record's own id);
// a unit with neither asks the stage, which answers its default. All zero
// with `none` or an empty name.
anim_moments_t acting_unit_timing(Interface::interface_t& iface, bool none, const std::string& name,
                                  const action_t& action);

// What a thrown flight tells the timing.
struct flight_shift_t {
  float distance = 0.0f;
  float factor = 0.0f;
};

// Seconds the motion waits for a flight: the flight's lead-in grows with
// the distance beyond the first cell.
double flight_delay(float distance, float factor);

// The timeline from the animation, shifted by the flight when there is
// one; `clip_effect_end` keeps the effect from outlasting the motion.
timing_record_t opening_timing(const anim_moments_t& anim, const std::optional<flight_shift_t>& flight,
                               bool clip_effect_end);

// After the motion's parts had their say: the effect ends strictly after
// the hit, the targets are reached at the later of the two and the user's
// own part ends with the effect (counted from the flight's start when the
// user threw something).
void close_timing(timing_record_t& timing, bool with_flight);

// The flight motion's id for an action's motion id.
std::int32_t flight_motion_id(std::int32_t motion_id, bool blurred);

struct user_motion_t {
  std::string name;
  std::int32_t mode = 3;
};

// The user's animation and play mode: the flight motion's, else the
// action's own record's, else "ATTACK0"; a mode of -1 or no record gives 3,
// or 4 when the skill asks for it.
user_motion_t choose_user_motion(const motion_t* own, const motion_t* flight, bool mode_four);

// The next presentation stamp; never 0.
std::uint32_t next_presentation_stamp();

}  // namespace tobiro::battle::act
