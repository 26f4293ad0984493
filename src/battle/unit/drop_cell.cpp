/*
 * Answers with the wanted point if the caller's test accepts it, otherwise walks outward ring by
 * ring round the reference unit and stops at the first accepted cell. Within one ring, nearness to
 * a slightly shifted target sets the order.
 */
#include "battle/unit/drop_cell.h"

#include <cmath>
#include <map>

#include "battle/unit/unit_base.h"

namespace tobiro::battle::unit {

placement_t find_drop_cell(const unit_t& reference, horizontal_t<int> wanted, const placement_test_t& placement_free)
{
  if (placement_free(wanted)) return {wanted.x, wanted.y, true};
  const h_rect_t<int>& area = reference.area();
  const float_pair c = rect_center(area);
  const auto as_float = [](int v) { return v == INT_MIN ? NAN : float(v); };
  const float px = as_float(wanted.x);
  const float pz = as_float(wanted.y);
  float_pair target{px, pz};
  // The shift breaks ties: a point 3 right of the centre gives a target 3.1 away, turned by 0.017
  // radians, so of two mirrored cells the one with the larger z wins. INT_MIN makes every distance
  // NaN, which leaves the cells in scan order.
  if (px != c.x || pz != c.y) {
    const float dx = px - c.x;
    const float dz = pz - c.y;
    const float d = std::sqrt(dx * dx + dz * dz) + 0.1f;
    const float angle = std::atan2(dz, dx) + 0.017453292f;
    target = {c.x + d * std::cos(angle), c.y + d * std::sin(angle)};
  }
  for (int r = 1; r <= 8; ++r) {
    const h_rect_t<int> ring{area.left - r, area.top - r, area.right + r, area.bottom + r};
    std::multimap<float, horizontal_t<int>> by_distance;
    for (int z = ring.top; z < ring.bottom; ++z)
      for (int x = ring.left; x < ring.right; ++x) {
        if (z != ring.top && z != ring.bottom - 1 && x != ring.left && x != ring.right - 1) continue;
        const float dx = float(x) - target.x;
        const float dz = float(z) - target.y;
        by_distance.emplace(dx * dx + dz * dz, horizontal_t<int>{x, z});
      }
    for (const auto& [distance, cell] : by_distance)
      if (placement_free(cell)) return {cell.x, cell.y, true};
  }
  return {area.left, area.top, false};
}

}  // namespace tobiro::battle::unit
