/*
 * Finds the first unit in ascending key order that passes a filter, giving the map's own iterator,
 * or its end when none passes.
 */
#include "battle/logic/unit_map_search.h"

#include <algorithm>

#include "battle/logic/grid_queries.h"
#include "battle/logic/unit_view.h"

namespace tobiro::battle::logic {

unit_map_t::const_iterator unit_map_find_first(const unit_map_t& units, const unit_filter_t& filter)
{
  // The null test must stay first, since the filter takes a reference.
  return std::find_if(units.begin(), units.end(),
                      [&](const auto& slot) { return slot.second && filter(*slot.second); });
}

unit_map_t::const_iterator unit_map_find_first_near(const unit_map_t& units, const unit_filter_t& filter,
                                                    const battle::unit_t& reference, std::int32_t margin)
{
  const h_rect_t<int> near = grown_rect(unit_area(reference), margin);
  // The reference unit is not left out; a caller that doesn't want it must reject it in the
  // filter.
  return std::find_if(units.begin(), units.end(), [&](const auto& slot) {
    return slot.second && filter(*slot.second) && rects_overlap(near, unit_area(*slot.second));
  });
}

}  // namespace tobiro::battle::logic
