// Small shared pieces of the battle rules: vector helpers, readers of skill
// record fields and the signed streak counter.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::logic {

// Range ids with a fixed meaning.
inline constexpr std::int32_t range_every_open_cell = 0x220000F0;
inline constexpr std::int32_t range_units_on_cells = 0x220000F1;
inline constexpr std::int32_t range_units_near_aim = 0x220000F2;
// As an effect's place: the centres of the action's subjects, or the
// effect spawned once over every point.
inline constexpr std::int32_t range_subject_centres = 0x220000F3;
inline constexpr std::int32_t range_all_points = 0x220000F4;
inline constexpr std::int32_t range_open_but_own = 0x220000F5;
inline constexpr std::int32_t range_random_cell = 0x220000F6;
inline constexpr std::int32_t range_random_unit_cell = 0x220000F7;
inline constexpr std::int32_t range_registered_objects = 0x220000F8;
inline constexpr std::int32_t range_around_objects = 0x220000F9;
inline constexpr std::int32_t range_objects_and_player = 0x220000FA;
inline constexpr std::int32_t range_kept_cells = 0x220000FB;
inline constexpr std::int32_t range_living_units = 0x220000FC;
inline constexpr std::int32_t range_sphere_centre = 0x220000FD;
inline constexpr std::int32_t range_own_attack = 0x22FFFFFF;

struct polar_t {
  float angle = 0.0f;
  float length = 0.0f;
};

float vector_length(float x, float y);
polar_t vector_to_polar(float x, float y);

// A record byte that either gives a count (b >= 0) or a minimum (-b) for
// the count a.
int signed_count_or_minimum(std::int8_t b, int a);

// The skill's range (byte 12) and area range (byte 16).
std::int32_t skill_range_id(const info::skillinf_t& skill);
std::int32_t skill_area_id(const info::skillinf_t& skill);
// Byte 78 of the record.
std::uint8_t skill_byte78(const info::skillinf_t& skill);
// The skill reaches extra area cells: byte 84 bit 7 or byte 80 bit 6.
bool skill_extra_area_flag(const info::skillinf_t& skill);
// The side type 0-3 of the skill's targets (bits 4-5 of byte 84).
int skill_side_type(const info::skillinf_t& skill);
// Whether the targets must be in sight (byte 84 bit 6).
bool skill_needs_sight(const info::skillinf_t& skill);
// The area range id, the single-target random ids and the sphere read as
// the whole floor.
std::int32_t area_id_of(const info::skillinf_t& skill);
bool has_area_id(const info::skillinf_t& skill);

// Sets bit 0, bit 1 to a and bit 2 to b, keeping the other bits.
void set_flag_bits(std::uint8_t& flags, bool a, bool b);

// A signed run: an amount against the run's sign starts it over.
void streak_add(std::int32_t& counter, std::int32_t amount);

}  // namespace tobiro::battle::logic
