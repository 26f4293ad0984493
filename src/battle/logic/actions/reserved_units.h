// Taking units off the grid and putting them back: the reservations set a
// unit aside while its reservation runs and return it to a free cell near
// where it stood, and a cancelled reservation removes the units it called.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/unit/condition_edits.h"
#include "dungeon/grid.h"

namespace tobiro::data {
template <int Kind>
class reserve_t;
}
namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class action_t;

struct removed_units_t {
  std::vector<std::int32_t> serials;
  bool removed = false;
};
// Takes every unit of the record id out of the battle: its map entry, its
// place in the turn chain and its holds. The system's unit generation
// counts up when any went.
removed_units_t remove_units_of_id(system_t& system, std::int32_t unit_id);

// Moves the action's user off the grid (out of its holds) and records its
// direction and area in the order.
void set_unit_aside(act::action_t& order, action_t& action);

// Whether the unit may stand on the cell: the floor allows it there and no
// unit's area covers the cell.
bool can_stand_free(const system_t& system, const unit::unit_t& unit, horizontal_t<int> cell);

struct placed_back_t {
  bool turned = false;
  bool placed = false;
};
// Puts a unit that is off the grid back at the entry's cell (or the centre
// of `previous`), on the nearest free cell of the spiral around it; then
// turns it toward `previous` when that lies diagonally away.
placed_back_t place_unit_back(system_t& system, const data::reserve_t<3>& entry, unit::unit_t& unit,
                              const std::optional<h_rect_t<int>>& previous);

struct found_and_placed_t {
  bool turned = false;
  bool placed = false;
  std::shared_ptr<unit::unit_t> unit;
};
// place_unit_back for the unit the entry names, when it is in the battle.
found_and_placed_t find_and_place_unit(system_t& system, const data::reserve_t<3>& entry,
                                       const std::optional<h_rect_t<int>>& previous);

// Brings the entry's unit back against the area the order records for its
// user and writes where it stands and faces into the order.
void return_reserved_unit(system_t& system, const data::reserve_t<3>& entry, act::action_t& order);

// The unit loses the hold's condition; the edit of its conditions.
unit::condition_edit_t release_hold(unit::unit_t& unit);
// The same only for a unit that takes part in a hold (it holds a unit or
// is held); nothing changes for others.
unit::condition_edit_t drop_hold(unit::unit_t& unit);
// A unit in a hold loses the hold's condition; the change is presented.
void drop_hold_condition(act::action_t& order, unit::unit_t& unit);

}  // namespace tobiro::battle::logic
