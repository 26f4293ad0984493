/*
 * Answers questions about a unit from its current state without changing it; is_fixed combines the
 * record test with the kind byte.
 */
#include "battle/logic/actions/unit_terms.h"

#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

bool party_side(const battle::unit_t& unit) { return (unit.type_word() & 0xFF) != 0; }

bool takes_conditions(const unit::unit_t& unit) { return unit.hp() >= 1.0 && !has_object_flag(unit); }

std::uint32_t party_flags(const unit::unit_t& unit) { return unit.type_word() & 0xFFu; }

std::uint32_t kind_flags(const unit::unit_t& unit) { return (unit.type_word() >> 8) & 0xFFu; }

bool fixed_by_record(const unit::unit_t& unit)
{
  return unit.current_record != nullptr && (unit.current_record->flags70 & 0x02u) != 0;
}

bool is_fixed(const unit::unit_t& unit)
{
  constexpr std::int32_t condition_pinned = 0x24000019;
  // The condition counts only with a non-zero kind byte: a unit whose type word is 0x0001 can
  // carry it and still not be fixed, unless its record says so.
  return fixed_by_record(unit) || (kind_flags(unit) != 0 && unit.has_condition(condition_pinned));
}

bool link_usable(const unit::unit_t& unit) { return !unit.hug || !unit.hug_partner.expired(); }

}  // namespace tobiro::battle::logic
