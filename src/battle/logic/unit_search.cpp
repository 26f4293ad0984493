/*
 * Finds units by walking the registry and testing side, sight and nearness. One group returns the
 * first unit seen on a list of cells, mostly those of the actor's normal attack. Another returns
 * the first unit whose rectangle holds a point, and the last collects every living match for a
 * skill. An actor without a battle system finds nothing.
 */
#include "battle/logic/unit_search.h"

#include "battle/logic/grid_queries.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

namespace {

// A missing margin and a disabled one both let every unit pass.
bool near_enough(const battle::unit_t& actor, const battle::unit_t& unit, const std::optional<margin_options_t>& margin,
                 bool follow_hold)
{
  return !margin || !margin->enabled || unit_near_linked(actor, unit, margin->margin, follow_hold);
}

// The right and bottom edges lie outside: with left 2 and right 4, x may be 2 or 3.
bool contains(const h_rect_t<int>& r, horizontal_t<int> p)
{
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// The registry's order decides between several matches, not their distance from the actor.
std::shared_ptr<battle::unit_t> find_unit_if(const battle::unit_t& actor, int side_type, bool need_sight,
                                             const cell_list_t& cells, std::optional<margin_options_t> margin,
                                             bool follow_hold)
{
  if (!actor.system) return nullptr;
  for (const auto& [id, unit] : actor.system->registry.units()) {
    if (!unit || !side_filter(actor, *unit, side_type)) continue;
    if (!can_see_rect(actor, unit_area(*unit), need_sight, cells)) continue;
    if (near_enough(actor, *unit, margin, follow_hold)) return unit;
  }
  return nullptr;
}

std::shared_ptr<battle::unit_t> first_enemy_in_attack(const unit::unit_t& actor)
{
  return find_unit_if(actor, 5, true, attack_range_cells(actor), std::nullopt, false);
}

// The actor's own hold flag decides whether the margin test follows holds.
std::shared_ptr<battle::unit_t> first_target_in_attack(const unit::unit_t& actor,
                                                       std::optional<margin_options_t> margin)
{
  return find_unit_if(actor, 8, true, attack_range_cells(actor), margin, hold_flag(actor));
}

std::shared_ptr<battle::unit_t> first_target_in_attack_facing(const unit::unit_t& actor, int side_type, int facing,
                                                              std::optional<margin_options_t> margin)
{
  return find_unit_if(actor, side_type, true, attack_range_cells_facing(actor, facing), margin, hold_flag(actor));
}

// Side and sight come from the skill's record, but the cells are still those of the actor's normal
// attack.
std::shared_ptr<battle::unit_t> first_target_of_record(const unit::unit_t& actor, const info::skillinf_t& skill,
                                                       std::optional<margin_options_t> margin, bool follow_hold)
{
  return find_unit_if(actor, skill_side_type(skill), skill_needs_sight(skill), attack_range_cells(actor), margin,
                      follow_hold);
}

namespace {

// The walk of the area finders: the first unit whose test rectangle holds
// the point, that passes the finder's test and keeps within the margin.
template <class Passes>
std::shared_ptr<battle::unit_t> first_in_area(const area_query_t& query, const battle::unit_t& actor, Passes passes)
{
  if (!actor.system) return nullptr;
  for (const auto& [id, unit] : actor.system->registry.units()) {
    if (!unit) continue;
    const h_rect_t<int> area = unit_area(*unit);
    // Only the point test uses this rectangle. In hold mode 1 a unit whose hug has a holder is
    // tested by its front rectangle, while the finder's test and the margin go on using the unit's
    // whole area.
    h_rect_t<int> test = area;
    if (query.hold_mode == 1) {
      if (const unit::unit_t* u = full_unit(*unit)) {
        if (const std::shared_ptr<unit::hug_t> hug = unit::hug_in(*u); hug && unit::hug_holder(*hug))
          test = unit::unit_front_rect(*hug);
      }
    }
    if (!contains(test, query.point) || !passes(*unit, area)) continue;
    // Here the margin is a plain overlap with the actor's grown area; holds are not followed as in
    // find_unit_if.
    if (query.margin && query.margin->enabled &&
        !rects_overlap(area, grown_rect(unit_area(actor), query.margin->margin)))
      continue;
    return unit;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<battle::unit_t> find_unit_in_area(const area_query_t& query, const battle::unit_t& actor)
{
  return first_in_area(query, actor, [&](const battle::unit_t& unit, const h_rect_t<int>& area) {
    return side_filter(actor, unit, 2) && can_see_rect(actor, area, true, query.cells);
  });
}

// The range in the target replaces the sight test on cells, so the query's cells play no part
// here.
std::shared_ptr<battle::unit_t> find_unit_in_area_by_range(const area_query_t& query, const unit::unit_t& actor,
                                                           const range_target_t& target)
{
  return first_in_area(query, actor, [&](const battle::unit_t& unit, const h_rect_t<int>&) {
    return can_target_with_range(actor, unit, target.side_type, target.need_sight, target.range, target.variant);
  });
}

unit_list_t units_on_cells(const cells_query_t& query, const cell_list_t& cells, bool include)
{
  unit_list_t out;
  if (!query.actor || !query.actor->system || !query.skill) return out;
  const battle::unit_t& actor = *query.actor;
  const int record_type = skill_side_type(*query.skill);
  // Either switch widens the side type to 3, but a record type of 0 stays 0.
  const int type = (include || query.all_units) && record_type != 0 ? 3 : record_type;
  // Judged on the record's own type, before widening: type 2 with all_units searches as type 3 but
  // leaves the actor out, while type 5 searches as 3 without that exclusion.
  const bool others_only = query.all_units && record_type == 2;
  out.reserve(actor.system->registry.units().size());
  for (const auto& [id, unit] : actor.system->registry.units()) {
    // The finders above make no such test of their own for living units.
    if (!unit || (others_only && unit.get() == &actor) || !unit_alive(*unit)) continue;
    if (side_filter(actor, *unit, type) && can_see_rect(actor, unit_area(*unit), query.sight, cells))
      out.push_back(unit);
  }
  return out;
}

}  // namespace tobiro::battle::logic
