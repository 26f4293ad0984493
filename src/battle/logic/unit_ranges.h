// Ranges joined to a unit: the cells of a skill or of the unit's normal
// attack on the unit's floor, where the unit stands and faces.
#pragma once

#include "battle/logic/range_layout.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// The query of the unit's normal attack: its attack id, widened by its
// volume map.
range_query_t attack_query(const unit::unit_t& unit);
// The variant of the unit's attack: 1 for the eight lines only.
int attack_variant(const unit::unit_t& unit);

// The range of the query for the unit's size, facing one way, laid out on
// the unit's floor; `partner` adds the cell of a unit it holds. No cells
// without a range or a floor.
cell_list_t skill_range_cells(const range_query_t& query, const unit::unit_t& unit, int variant, int facing,
                              bool partner);
// The attack's cells over every facing, and for one facing.
cell_list_t attack_range_cells(const unit::unit_t& unit);
// The range of the unit's normal attack for its size; null when there is
// none, and then attack_range_cells is empty.
rangeinf_t* attack_range_entry(const unit::unit_t& unit);
// attack_range_cells of the unit whose range attack_range_entry gave.
cell_list_t attack_range_cells(const unit::unit_t& unit, rangeinf_t& entry);
cell_list_t attack_range_cells_facing(const unit::unit_t& unit, int facing);

}  // namespace tobiro::battle::logic
