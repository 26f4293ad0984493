/*
 * Turns a chosen direction into a finished one-cell move: the unit's position changes at once, and
 * an order appended to the caller's list tells the stage what to play. Candidate steps are built
 * and ranked first, try_steps drops those that cannot be entered, and move_unit may still turn the
 * direction through confuse, deflect or lure before it commits. Confusion and deflection draw from
 * the dungeon section's streams, while shuffles draw from the unit's own AI generator, so adding,
 * dropping or reordering a draw changes later results.
 */
#include "battle/logic/engine/step_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/class_cast.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "dungeon/stratum.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

// Inclusive: a floor object at distance 4 still counts, one at 5 does not.
constexpr std::int32_t lure_reach = 4;

h_rect_t<int> moved(const h_rect_t<int>& r, std::int32_t dir)
{
  const horizontal_t<int>& d = dir_offset(dir);
  return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

int room_at(const battle::unit_t& unit, horizontal_t<int> p)
{
  const stratum::implement_t* floor = floor_of(unit);
  return floor ? floor->room_of(grid_no_of(p)) : -1;
}

// Chebyshev distance from the point to a single cell, else to the nearest
// corner of the rectangle.
int distance_to_point(const h_rect_t<int>& r, horizontal_t<int> p)
{
  const auto cheb = [&](int x, int y) { return std::max(std::abs(x - p.x), std::abs(y - p.y)); };
  if (r.right - r.left == 1 && r.bottom - r.top == 1) return cheb(r.left, r.top);
  return std::min(
      {cheb(r.left, r.top), cheb(r.right - 1, r.top), cheb(r.left, r.bottom - 1), cheb(r.right - 1, r.bottom - 1)});
}

// Cells between the cell and the rectangle, 0 inside it.
int distance_to_rect(horizontal_t<int> p, const h_rect_t<int>& r)
{
  // A touching cell counts 1, not 0: with columns 2 and 3 covered, left is 2 and right is 4, so x
  // 5 gives 5 - 4 + 1 = 2. The larger axis wins, so a diagonal neighbour is at 1 as well.
  const int dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  const int dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return std::max(dx, dy);
}

bool inside(horizontal_t<int> p, const h_rect_t<int>& r)
{
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A confused unit may lose its step or wander off in another direction.
struct confusion_t {
  bool stays = false;
  std::int32_t dir = -1;
};
confusion_t confuse(unit::unit_t& unit, std::int32_t dir)
{
  data::dungeon_t& section = data::dungeon_section_for_change();
  // Each roll is made only if the one before it calls for it, so the number of draws depends on
  // the outcome.
  if (!Xorshift::chance(data::bt_config_double_or(data::config_confusion_chance, 0.5), section.stream(1)))
    return {false, dir};
  if (Xorshift::chance(data::bt_config_double_or(data::config_confusion_stay, 0.5), section.stream(2)))
    return {true, dir};
  const std::int32_t start = draw_uniform_int(section.stream(1), 0, 7);
  // Starts at the drawn direction and wraps around, so 6 tests 6, 7, 0 and on to 5. The direction
  // the unit faces is passed over, and with no other way open the asked direction stands.
  for (std::int32_t k = 0; k < 8; ++k) {
    const std::int32_t d = (start + k) % 8;
    if (d != unit.dir && can_step(unit, d, 0)) return {false, d};
  }
  return {false, dir};
}

// A valet (party flag 2) may be turned aside only to a place where its area is still adjacent to
// the player's; without a player that limit falls away.
bool deflection_fits(unit::unit_t& unit, bool avoid_special, std::int32_t d)
{
  if (!can_step(unit, d, 0)) return false;
  const h_rect_t<int> to = moved(unit.area(), d);
  if ((party_flags(unit) & 2) && unit.system) {
    if (const std::shared_ptr<battle::unit_t> player = unit.system->player_unit();
        player && !rects_adjacent(to, unit_area(*player)))
      return false;
  }
  return !(avoid_special && unit.system && unit.system->population.rect_has_special_lower(to));
}

std::int32_t deflect(unit::unit_t& unit, std::int32_t kind, bool avoid_special, std::int32_t dir)
{
  action_stream_t& stream = data::dungeon_section_for_change().stream(1);
  // Kind 0 is turned aside at most half the time, other kinds whenever a side fits, and only kind
  // 0 draws this first number. The next draw picks the side tried first; when neither fits, the
  // direction stays.
  if (kind == 0 && !Xorshift::chance(0.5, stream)) return dir;
  const std::int32_t side = Xorshift::chance(0.5, stream) ? -1 : 1;
  for (const std::int32_t d : {dir_rotate(dir, side), dir_rotate(dir, -side)})
    if (deflection_fits(unit, avoid_special, d)) return d;
  return dir;
}

std::vector<std::shared_ptr<battle::unit_t>> other_units(const unit::unit_t& unit)
{
  std::vector<std::shared_ptr<battle::unit_t>> out;
  for (const auto& [id, other] : unit.system->registry.units())
    if (other && other.get() != &unit) out.push_back(other);
  return out;
}

// A luring enemy keeps out of sight near the floor objects around it: a
// step that would be seen turns to the nearest side that is not, as long
// as that side brings it no farther from its goal.
std::int32_t lure(unit::unit_t& unit, std::int32_t dir, std::int32_t room)
{
  system_t& system = *unit.system;
  const std::vector<std::shared_ptr<battle::unit_t>> watchers = other_units(unit);
  const h_rect_t<int> area = unit.area();
  const h_rect_t<int> wanted = moved(area, dir);
  const std::shared_ptr<battle::unit_t> player = system.player_unit();
  for (const auto& [distance, lower] : near_lowers({area, room, {}}, system)) {
    // The floor objects only switch the behaviour on: this tests the step as asked, so an unseen
    // step goes through unchanged whatever lies near.
    if (!seen_by_any(unit, {wanted.left, wanted.top}, watchers)) continue;
    const horizontal_t<int> goal = player ? player->cell : lower->cell;
    // The step as asked sets the limit: if it ends 3 cells from the goal, a side step ending 3
    // away still qualifies and one ending 4 away does not.
    const int limit = distance_to_point(wanted, goal);
    // Both directions one turn away are judged before those two turns away; the shuffle settles
    // which of two fitting sides wins.
    for (const std::int32_t ring : {1, 2}) {
      std::vector<std::int32_t> fitting;
      for (const std::int32_t d : {dir_rotate(dir, ring), dir_rotate(dir, -ring)}) {
        const h_rect_t<int> to = moved(area, d);
        if (distance_to_point(to, goal) > limit) continue;
        if (!unit.record ||
            !placement_free(system, {to.left, to.top}, unit.record->id, unit.size, placement_kind_unit, false))
          continue;
        if (!seen_by_any(unit, {to.left, to.top}, watchers)) fitting.push_back(d);
      }
      if (fitting.empty()) continue;
      if (ai_t* ai = step_memory(unit)) shuffle_with(fitting, ai->rng0);
      return fitting.front();
    }
  }
  return dir;
}

// A visible floor object within one cell of the moved area stops a walk of
// the player's side.
bool meets_stopping_lower(const system_t& system, const h_rect_t<int>& to)
{
  const h_rect_t<int> grown = grown_rect(to, 1);
  return std::any_of(system.registry.lowers().begin(), system.registry.lowers().end(), [&](const auto& entry) {
    return entry.second && entry.second->is_visible() && inside(entry.second->cell, grown);
  });
}

double move_time_of(const info::unitinf_t* record)
{
  // The record's move time, in frames of a thirtieth of a second.
  const std::int32_t frames = record ? record->effect_value : 0;
  // 15 frames give 0.5 seconds; a missing record or 0 frames gives NaN, which leaves the standard
  // step time in force.
  return frames == 0 ? std::numeric_limits<double>::quiet_NaN() : frames / 30.0;
}

}  // namespace

step_t make_step(horizontal_t<int> position, std::int32_t dir)
{
  const horizontal_t<int>& d = dir_offset(dir);
  const horizontal_t<int> to{position.x + d.x, position.y + d.y};
  return {dir, to.x, to.y, static_cast<std::int32_t>(grid_no_of(to))};
}

// An npc unit holds its memory itself, others through a pointer that may be empty. Callers test
// for null and then skip the shuffle, which leaves the directions in their fixed order.
ai_t* step_memory(unit::unit_t& unit)
{
  if (auto* npc = class_cast<unit::npc_unit_t>(&unit)) return &npc->ai_memory();
  return unit.ai.get();
}

std::vector<step_t> neighbour_steps(unit::unit_t& unit)
{
  std::vector<step_t> steps;
  const horizontal_t<int> at{unit.area().left, unit.area().top};
  for (std::int32_t dir = 0; dir < 8; ++dir) steps.push_back(make_step(at, dir));
  if (ai_t* ai = step_memory(unit)) shuffle_with(steps, ai->rng0);
  return steps;
}

std::int32_t try_steps(step_orders_t& orders, unit::unit_t& unit, const std::vector<step_t>& steps, std::int32_t kind)
{
  std::optional<step_neighbours_t> near;
  for (const step_t& step : steps) {
    if (step.dir == -1) return -1;
    // Taken at the first real step and shared by the checks that follow; a list that opens with a
    // stay entry never needs it.
    if (!near) near = step_neighbours(unit);
    if (!can_step_among(unit, step.dir, step_check_mode(kind), *near)) continue;
    if (move_unit(orders, unit, kind, false, step.dir, false)) return 1;
    // A failed move may still have moved units.
    near.reset();
  }
  return 0;
}

bool try_steps_flag(step_orders_t& orders, unit::unit_t& unit, const std::vector<step_t>& steps, std::int32_t kind)
{
  return try_steps(orders, unit, steps, kind) != 0;
}

bool move_unit(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, bool avoid_special, std::int32_t dir,
               bool forced)
{
  const std::uint32_t party = party_flags(unit);
  // While the player's multi-step move is under way it is not turned aside
  // by confusion, and the stage plays each step at the walk's pace.
  const bool walking = unit.system && unit.system->has_walk();
  // At most one condition acts, in this order: a confused unit whose roll leaves the direction
  // alone is not deflected or lured afterwards.
  if (unit.has_passive(info::passive_confused) && !forced && !((party & 1) && walking)) {
    const confusion_t confusion = confuse(unit, dir);
    if (confusion.stays) return true;
    dir = confusion.dir;
  } else if (unit.has_passive(info::passive_deflected) && kind != 2) {
    dir = deflect(unit, kind, avoid_special, dir);
  } else if (unit.system && class_cast<unit::enemy_unit_t>(&unit) && kind_flags(unit) != 0 && !avoid_special &&
             unit.has_passive(info::passive_luring)) {
    if (const int room = room_at(unit, unit.cell); room != -1) dir = lure(unit, dir, room);
  }

  // No check of the cell follows: try_steps has tested the asked direction, and the helpers above
  // test any other they turn to. The position changes before the order is played, so later rule
  // checks already find the unit on its new cell.
  const h_rect_t<int> to = moved(unit.area(), dir);
  unit.set_position({to.left, to.top});
  unit.dir = dir;
  auto order = std::make_shared<act::move_t>();
  if (party & 1) {
    order->regard = unit.id;
    if (unit.system) order->with_counter = meets_stopping_lower(*unit.system, to);
  }
  order->unit = unit.id;
  order->cell_x = to.left;
  order->cell_y = to.top;
  order->direction = dir;
  order->step_time_seconds = move_time_of(unit.record);
  order->fixes_parity = (party & 1) != 0;
  order->valet_byte = static_cast<std::uint8_t>((party >> 1) & 1);
  // A kind other than 0 decides alone; a plain step during a walk gets 2, but falls back to 0 when
  // a floor object stops the walk.
  order->pace = kind != 0 ? 1 : (!order->with_counter && walking ? 2 : 0);
  orders.push_back(std::move(order));
  return true;
}

bool flee_steps(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, const std::vector<float_pair>& points)
{
  const float_pair c = unit.area_center();
  const bool in_room = room_at(unit, unit.cell) != -1;
  std::vector<std::pair<std::int32_t, float>> scored;
  for (std::int32_t dir = 0; dir < 8; ++dir) {
    const horizontal_t<int>& d = dir_offset(dir);
    float score = 0.0f;
    for (const float_pair& p : points) {
      const float dx = std::fabs(c.x + float(d.x) - p.x);
      const float dy = std::fabs(c.y + float(d.y) - p.y);
      // A room measures by the longer axis, a corridor by the sum. With the unit's centre at (5,5)
      // and a point at (3,5), steps to (6,5) and (6,6) both score 3 in a room, but 3 and 4 in a
      // corridor.
      score = std::max(score, in_room ? std::max(dx, dy) : dx + dy);
    }
    scored.emplace_back(dir, score);
  }
  ai_t* ai = step_memory(unit);
  // Shuffled before the stable sort, so equal scores end up in random order; with no points all
  // eight tie at 0.
  if (ai) shuffle_with(scored, ai->rng0);
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // A flight drops the doorway the unit had been heading for.
  if (ai) ai->mark = -1;
  std::vector<step_t> steps;
  for (const auto& [dir, score] : scored) steps.push_back(make_step(unit.cell, dir));
  return try_steps(orders, unit, steps, kind) == 1;
}

bool adjacent_living_unit(const h_rect_t<int>& rect, horizontal_t<int> point, const battle::unit_t& unit)
{
  if (unit.hp() < 1.0 || is_marked(unit)) return false;
  const h_rect_t<int> area = unit_area(unit);
  return rects_overlap(area, rect) && distance_to_rect(point, area) < 2;
}

bool watcher_sees(const battle::unit_t& watcher, const h_rect_t<int>& rect)
{
  cell_list_t cells;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) cells.push_back({x, y});
  return can_see_rect(watcher, rect, true, cells);
}

bool seen_by_any(unit::unit_t& unit, horizontal_t<int> position,
                 const std::vector<std::shared_ptr<battle::unit_t>>& watchers)
{
  const horizontal_t<int> before = unit.cell;
  // The unit is really moved for the test, so that area() yields the probe rectangle for its size.
  // Each way out has to pass the line that puts it back, or the unit would stand on a cell it
  // never entered.
  unit.set_position(position);
  const h_rect_t<int> probe = unit.area();
  const bool seen = std::any_of(watchers.begin(), watchers.end(), [&](const std::shared_ptr<battle::unit_t>& w) {
    return w && w.get() != &unit && side_filter(*w, unit, 2) && watcher_sees(*w, probe);
  });
  unit.set_position(before);
  return seen;
}

std::vector<std::pair<std::int32_t, std::shared_ptr<lower_t>>> near_lowers(const near_lowers_query_t& query,
                                                                           const system_t& system)
{
  std::vector<std::pair<std::int32_t, std::shared_ptr<lower_t>>> out;
  const stratum::implement_t* floor = system.strata.floor();
  for (const auto& [cell, lower] : system.registry.lowers()) {
    if (!lower) continue;
    const int distance = distance_to_rect(lower->cell, query.rect);
    if (distance > lure_reach) continue;
    // Without a floor no object can be matched to a room, so the list comes back empty.
    if (!floor || floor->room_of(grid_no_of(lower->cell)) != query.room) continue;
    if (query.accept && !query.accept(*lower)) continue;
    out.emplace_back(distance, lower);
  }
  return out;
}

}  // namespace tobiro::battle::logic
