/*
 * Reads packed skill record fields under usable names and holds small arithmetic helpers for
 * vectors, flags and counters.
 */
#include "battle/logic/skill_fields.h"

#include <algorithm>
#include <cmath>

#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

float vector_length(float x, float y) { return std::sqrt(x * x + y * y); }

polar_t vector_to_polar(float x, float y) { return {std::atan2(y, x), vector_length(x, y)}; }

// A negative b is a floor for a: b -3 gives 5 for a 5, but 3 for a 2. Widening before the negation
// lets -128 become 128.
int signed_count_or_minimum(std::int8_t b, int a) { return b >= 0 ? b : std::max(a, -int{b}); }

std::int32_t skill_range_id(const info::skillinf_t& skill) { return skill.linked_id; }

std::int32_t skill_area_id(const info::skillinf_t& skill) { return skill.reserved16; }

std::uint8_t skill_byte78(const info::skillinf_t& skill) { return skill.reserved76[2]; }

bool skill_extra_area_flag(const info::skillinf_t& skill) { return (skill.flags84 & 0x80) || (skill.flags80 & 0x40); }

// Bits 4 and 5 only, so 0 to 3; bits 6 and 7 of the same byte serve the sight and extra area
// tests.
int skill_side_type(const info::skillinf_t& skill) { return (skill.flags84 >> 4) & 3; }

bool skill_needs_sight(const info::skillinf_t& skill) { return skill.flags84 & 0x40; }

std::int32_t area_id_of(const info::skillinf_t& skill)
{
  const std::int32_t id = skill_area_id(skill);
  return id == range_random_cell || id == range_random_unit_cell || id == range_sphere_centre ? range_every_open_cell
                                                                                              : id;
}

bool has_area_id(const info::skillinf_t& skill) { return skill_area_id(skill) != 0; }

void set_flag_bits(std::uint8_t& flags, bool a, bool b)
{
  // Bit 0 is set whatever a and b are, and bits 3 to 7 survive: 0xF8 with only a gives 0xFB.
  flags = static_cast<std::uint8_t>((flags & ~0x06) | 0x01 | (a ? 0x02 : 0) | (b ? 0x04 : 0));
}

void streak_add(std::int32_t& counter, std::int32_t amount)
{
  // A change of sign starts a new streak: 3 plus -1 gives -1, not 2.
  if ((amount < 0 && counter > 0) || (amount > 0 && counter < 0)) counter = 0;
  counter += amount;
}

}  // namespace tobiro::battle::logic
