/*
 * Decides where a unit may stand or step by asking the floor first and then the units that overlap
 * the target rectangle, each judged by one blocking rule chosen by mode. The step tests build on
 * the occupancy test and add a corner check for diagonals. Neighbours can be fetched per test or
 * gathered once and reused for several directions. On top of these, a blocked pressed direction is
 * resolved to a nearby one, using the input angle and the corridor cells around the unit. Nothing
 * here moves a unit; the answers hold only for the positions at the time of the call.
 */
#include "battle/logic/occupancy.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "battle/logic/battle_memory_access.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

bool is_passable(const battle::unit_t& unit)
{
  const info::unitinf_t* r = record_in_effect(unit);
  return r && (r->flags70 & 0x02);
}

bool passes_passable(const battle::unit_t& unit)
{
  const info::unitinf_t* r = record_in_effect(unit);
  return r && (r->flags73 & 0x80);
}

bool in_hold(const battle::unit_t& unit)
{
  const unit::unit_t* u = full_unit(unit);
  return u && unit::in_hug(*u);
}

bool walk_through(const battle::unit_t& unit) { return (unit.type_word() & 0x02) && !in_hold(unit); }

// An allied unit that has not acted yet this turn steps aside for the ones
// before it in the order.
bool passed_by(const battle::unit_t& mover, const battle::unit_t& other)
{
  // The other unit gives way only if it can be walked through, has no fresh route, is not busy,
  // and comes strictly later in the order. Equal keys therefore block both ways.
  if (!walk_through(other)) return false;
  if (const log_t* memory = existing_memory(other); memory && memory->route_fresh) return false;
  if (const ai_t* ai = existing_ai_memory(other); ai && ai->busy) return false;
  return precedes(order_key(mover), order_key(other));
}

// Mode 0 uses the order rule only for a mover with a nonzero low type byte; any other mover falls
// through to the last rule, which needs both the other unit's passable flag and the mover's own.
bool blocks(const battle::unit_t& mover, std::int32_t mode, const battle::unit_t& other)
{
  if (mode == 1) return !walk_through(other);
  if (mode == 0 && (mover.type_word() & 0xFF) != 0) return !passed_by(mover, other);
  return !(is_passable(other) && passes_passable(mover));
}

// Only hidden units that are not passable are recorded. The multimap lets several blockers share
// the collector's key.
void offer(blocker_collector_t* collector, const std::shared_ptr<battle::unit_t>& blocker)
{
  if (!collector) return;
  const unit::unit_t* u = full_unit(*blocker);
  if (u && u->is_hidden() && !is_passable(*blocker)) collector->blockers.emplace(collector->key, blocker);
}

h_rect_t<int> moved(const h_rect_t<int>& r, std::int32_t dir)
{
  const horizontal_t<int>& d = dir_offset(dir);
  return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

bool is_diagonal(std::int32_t dir) { return dir % 2 != 0; }

// rects_overlap, where the step tests can have it inline.
bool overlap(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The width stands for the size; the height is not looked at.
std::int32_t unit_size(const battle::unit_t& unit)
{
  const h_rect_t<int> a = unit_area(unit);
  return a.right - a.left;
}

}  // namespace

bool rect_all_open(const stratum::implement_t* floor, const h_rect_t<int>& rect)
{
  // Right and bottom are exclusive, so {2,3,4,4} covers the cells (2,3) and (3,3), and an empty
  // rectangle counts as open.
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (!tile_of(floor, {x, y}).open) return false;
  return true;
}

order_key_t order_key(const battle::unit_t& unit)
{
  const std::uint32_t type = unit.type_word();
  // -1 sorts a unit with type bit 0 ahead of the roster places, while INT_MAX below puts units
  // without a roster entry behind them.
  if (type & 0x01) return {-1, false};
  if ((type & 0xFF) != 0 && unit.system) {
    const auto& roster = unit.system->registry.chain().chain_of_unit;
    if (const auto it = roster.find(unit.id); it != roster.end())
      return {static_cast<std::int32_t>(it->second.order), it->second.flag};
  }
  return {INT_MAX, false};
}

bool precedes(const order_key_t& a, const order_key_t& b)
{
  // The flag outweighs the value: {5, false} precedes {2, true}. With equal flags the smaller
  // value wins, and equal keys precede in neither direction.
  if (a.flag == b.flag) return a.value < b.value;
  return !a.flag && b.flag;
}

namespace {

using units_t = std::vector<std::shared_ptr<battle::unit_t>>;

// The other units of the unit's battle that overlap the rectangle, in the
// unit map's order.
units_t units_on(const battle::unit_t& unit, const h_rect_t<int>& rect)
{
  units_t out;
  if (unit.system) unit.system->registry.units().units_in_rect(rect, &unit, out);
  return out;
}

// `others()` gives at least every unit that may overlap the rectangle, in
// the unit map's order.
template <class Others>
bool occupy_among(const battle::unit_t& unit, std::int32_t mode, const h_rect_t<int>& rect,
                  blocker_collector_t* collector, const Others& others)
{
  // A closed tile answers before any unit is asked, so the collector receives nothing in that
  // case.
  if (!rect_all_open(floor_of(unit), rect)) return false;
  if (mode == 2 || !unit.system) return true;
  bool free = true;
  for (const std::shared_ptr<battle::unit_t>& other : others()) {
    // The supplier may return more units than overlap, so identity and overlap are tested again
    // here.
    if (!other || other.get() == &unit || !rects_overlap(unit_area(*other), rect)) continue;
    if (!blocks(unit, mode, *other)) continue;
    offer(collector, other);
    // The loop goes on after the first blocker so that the collector is offered all of them.
    free = false;
  }
  return free;
}

// `others(rect)` gives at least every unit that may overlap the rectangle,
// in the unit map's order.
template <class Others>
bool step_among(const battle::unit_t& unit, std::int32_t dir, std::int32_t mode, const Others& others)
{
  const h_rect_t<int> area = unit_area(unit);
  // Modes 0, 1 and 2 give the same result here, because anything but 3 is replaced by the unit's
  // type bit 0.
  const std::int32_t occupy_mode = mode == 3 ? 3 : std::int32_t(unit.type_word() & 0x01);
  const h_rect_t<int> to = moved(area, dir);
  if (!occupy_among(unit, occupy_mode, to, nullptr, [&]() -> decltype(auto) { return others(to); })) return false;
  // A diagonal also needs open floor under the whole area shifted to both adjacent straight
  // directions: direction 1 checks 0 and 2. Units standing there do not stop the step, only closed
  // tiles do.
  if (dir < 0 || dir > 7 || !is_diagonal(dir)) return true;
  const stratum::implement_t* floor = floor_of(unit);
  return rect_all_open(floor, moved(area, dir_rotate(dir, -1))) &&
         rect_all_open(floor, moved(area, dir_rotate(dir, 1)));
}

}  // namespace

bool can_occupy(const battle::unit_t& unit, std::int32_t mode, const h_rect_t<int>& rect,
                blocker_collector_t* collector)
{
  // Without a system there are no units to ask, so the floor alone decides whatever the mode.
  if (!unit.system) return rect_all_open(floor_of(unit), rect);
  return occupy_among(unit, mode, rect, collector, [&] { return units_on(unit, rect); });
}

bool can_step(const battle::unit_t& unit, std::int32_t dir, std::int32_t mode)
{
  return step_among(unit, dir, mode, [&](const h_rect_t<int>& to) { return units_on(unit, to); });
}

step_neighbours_t step_neighbours(const battle::unit_t& unit)
{
  step_neighbours_t near;
  // Growing the area by one cell covers the target of a step in every direction, so one query
  // serves them all. Without a system the list stays empty.
  if (unit.system) unit.system->registry.units().unit_areas_in_rect(grown_rect(unit_area(unit), 1), &unit, near.units);
  return near;
}

// can_step with the areas gathered: the first unit in the way answers, as
// no blocker is collected here.
bool can_step_among(const battle::unit_t& unit, std::int32_t dir, std::int32_t mode, const step_neighbours_t& near)
{
  // Must keep giving the same answers as step_among: a change to the occupancy mode, the blocking
  // test or the corner rule belongs in both.
  const h_rect_t<int> area = unit_area(unit);
  const std::int32_t occupy_mode = mode == 3 ? 3 : std::int32_t(unit.type_word() & 0x01);
  const h_rect_t<int> to = moved(area, dir);
  const stratum::implement_t* floor = floor_of(unit);
  if (!rect_all_open(floor, to)) return false;
  for (const unit_area_t& other : near.units)
    if (other.unit != &unit && overlap(other.area, to) && blocks(unit, occupy_mode, *other.unit)) return false;
  if (dir < 0 || dir > 7 || !is_diagonal(dir)) return true;
  return rect_all_open(floor, moved(area, dir_rotate(dir, -1))) &&
         rect_all_open(floor, moved(area, dir_rotate(dir, 1)));
}

bool can_stand_at(const battle::unit_t& unit, std::int32_t mode, horizontal_t<int> position,
                  blocker_collector_t* collector)
{
  // Keeps the unit's width and height and places its top left corner at the position.
  const h_rect_t<int> a = unit_area(unit);
  const h_rect_t<int> at{position.x, position.y, position.x + (a.right - a.left), position.y + (a.bottom - a.top)};
  return can_occupy(unit, mode, at, collector);
}

std::int32_t turn_toward_input(float angle, std::int32_t dir, const battle::unit_t& unit, std::int32_t eighths)
{
  if (std::isnan(angle) || dir < 0 || dir > 7) return -1;
  constexpr double pi = std::numbers::pi;
  double diff = double(angle) - dir * 2.0 * pi / 8.0;
  // Wraps the difference into -pi to pi, so the turn goes the short way round. For angle 6.2 and
  // direction 0 it becomes about -0.083, a turn backwards, not 6.2 forwards. fmod keeps the sign
  // of its first argument, hence the added full circle for negative results.
  diff = std::fmod(diff + pi, 2.0 * pi);
  if (diff < 0.0) diff += 2.0 * pi;
  diff -= pi;
  // The negated comparison also catches NaN, which an infinite angle produces in fmod.
  if (!(std::fabs(diff) > 0.017453292)) return -1;
  const std::int32_t candidate = dir_rotate(dir, diff >= 0.0 ? eighths : -eighths);
  // No corner check is made. From resolve_step_direction the candidate is always straight, since
  // odd directions turn by one eighth and even ones by two.
  return can_occupy(unit, 1, moved(unit_area(unit), candidate)) ? candidate : -1;
}

std::int32_t resolve_step_direction(const battle::unit_t& unit, std::int32_t dir, float angle)
{
  if (dir < 0 || dir > 7) return -1;
  if (can_step(unit, dir, 1)) return dir;
  const h_rect_t<int> area = unit_area(unit);
  const h_rect_t<int> target = moved(area, dir);
  // A unit without type bit 1 on the target ends the search: the player does not slide around it.
  for (const std::shared_ptr<battle::unit_t>& other : units_on(unit, target))
    if (!(other->type_word() & 0x02)) return -1;
  // A blocked straight direction can only become a quarter turn, and only when the angle leans to
  // that side.
  if (!is_diagonal(dir)) return turn_toward_input(angle, dir, unit, 2);
  const std::int32_t cw = dir_rotate(dir, 1);
  const std::int32_t ccw = dir_rotate(dir, -1);
  const bool cw_free = can_occupy(unit, 1, moved(area, cw));
  const bool ccw_free = can_occupy(unit, 1, moved(area, ccw));
  // With exactly one side of the diagonal free the unit slides that way, whatever the angle says.
  if (cw_free != ccw_free) {
    const std::int32_t side = cw_free ? cw : ccw;
    return can_step(unit, side, 1) ? side : -1;
  }
  if (!cw_free) return -1;
  // Both sides are free from here on, so the angle picks first; the corridor rule below is only
  // the tie-break, and only for units one cell wide.
  if (const std::int32_t turned = turn_toward_input(angle, dir, unit, 1); turned != -1) return turned;
  if (unit_size(unit) > 1) return -1;
  const stratum::implement_t* floor = floor_of(unit);
  const h_rect_t<int> cw_area = moved(area, cw);
  const h_rect_t<int> ccw_area = moved(area, ccw);
  const bool cw_corridor = is_corridor_cell(floor, {cw_area.left, cw_area.top});
  const bool ccw_corridor = is_corridor_cell(floor, {ccw_area.left, ccw_area.top});
  if (cw_corridor == ccw_corridor) return -1;
  const bool own = is_corridor_cell(floor, {area.left, area.top});
  // Exactly one side is a corridor cell here, and the unit goes to the side that differs from its
  // own cell: from a room into the corridor, from a corridor out of it. If that side cannot be
  // stepped to, the other is not tried.
  if (own != cw_corridor && can_step(unit, cw, 1)) return cw;
  if (own == ccw_corridor) return -1;
  return can_step(unit, ccw, 1) ? ccw : -1;
}

}  // namespace tobiro::battle::logic
