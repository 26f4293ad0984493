/*
 * Gathers the points to run from, the centre of the threat's area and those the installed service
 * adds, and lets flee_steps do the walking and give the answer.
 */
#include "battle/uncalled/flee_from.h"

#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<flee_points_t>& flee_points() { return null_object_slot<flee_points_t, null_flee_points_t>(); }
const slot_listing listed_flee_points{flee_points};

bool flee_from(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, const battle::unit_t& threat)
{
  std::vector<float_pair> points{rect_center(unit_area(threat))};
  flee_points()->add_side_points(threat, points);
  return flee_steps(orders, unit, kind, points);
}

}  // namespace tobiro::battle::logic
