/*
 * Walks spiral offsets around a start cell and returns the first one that passes a test. The
 * placement_query overloads wrap the query in a lambda and hand over to the cell_test_t overloads,
 * so both forms search in the same order. A preferred point changes only how the first ring is
 * chosen from. Separately, a guard saves a unit's corner cell and moves the unit back when the
 * guard is released.
 */
#include "battle/turn/helpers/free_cell_search.h"

#include <climits>

#include "battle/logic/spiral.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

namespace {

free_cell_result found_at(horizontal_t<int> c) { return {c.x, c.y, true}; }

free_cell_result first_free(horizontal_t<int> start, std::int32_t direction, const cell_test_t& is_free,
                            std::int32_t from)
{
  // A from of 200 or more tests nothing and reports the start as not found.
  for (std::int32_t i = from; i < spiral_length; ++i) {
    const horizontal_t<int> c = logic::spiral_cell(start, i, direction);
    if (is_free(c)) return found_at(c);
  }
  return {start.x, start.y, false};
}

std::int64_t squared_distance(horizontal_t<int> a, horizontal_t<int> b)
{
  // Widened before subtracting, so the difference of two distant int coordinates does not
  // overflow.
  const std::int64_t dx = std::int64_t{a.x} - b.x;
  const std::int64_t dy = std::int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

bool placement_free(const placement_query& query, horizontal_t<int> cell)
{
  // Without a system no cell is free, so a search with such a query ends as not found.
  return query.system &&
         logic::placement_free(*query.system, cell, query.record_id, query.size, query.kind, query.room_rule != 0);
}

free_cell_result find_free_cell(horizontal_t<int> start, std::int32_t direction, const cell_test_t& is_free)
{
  return first_free(start, direction, is_free, 0);
}

free_cell_result find_free_cell_near(horizontal_t<int> start, std::int32_t direction, const cell_test_t& is_free,
                                     std::uint8_t first_index, std::optional<horizontal_t<int>> preferred)
{
  std::int32_t i = first_index;
  if (preferred && i < spiral_first_ring_end) {
    std::int64_t best = INT32_MAX;
    std::optional<horizontal_t<int>> kept;
    for (; i < spiral_first_ring_end; ++i) {
      const horizontal_t<int> c = logic::spiral_cell(start, i, direction);
      if (!is_free(c)) continue;
      const std::int64_t d = squared_distance(c, *preferred);
      // The whole ring is compared rather than stopping at the first free cell; strict less keeps
      // the lower index on a tie.
      if (d < best) {
        best = d;
        kept = c;
      }
    }
    if (kept) return found_at(*kept);
  }
  // After a fruitless ring pass i is already 9, so those cells are not tested twice; without a
  // preferred point i is still first_index.
  return first_free(start, direction, is_free, i);
}

free_cell_result find_free_cell(horizontal_t<int> start, std::int32_t direction, const placement_query& query)
{
  return find_free_cell(start, direction, [&](horizontal_t<int> c) { return placement_free(query, c); });
}

free_cell_result find_free_cell_near(horizontal_t<int> start, std::int32_t direction, const placement_query& query,
                                     std::uint8_t first_index, std::optional<horizontal_t<int>> preferred)
{
  return find_free_cell_near(
      start, direction, [&](horizontal_t<int> c) { return placement_free(query, c); }, first_index, preferred);
}

void position_restore_release::operator()(position_restore_guard* guard) const
{
  // The guard holds only a weak pointer, so it does not prolong the unit's life; if the unit is
  // gone, just the guard is freed.
  if (const std::shared_ptr<unit::unit_t> unit = guard->unit.lock()) unit->set_position({guard->left, guard->top});
  delete guard;
}

position_restore_ptr guard_position(const std::shared_ptr<unit::unit_t>& unit)
{
  // The unit must not be null. The corner is copied now, so later moves of the unit do not alter
  // what is restored.
  const h_rect_t<int>& area = unit->area();
  return position_restore_ptr(new position_restore_guard{unit, area.left, area.top});
}

}  // namespace tobiro::battle::turn
