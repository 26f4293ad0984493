// The attack the player's equipment chooses, shared by the player and the
// bogey: passive 58 names a skill for a combination of worn items.
#pragma once

#include <cstdint>

#include "battle/unit/unit_base.h"

namespace tobiro::battle::unit {

// No skill chosen by the equipment: the unit attacks as any unit does.
inline constexpr std::int32_t no_equipment_attack = 0x22FFFFFF;

// The attack description through the cache (0: not chosen yet; filled on
// the first call); `value` gets the attack's second output.
attack_description_t equipment_attack_info(const unit_t& unit, std::int32_t& cache, std::int32_t& value);

}  // namespace tobiro::battle::unit
