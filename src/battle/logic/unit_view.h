// What the rules read of any unit on the board, whether it is one of the
// full unit classes or a stand-in: where it stands, whether it lives, hides
// or counts as an object, and the tile under a cell.
#pragma once

#include "battle/logic/range_layout.h"
#include "battle/system/unit_seam.h"

namespace ROGUE {
struct RogueTip;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// The full unit class behind a unit of the board; null for a stand-in.
const unit::unit_t* full_unit(const battle::unit_t& unit);
// The unit's square area; a stand-in takes its size from its record.
h_rect_t<int> unit_area(const battle::unit_t& unit);
bool unit_alive(const battle::unit_t& unit);
// A marked unit: its second form flag is set or it is hidden.
bool is_marked(const battle::unit_t& unit);
// The record in effect marks the unit as an object.
bool has_object_flag(const battle::unit_t& unit);

// The unit owns a hold and is not itself held.
bool hold_flag(const battle::unit_t& unit);
// The unit with the cell of the unit it holds, when `partner` asks for it
// and the held unit and its hold are both alive.
layout_unit_t layout_unit_of(const battle::unit_t& unit, bool partner);

// The floor of the unit's battle; null without one.
const stratum::implement_t* floor_of(const object_t& object);
// The tile of a cell; without a floor, the default tile (a closed wall).
const ROGUE::RogueTip& tile_of(const stratum::implement_t* floor, cell_t cell);

}  // namespace tobiro::battle::logic
