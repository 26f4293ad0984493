// Questions the turn procedures ask of every unit of the chain map, each
// one walk of chain_walks: units near a unit by room, units sharing a
// cell, visible targets, and visits of pairs. The rules' own walks are in
// logic/unit_chain_walks.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "battle/turn/helpers/chain_walks.h"
#include "dungeon/grid.h"

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle::logic {
struct near_options_t;
}

namespace tobiro::battle::turn {

// The room of a unit's top-left cell to the unit; equal rooms keep the
// map's order.
using units_by_room_t = std::multimap<std::int32_t, chain_unit_t>;
void units_near_by_room(unit_chain_t& chain, const unit_t& unit, int room, const logic::near_options_t& options,
                        const stratum::implement_t* floor, units_by_room_t& out);

// Collects the units before `unit` in the map whose area starts on its
// cell; true when the walk reached the unit.
bool units_on_cell_before(unit_chain_t& chain, const unit_t& unit, std::vector<chain_unit_t>& out);

// The unit sees the rectangle within the cells of its normal attack.
bool sees_in_attack_range(const unit_t& unit, const h_rect_t<int>& rect);
// Another unit the unit may target that it sees within its normal attack.
bool any_visible_target(unit_chain_t& chain, const unit_t& unit);

// Each unit other than `a` goes to visit_a with `a`, and each unit other
// than `b` to visit_b with `b`, in one walk.
using pair_visitor_t = std::function<void(const unit_t&, const chain_unit_t&)>;
void each_unit_pair(unit_chain_t& chain, const unit_t& a, const pair_visitor_t& visit_a, const unit_t& b,
                    const pair_visitor_t& visit_b);

}  // namespace tobiro::battle::turn
