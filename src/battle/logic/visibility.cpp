/*
 * Answers targeting questions in two steps: `side_filter` judges the pair of units, then
 * `can_see_rect` judges the ground between them. The public functions differ mainly in where the
 * cells, side type and sight demand come from, and all end in `can_see_rect`. `attack_reaches`
 * alone leaves out the side filter.
 */
#include "battle/logic/visibility.h"

#include <algorithm>
#include <cstdlib>

#include "battle/logic/grid_queries.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"

namespace tobiro::battle::logic {

namespace {

// The comparison must match the order the list was sorted in, row first and then column; with
// another order the binary search can miss cells that are present.
bool listed(const cell_list_t& cells, const cell_t& c)
{
  return std::binary_search(cells.begin(), cells.end(), c,
                            [](const cell_t& a, const cell_t& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
}

bool meets(const h_rect_t<int>& r, const cell_list_t& cells)
{
  // Right and bottom are exclusive, and a single shared cell is enough for a large unit to be
  // reached.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (listed(cells, {x, y})) return true;
  return false;
}

// One rectangle spans the other's columns or rows.
bool spans(const h_rect_t<int>& outer, const h_rect_t<int>& inner)
{
  return (outer.left <= inner.left && inner.right <= outer.right) ||
         (outer.top <= inner.top && inner.bottom <= outer.bottom);
}

float_pair centre(const h_rect_t<int>& r)
{
  // The centre is that of the cells, not of the edges: left 3 and right 5 cover cells 3 and 4 and
  // give 3.5, while a single cell gives its own coordinate.
  return {static_cast<float>(r.left + (static_cast<double>(r.right) - 1 - r.left) / 2),
          static_cast<float>(r.top + (static_cast<double>(r.bottom) - 1 - r.top) / 2)};
}

// An exact diagonal from `from` toward `to` with every tile between open.
bool clear_diagonal(const stratum::implement_t* floor, const h_rect_t<int>& from, const h_rect_t<int>& to)
{
  const std::int64_t n = std::llabs(std::int64_t{to.left} - from.left);
  if (n != std::llabs(std::int64_t{to.top} - from.top)) return false;
  const float_pair a = centre(from), b = centre(to);
  const horizontal_t<int> s = facing_step(dir_from_vector(b.x - a.x, b.y - a.y));
  // Walks from the top left cell and leaves out both ends: from (2,2) to (5,5), n is 3 and the
  // tiles (3,3) and (4,4) must be open.
  for (std::int64_t k = 1; k < n; ++k) {
    const cell_t c{static_cast<int>(from.left + k * s.x), static_cast<int>(from.top + k * s.y)};
    if (!tile_of(floor, c).open) return false;
  }
  return true;
}

}  // namespace

bool can_see_rect(const battle::unit_t& actor, const h_rect_t<int>& target, bool need_sight, const cell_list_t& cells)
{
  // The cells limit reach even when no sight is needed, so this test comes before the `need_sight`
  // shortcut.
  if (!meets(target, cells)) return false;
  if (!need_sight) return true;
  const stratum::implement_t* floor = floor_of(actor);
  const h_rect_t<int> area = unit_area(actor);
  const bool target_in_corridor = is_corridor_cell(floor, {target.left, target.top});
  if (is_corridor_cell(floor, {area.left, area.top})) {
    if (spans(target, area) || rects_adjacent(area, target)) return true;
    return clear_diagonal(floor, area, target);
  }
  // With the actor outside a corridor, only a target in one needs a line. The roles then swap: the
  // corridor side is the one to be spanned and the one the diagonal starts from.
  if (!target_in_corridor || spans(area, target) || rects_adjacent(area, target)) return true;
  return clear_diagonal(floor, target, area);
}

bool can_target_with_cells(const battle::unit_t& actor, const battle::unit_t& candidate, int side_type, bool need_sight,
                           const cell_list_t& cells)
{
  return side_filter(actor, candidate, side_type) && can_see_rect(actor, unit_area(candidate), need_sight, cells);
}

bool can_target_with_range(const unit::unit_t& actor, const battle::unit_t& candidate, int side_type, bool need_sight,
                           const range_query_t& range, int variant)
{
  // Filtering by side first saves laying out the range for candidates that are refused anyway.
  if (!side_filter(actor, candidate, side_type)) return false;
  return can_see_rect(actor, unit_area(candidate), need_sight,
                      skill_range_cells(range, actor, variant, actor.dir, true));
}

bool can_attack_facing(const unit::unit_t& actor, const battle::unit_t& candidate, const info::skillinf_t& skill,
                       int facing)
{
  if (!side_filter(actor, candidate, skill_side_type(skill))) return false;
  return can_see_rect(actor, unit_area(candidate), skill_needs_sight(skill), attack_range_cells_facing(actor, facing));
}

bool can_attack(const unit::unit_t& actor, const battle::unit_t& candidate, const info::skillinf_t& skill)
{
  if (!side_filter(actor, candidate, skill_side_type(skill))) return false;
  return can_see_rect(actor, unit_area(candidate), skill_needs_sight(skill), attack_range_cells(actor));
}

bool can_attack_enemy(const unit::unit_t& actor, const battle::unit_t& candidate)
{
  return side_filter(actor, candidate, 2) && can_see_rect(actor, unit_area(candidate), true, attack_range_cells(actor));
}

bool attack_reaches(const battle::unit_t& attacker, const battle::unit_t& unit, const cell_list_t& attack_cells)
{
  // The caller supplies the cells, so one list can serve many units; it must be sorted by (y, x).
  return can_see_rect(attacker, unit_area(unit), true, attack_cells);
}

}  // namespace tobiro::battle::logic
