/*
 * Turns a range query into cells on a unit's floor in three steps: find the range entry for the
 * unit's size, get its offsets, and lay them out from where the unit stands. The normal attack
 * takes the same path, with its query and variant read from the unit. A missing entry or floor
 * gives an empty list.
 */
#include "battle/logic/unit_ranges.h"

#include <utility>

#include "battle/logic/range_offsets.h"
#include "battle/logic/unit_reach.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

namespace {

cell_list_t laid_out(const offset_list_t& offsets, const rangeinf_t* entry, const unit::unit_t& unit, bool partner)
{
  const stratum::implement_t* floor = floor_of(unit);
  if (!floor) return {};
  return range_layout(offsets, entry, *floor, layout_unit_of(unit, partner));
}

}  // namespace

range_query_t attack_query(const unit::unit_t& unit)
{
  unit::attack_description_t attack = unit.attack_description();
  return {attack.attack_id, std::move(attack.params)};
}

int attack_variant(const unit::unit_t& unit)
{
  return uses_line_variant(unit.attack_source().skill, static_cast<std::int32_t>(unit.type_word()));
}

// Only the offsets of the given facing are used, while attack_range_cells takes them for all
// facings.
cell_list_t skill_range_cells(const range_query_t& query, const unit::unit_t& unit, int variant, int facing,
                              bool partner)
{
  rangeinf_t* entry = find_range(query, unit.size);
  if (!entry) return {};
  return laid_out(range_offsets_sorted(entry, variant, facing), entry, unit, partner);
}

cell_list_t attack_range_cells(const unit::unit_t& unit)
{
  rangeinf_t* entry = attack_range_entry(unit);
  return entry ? attack_range_cells(unit, *entry) : cell_list_t{};
}

rangeinf_t* attack_range_entry(const unit::unit_t& unit) { return find_range(attack_query(unit), unit.size); }

// Taking the entry from the caller saves a second lookup; it must be the one found for this same
// unit, as the variant and layout come from the unit.
cell_list_t attack_range_cells(const unit::unit_t& unit, rangeinf_t& entry)
{
  return laid_out(range_offsets_all(&entry, attack_variant(unit)), &entry, unit, true);
}

cell_list_t attack_range_cells_facing(const unit::unit_t& unit, int facing)
{
  return skill_range_cells(attack_query(unit), unit, attack_variant(unit), facing, true);
}

}  // namespace tobiro::battle::logic
