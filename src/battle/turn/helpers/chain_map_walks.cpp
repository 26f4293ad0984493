/*
 * Answers questions about the units around a given one, each in a single walk of the chain. The
 * lambdas filter by mark, cell, side or sight, and those that return true end the walk early.
 */
#include "battle/turn/helpers/chain_map_walks.h"

#include "battle/logic/grid_queries.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/stage/stage_math.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle::turn {

namespace {

constexpr int side_type_targets = 2;

}  // namespace

void units_near_by_room(unit_chain_t& chain, const unit_t& unit, int room, const logic::near_options_t& options,
                        const stratum::implement_t* floor, units_by_room_t& out)
{
  walk_chain_for_each(chain, [&](const chain_unit_t& u) {
    if (logic::is_marked(*u) || !logic::unit_near(unit, *u, room, options)) return;
    const h_rect_t<int> area = logic::unit_area(*u);
    out.emplace(Interface::stratum_room_index(floor, {area.left, area.top}), u);
  });
}

bool units_on_cell_before(unit_chain_t& chain, const unit_t& unit, std::vector<chain_unit_t>& out)
{
  const h_rect_t<int> own = logic::unit_area(unit);
  return walk_chain_any(chain, [&](const chain_unit_t& u) {
    // Ends the walk at the unit itself, so later units on the cell are not collected. If the unit
    // is not in the chain, the whole map is searched and the result is false.
    if (u.get() == &unit) return true;
    const h_rect_t<int> area = logic::unit_area(*u);
    if (area.left == own.left && area.top == own.top) out.push_back(u);
    return false;
  });
}

bool sees_in_attack_range(const unit_t& unit, const h_rect_t<int>& rect)
{
  const unit::unit_t* full = logic::full_unit(unit);
  // Without a full unit there is no attack range to read, and the answer is false.
  return full && logic::can_see_rect(unit, rect, true, logic::attack_range_cells(*full));
}

bool any_visible_target(unit_chain_t& chain, const unit_t& unit)
{
  return walk_chain_any(chain, [&](const chain_unit_t& u) {
    return u.get() != &unit && logic::side_filter(unit, *u, side_type_targets) &&
           sees_in_attack_range(unit, logic::unit_area(*u));
  });
}

void each_unit_pair(unit_chain_t& chain, const unit_t& a, const pair_visitor_t& visit_a, const unit_t& b,
                    const pair_visitor_t& visit_b)
{
  walk_chain_for_each(chain, [&](const chain_unit_t& u) {
    // A unit that is neither goes to visit_a and then visit_b; a itself goes only to visit_b, and
    // b only to visit_a.
    if (u.get() != &a) visit_a(a, u);
    if (u.get() != &b) visit_b(b, u);
  });
}

}  // namespace tobiro::battle::turn
