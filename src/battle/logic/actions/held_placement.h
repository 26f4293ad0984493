// Where a held unit stands on its holder, and the test that turns a use
// away from a small unit standing on a kind-5 trap.
#pragma once

#include <functional>

#include "dungeon/grid.h"

namespace tobiro::battle {
class lower_t;
class system_t;
}  // namespace tobiro::battle

namespace tobiro::battle::act {
class action_t;
struct subject_t;
}  // namespace tobiro::battle::act

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class combatant_t;

// A trap whose record is of kind 5: it turns uses away from whoever stands
// on it.
bool trap_of_kind_5(const lower_t* object);
// A 1 x 1 area whose cell holds a trap of kind 5; larger areas never count.
bool on_trap_of_kind_5(const system_t& system, const h_rect_t<int>& area);
// The same for the participant's unit, computed again only after it moved.
bool participant_on_trap(combatant_t& participant);

using on_moved_t = std::function<void(unit::unit_t& moved, const h_rect_t<int>& area_before)>;
// Puts the unit held in the holder's own hold onto the holder: on its cell
// for a one-cell holder, else on the holder's cell nearest the held unit's
// front point (the first in row order on ties). `on_moved` hears of the
// held unit when it moved.
void place_held(unit::unit_t& holder, const on_moved_t& on_moved);
// place_held, noting the held unit's move in the use's order.
void place_held_noting(act::action_t& order, act::subject_t& subject, unit::unit_t& holder);

// A unit moved during the use: a unit the order shows (a target or the
// user) takes its new area there; any other unit is kept in the subject's
// moved-unit map with the area it had before its first move. Either way it
// joins the moved-unit list.
void note_unit_moved(act::action_t& order, act::subject_t& subject, unit::unit_t& unit,
                     const h_rect_t<int>& area_before);

}  // namespace tobiro::battle::logic
