/*
 * Moves a valet: along the route of the unit it follows, straight toward its leader, or away from
 * foes. Steps in a chosen direction go through valet_step, which checks the direction before
 * moving, while approaches to an area are judged by whether they left an order or changed the
 * corner. Following may first sidestep so as not to pass a valet further up the chain of leaders.
 * The follow and approach functions answer -1 for a movement and 0 for none; approach_leader can
 * also pass on a skill result.
 */
#include "battle/turn/ai/valet_movement.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <numeric>
#include <set>

#include "battle/logic/battle_memory_access.h"
#include "battle/logic/engine/steps.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/relocation.h"
#include "battle/logic/unit_search.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/use_permission.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/unit_mobility.h"
#include "battle/turn/ai/valet_leader.h"
#include "battle/turn/ai/valet_skill_use.h"
#include "battle/turn/helpers/battle_draws.h"
#include "battle/turn/helpers/grid_geometry.h"
#include "battle/turn/ai/ai_turn_marks.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/stratum.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint32_t stratum_kind_attacking = 3;
constexpr std::uint8_t state_follows_closely = 0x02;
// A chain of leaders is never longer than the roster; the bound only
// guards against a roster that names a unit twice.
constexpr int longest_leader_chain = 64;
constexpr std::size_t route_cells_per_unit = 6;

horizontal_t<int> corner(const battle::unit_t& unit)
{
  const h_rect_t<int> area = logic::unit_area(unit);
  return {area.left, area.top};
}

// The half-open rectangle of one cell: (3, 4) becomes {3, 4, 4, 5}.
h_rect_t<int> cell_rect(horizontal_t<int> p) { return {p.x, p.y, p.x + 1, p.y + 1}; }

bool inside(horizontal_t<int> p, const h_rect_t<int>& r)
{
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Both points lie on the floor, so the differences cannot overflow.
std::int32_t manhattan(horizontal_t<int> a, horizontal_t<int> b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
// Diagonal neighbours count, and so does the same point.
bool next_to(horizontal_t<int> a, horizontal_t<int> b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }
std::int32_t chebyshev(horizontal_t<int> a, horizontal_t<int> b)
{
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// A point with coordinates: a grid number beyond the floor has none.
bool on_floor(horizontal_t<int> p) { return p.x != INT_MIN && p.y != INT_MIN; }

// Answers -1 without a floor too, so such a unit is treated like one standing outside any room.
std::int32_t room_at(const unit::unit_t& unit)
{
  const stratum::implement_t* floor = logic::floor_of(unit);
  return floor ? floor->room_of(grid_no_of(corner(unit))) : -1;
}

// Moved at all: a step left an order or changed the corner.
template <class Step>
bool moved_by(act::order_list_t& orders, unit::unit_t& unit, Step step)
{
  const std::size_t before = orders.size();
  const horizontal_t<int> from = corner(unit);
  step();
  return orders.size() != before || corner(unit) != from;
}

// The unit ahead and the units ahead of it, as long as each follows
// closely behind its own leader; the last one taken need not.
std::vector<std::shared_ptr<battle::unit_t>> leaders_ahead(const std::shared_ptr<battle::unit_t>& first)
{
  std::vector<std::shared_ptr<battle::unit_t>> chain{first};
  while (chain.size() < longest_leader_chain) {
    const battle::unit_t& last = *chain.back();
    if (!last.is_valet() || !(last.flags[0] & state_follows_closely)) break;
    std::shared_ptr<battle::unit_t> next = leader_of(last, {true, true, false});
    if (!next) break;
    chain.push_back(std::move(next));
  }
  return chain;
}

// Steps beside the course instead of onto a cell that would overtake a
// valet ahead: one to three eighths off, the side nearer the leader first.
bool side_step(follow_context_t& context, std::int32_t d, std::int32_t move_mode, horizontal_t<int> leader_at)
{
  unit::unit_t& valet = context.valet;
  const horizontal_t<int> at = corner(valet);
  const auto distance = [&](std::int32_t dir) {
    const horizontal_t<int>& o = dir_offset(dir);
    return manhattan({at.x + o.x, at.y + o.y}, leader_at);
  };
  // For d = 2 the pairs are 1 and 3, then 0 and 4, then 7 and 5. Within a pair the cell with the
  // smaller Manhattan distance to the leader goes first, and a tie keeps the -i side first.
  for (std::int32_t i = 1; i <= 3; ++i) {
    std::int32_t first = dir_rotate(d, -i);
    std::int32_t second = dir_rotate(d, i);
    if (distance(second) < distance(first)) std::swap(first, second);
    for (const std::int32_t dir : {first, second})
      if (logic::can_step(valet, dir, context.step_mode) && valet_step(context.orders, valet, move_mode, dir, true))
        return true;
  }
  return false;
}

// 1 side-stepped, 0 no valet ahead is overtaken, -1 one would be and no
// side step was possible.
std::int32_t avoid_overtaking(follow_context_t& context, horizontal_t<int> c, std::int32_t d, std::int32_t move_mode)
{
  const std::shared_ptr<battle::unit_t> leader = leader_of(context.valet, {true, true, false});
  if (!leader) return 0;
  const std::vector<std::shared_ptr<battle::unit_t>> chain = leaders_ahead(leader);
  const battle::unit_t* above = chain.back().get();
  // Runs from the farthest leader back to the nearest, with `above` being the unit that `ahead`
  // follows. In the first round both are the same unit, its distance to itself is 0, and nothing
  // can count as overtaking it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const battle::unit_t& ahead = **it;
    const horizontal_t<int> ahead_at = corner(ahead);
    const horizontal_t<int> above_at = corner(*above);
    const auto* full = logic::full_unit(ahead);
    // Overtaking means ending beside a valet but nearer to its leader. With above at (8, 1), ahead
    // at (5, 1) and c at (6, 1), 2 < 3 triggers a side step. A valet that may not move can be
    // passed, or it would hold up those behind it.
    if (ahead.is_valet() && full && unit_may_move(*full) && next_to(c, ahead_at) &&
        manhattan(c, above_at) < manhattan(ahead_at, above_at))
      return side_step(context, d, move_mode, corner(*leader)) ? 1 : -1;
    above = &ahead;
  }
  return 0;
}

// The valet's own route: nothing to follow while it is empty (0), 1 when
// the valet stepped toward its newest cell, -1 when it could not.
std::int32_t follow_own_route(act::order_list_t& orders, unit::unit_t& valet, std::int32_t mode, logic::ai_t& ai)
{
  const std::int64_t count = stratum::current_floor_cells();
  // Cells outside the current floor are skipped, so a queue holding nothing else counts as empty.
  const auto first = std::find_if(ai.ai_queue.begin(), ai.ai_queue.end(),
                                  [&](std::int32_t cell) { return cell >= 0 && cell < count; });
  if (first == ai.ai_queue.end()) return 0;
  const horizontal_t<int> cell = grid_point_of(stratum::grid_no(*first));
  // Tested here because valet_step_toward answers true for a valet already inside the rectangle,
  // which would be reported as a step.
  if (cell == corner(valet)) return -1;
  return valet_step_toward(orders, valet, mode, cell_rect(cell)) ? 1 : -1;
}

bool approach_area(act::order_list_t& orders, unit::unit_t& valet, std::int32_t mode, bool may_stay,
                   const h_rect_t<int>& area)
{
  return moved_by(orders, valet, [&] { logic::approach_rect(orders, valet, mode, may_stay, 0, area); });
}

}  // namespace

bool valet_step(act::order_list_t& orders, unit::unit_t& valet, std::int32_t mode, std::int32_t dir, bool exact)
{
  // The range test comes first, so a direction of -1, meaning none, never reaches can_step.
  if (dir < 0 || dir > 7 || !logic::can_step(valet, dir, logic::step_check_mode(mode))) return false;
  return logic::move_unit(orders, valet, mode, false, dir, exact);
}

bool valet_step_toward(act::order_list_t& orders, unit::unit_t& valet, std::int32_t mode, const h_rect_t<int>& rect)
{
  // Already being there counts as success, so true does not prove that the valet moved or that an
  // order was added.
  if (inside(corner(valet), rect)) return true;
  return approach_area(orders, valet, mode, true, rect);
}

bool valet_close_to(const h_rect_t<int>& valet, const h_rect_t<int>& leader, bool in_corridor)
{
  if (!rect_adjacent(leader, valet)) return false;
  const bool one_wide = valet.right - valet.left == 1 && leader.right - leader.left == 1;
  // In a corridor, two one-cell-wide units must share a column or a row. A valet at {3, 3, 4, 4}
  // is close to a leader at {4, 3, 5, 4}, but not to one at {4, 4, 5, 5}, which touches it
  // diagonally.
  return !(in_corridor && one_wide && valet.left != leader.left && valet.bottom != leader.bottom);
}

route_cells_t leaders_route_cells(const unit::unit_t& valet, battle::unit_t& leader, const battle::unit_t* player)
{
  route_cells_t out;
  const std::int64_t count = stratum::current_floor_cells();
  const horizontal_t<int> at = corner(valet);
  std::set<std::int32_t> taken;
  std::set<const battle::unit_t*> met;
  // Keeps the current leader alive while u points at it, since leader_of hands back a shared
  // pointer that would otherwise end with the statement.
  std::shared_ptr<battle::unit_t> next;
  // The set of units met ends the walk if the leaders form a loop.
  for (battle::unit_t* u = &leader; u && met.size() < longest_leader_chain && met.insert(u).second;) {
    if (auto* full = dynamic_cast<unit::unit_t*>(u)) {
      const std::deque<std::int32_t>& route = logic::battle_memory(*full).queue;
      const horizontal_t<int> u_at = corner(*u);
      const std::size_t n = std::min(route.size(), route_cells_per_unit);
      for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t cell = route[i];
        // A cell found on several routes is filed under the first unit met, which is the one
        // nearest to the valet in the chain.
        if (cell < 0 || cell >= count || !taken.insert(cell).second) continue;
        const horizontal_t<int> c = grid_point_of(stratum::grid_no(cell));
        // The key is the length of the way from the valet over the cell to the unit. With the
        // valet at (0, 0), the cell at (2, 1) and the unit at (5, 1) it is 2 + 3 = 5.
        const std::int32_t d = chebyshev(at, c) + chebyshev(c, u_at);
        (u == player ? out.from_player : out.from_valets)[d].push_back(c);
      }
    }
    // The first unit that is not a valet ends the chain, after its own route has been collected.
    if (!u->is_valet()) break;
    next = leader_of(*u, {true, true, false});
    u = next.get();
  }
  return out;
}

bool foe_in_reach(unit::unit_t& valet, const unit::sight_t& sight)
{
  if (!valet.system || valet.system->strata.floor_state().kind() != stratum_kind_attacking) return false;
  const info::skillinf_t* attack = valet.attack_source().skill;
  if (!attack) return false;
  // True when the valet owns a hold and is not itself linked to an existing one.
  const bool owns_hold_only = valet.hug_partner.expired() && valet.hug;
  const logic::margin_options_t margin{sight.cells, !sight.unlimited};
  return logic::first_target_of_record(valet, *attack, margin, owns_hold_only) != nullptr;
}

std::int32_t follow_unit_step(follow_context_t& context, battle::unit_t& followed, bool check_overtaking)
{
  unit::unit_t& valet = context.valet;
  const h_rect_t<int> followed_area = logic::unit_area(followed);
  const horizontal_t<int> followed_at{followed_area.left, followed_area.top};
  const horizontal_t<int> at = corner(valet);
  const bool apart = followed_at != at;
  // A valet already touching a resting leader stays put; one sharing its corner cell goes on, so
  // that it can move off.
  if (context.leader_still && apart && rect_adjacent(followed_area, valet.area())) return 0;

  auto* followed_unit = dynamic_cast<unit::unit_t*>(&followed);
  if (!followed_unit) return 0;
  const logic::log_t& memory = logic::battle_memory(*followed_unit);
  if (!memory.route_fresh || memory.queue.empty()) return 0;

  const std::int32_t own_cell = static_cast<std::int32_t>(grid_no_of(followed_at));
  // The followed unit's own cell is no goal while it stands there. With the queue {57, 56, 55} and
  // the unit on 57, the valet heads for 56. When both share a corner, the cell is passed over only
  // if it leads the queue and another entry follows.
  const bool skip_front = apart || (memory.queue.size() >= 2 && memory.queue.front() == own_cell);
  // -2 means that nothing is skipped; it differs from -1, which the check below rejects.
  const std::int32_t skipped = skip_front ? own_cell : -2;
  const auto next =
      std::find_if(memory.queue.begin(), memory.queue.end(), [&](std::int32_t cell) { return cell != skipped; });
  if (next == memory.queue.end() || *next < 0) return 0;
  const horizontal_t<int> c = grid_point_of(stratum::grid_no(*next));
  // The route is followed one step at a time, so a cell outside the ring around the valet is left
  // to the caller's other ways of moving.
  if (!on_floor(c) || !inside(c, logic::grown_rect(valet.area(), 1))) return 0;

  const std::int32_t d = logic::dir_from_vector(float(c.x - at.x), float(c.y - at.y));
  // No direction means the goal is the cell the valet already stands on.
  if (d == -1) {
    if (rect_adjacent(followed_area, valet.area()) && context.mode == 2 && moved_held_mark(context.ai))
      context.may_approach = false;
    return 0;
  }
  if (!logic::can_step(valet, d, context.step_mode)) return 0;
  const bool beside_followed = inside(c, logic::grown_rect(followed_area, 1));
  const std::int32_t move_mode = beside_followed && context.mode == 1 ? 0 : context.mode;
  // Only a completed side step ends the turn here; on -1 or 0 the valet goes on to step onto c
  // itself.
  if (check_overtaking && !context.in_corridor && avoid_overtaking(context, c, d, move_mode) == 1) return -1;
  return valet_step(context.orders, valet, move_mode, d, true) ? -1 : 0;
}

std::int32_t approach_leader(approach_context_t& context, bool may_skill)
{
  unit::unit_t& valet = context.valet;
  const h_rect_t<int> leader_area = logic::unit_area(context.leader);
  // Inside a room one approach is all that is tried; the fallbacks below are for a valet outside
  // any room.
  if (room_at(valet) != -1) return approach_area(context.orders, valet, context.mode, true, leader_area) ? -1 : 0;

  if (approach_area(context.orders, valet, context.mode, true, leader_area)) return -1;
  if (may_skill && context.phase >= 1 && logic::passive25_allows(valet)) {
    logic::warpable_t none;
    const std::int32_t used =
        valet_use_skill({context.orders, valet, context.target}, none, facing_hint_t{}, meddling_scope_t::listed_cells);
    if (used != 0) return used;
  }
  const std::int32_t route = follow_own_route(context.orders, valet, context.mode, context.ai);
  if (route >= 1) return -1;
  // Tried only when the valet had no route of its own. A route that existed but could not be
  // followed gives -1 and ends in 0.
  if (route == 0 && approach_area(context.orders, valet, context.mode, false, leader_area)) return -1;
  return 0;
}

step_entry_t step_entry(std::int32_t dir, horizontal_t<int> cell)
{
  // FLT_MAX stands for no foe measured yet, so any real distance replaces it.
  return {dir, FLT_MAX, float(cell.x), float(cell.y)};
}

bool retreat_step(retreat_context_t& context, std::vector<step_entry_t>& entries)
{
  if (entries.empty()) return false;
  unit::unit_t& valet = context.valet;
  if (valet.system)
    for (const auto& [id, other] : valet.system->registry.units()) {
      // Units with less than 1 HP or a zero second flag do not influence the retreat.
      if (!other || other->hp() < 1.0 || other->flags[1] == 0) continue;
      const float_pair p = rect_center(logic::unit_area(*other));
      for (step_entry_t& e : entries) {
        const float dx = e.x - p.x;
        const float dy = e.y - p.y;
        // The weight becomes the squared distance to the closest counted unit; the root is not
        // needed for comparing. For an entry at (4, 4) and centres at (1, 4) and (4, 2) it is
        // min(9, 4) = 4.
        e.weight = std::min(e.weight, dx * dx + dy * dy);
      }
    }

  std::vector<std::int32_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  // max_element returns the first of equal maxima, so the shuffle decides ties. With no counted
  // unit, entries fresh from step_entry are all equal and the choice is purely random.
  shuffle_ints(context.ai.rng0, order);
  std::vector<step_entry_t> shuffled;
  shuffled.reserve(entries.size());
  for (const std::int32_t i : order) shuffled.push_back(entries[std::size_t(i)]);
  entries = std::move(shuffled);

  const auto best = std::max_element(entries.begin(), entries.end(),
                                     [](const step_entry_t& a, const step_entry_t& b) { return a.weight < b.weight; });
  // An entry with direction -1 stands for staying; when it is the best one, no step is taken.
  if (best->dir == -1) return false;
  if (valet_step(context.orders, valet, context.mode, best->dir, false)) return true;
  // The stable sort keeps the shuffled order among equal weights, so ties remain random in the
  // fallback as well.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const step_entry_t& a, const step_entry_t& b) { return a.weight > b.weight; });
  for (const step_entry_t& e : entries) {
    // Whatever follows the staying entry is no farther from the foes than staying, so the search
    // ends here.
    if (e.dir == -1) return false;
    if (valet_step(context.orders, valet, context.mode, e.dir, false)) return true;
  }
  return false;
}

}  // namespace tobiro::battle::turn
