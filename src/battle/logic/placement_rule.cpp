/*
 * Tests in turn whether the tiles are open, whether an occupant that matters to the kind overlaps,
 * and whether the optional room rule agrees; the first refusal ends the test. Occupants are read
 * from the system's registry on each call. rules_placement() wraps the same test for searches,
 * while the unit search relies on the turn code.
 */
#include "battle/logic/placement_rule.h"

#include <algorithm>
#include <cstdlib>

#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/placement_test.h"
#include "battle/system/record_in_effect.h"
#include "dungeon/stratum.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

bool passable(const battle::unit_t& unit)
{
  const info::unitinf_t* r = record_in_effect(unit);
  return r && (r->flags70 & 0x02);
}

bool lower_in_the_way(const system_t& system, const h_rect_t<int>& rect, const lower_predicate_t* predicate)
{
  for (const auto& [cell, lower] : system.registry.lowers()) {
    if (!lower) continue;
    const horizontal_t<int> p = grid_point_of(stratum::grid_no(cell));
    if (p.x < rect.left || p.x >= rect.right || p.y < rect.top || p.y >= rect.bottom) continue;
    if (!predicate || (*predicate)(*lower)) return true;
  }
  return false;
}

bool room_rule_allows(const stratum::implement_t& floor, horizontal_t<int> p)
{
  const int room = floor.room_of(grid_no_of(p));
  if (room < 0) {
    // One room tile among the eight neighbours, diagonals included, is enough to refuse a cell
    // outside the rooms.
    for (int dir = 0; dir < 8; ++dir) {
      const horizontal_t<int>& d = dir_offset(dir);
      if (floor.room_of(grid_no_of({p.x + d.x, p.y + d.y})) >= 0) return false;
    }
    return true;
  }
  for (const stratum::grid_no door : floor.room_doorways(room)) {
    const horizontal_t<int> q = grid_point_of(door);
    if (q == empty_point) continue;
    // Diagonals count as two steps: a doorway at (5, 5) refuses (5, 5) and (4, 5), while (4, 4)
    // passes.
    if (std::abs(q.x - p.x) + std::abs(q.y - p.y) < 2) return false;
  }
  return true;
}

}  // namespace

bool placement_free(const system_t& system, horizontal_t<int> position, std::int32_t record_id, std::int32_t size,
                    std::int32_t kind, bool room_rule, const lower_predicate_t* predicate)
{
  // A record without a size still takes its cell: an empty rectangle would
  // fit into walls and onto other objects.
  const std::int32_t side = std::max(size, 1);
  const h_rect_t<int> rect{position.x, position.y, position.x + side, position.y + side};
  const stratum::implement_t* floor = system.floor();
  if (!rect_all_open(floor, rect)) return false;
  if (kind == placement_kind_unit) {
    const info::unitinf_t* placed = data::find_unitinf(record_id);
    // Both sides must agree before an overlap is ignored: this bit on the placed record and the
    // passable bit on the standing unit. An id without a record ignores nobody.
    const bool ignores_passable = placed && (placed->flags73 & 0x80);
    for (const auto& [id, unit] : system.registry.units())
      if (unit && rects_overlap(unit_area(*unit), rect) && !(ignores_passable && passable(*unit))) return false;
  } else if (kind >= 3 && kind <= 12) {
    if (lower_in_the_way(system, rect, predicate)) return false;
    // Only passable units refuse a floor object; another unit may share its cells.
    for (const auto& [id, unit] : system.registry.units())
      if (unit && passable(*unit) && rects_overlap(unit_area(*unit), rect)) return false;
  }
  if (room_rule && floor && !room_rule_allows(*floor, position)) return false;
  return true;
}

free_cell_t find_free_cell_for_unit(horizontal_t<int> position, const unit_t& unit)
{
  // A missing system, record or turn code is answered like a failed search, so callers must test
  // `found`: the coordinates alone look usable either way.
  if (!unit.system || !unit.record || !unit.system->parts.turn_code) return {position.x, position.y, false};
  const std::optional<horizontal_t<int>> cell =
      unit.system->parts.turn_code->find_free_cell(*unit.record, position, 0, no_position);
  if (!cell) return {position.x, position.y, false};
  return {cell->x, cell->y, true};
}

placement_rule_t& rules_placement()
{
  struct rule_t final : placement_rule_t {
    bool allows(const system_t& system, const info::unitinf_t& record, horizontal_t<int> cell) override
    {
      // The class_code serves as the side length, and without a predicate any floor object can
      // block.
      return placement_free(system, cell, record.id, record.class_code, record.type, false);
    }
  };
  static rule_t rule;
  return rule;
}

}  // namespace tobiro::battle::logic
