/*
 * Decides what a valet does in one call: make room or follow a route, use a skill, take a position
 * by the leader, then try a skill once more. valet_turn fills one valet_call_t and passes it
 * through unstack_and_follow, try_skills and take_position in that order; the first nonzero answer
 * ends the call. The struct also carries permissions between the stages: may_approach can be
 * withdrawn by one and restored from saved_approach by a later one. The valet's cell and the
 * leader's are read once at the start, which holds because a step ends the call.
 */
#include "battle/turn/ai/valet_turn.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <numeric>
#include <vector>

#include "battle/logic/battle_memory_access.h"
#include "battle/logic/engine/step_primitives.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/relocation.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/unit_search.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/use_permission.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/unit_mobility.h"
#include "battle/turn/ai/valet_leader.h"
#include "battle/turn/ai/valet_memory.h"
#include "battle/turn/ai/valet_movement.h"
#include "battle/turn/ai/valet_skill_use.h"
#include "battle/turn/helpers/battle_draws.h"
#include "battle/turn/helpers/chain_map_walks.h"
#include "battle/turn/helpers/grid_geometry.h"
#include "battle/turn/helpers/unit_turn_queries.h"
#include "battle/turn/ai/ai_turn_marks.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/valet_unit.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t record_guard_flag = 0x10;
constexpr std::uint32_t command_stand_still = 0x10000082;

horizontal_t<int> corner_of(const h_rect_t<int>& area) { return {area.left, area.top}; }
h_rect_t<int> cell_rect(horizontal_t<int> p) { return {p.x, p.y, p.x + 1, p.y + 1}; }
h_rect_t<int> shifted(const h_rect_t<int>& r, horizontal_t<int> by)
{
  return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}
bool inside(horizontal_t<int> p, const h_rect_t<int>& r)
{
  // Right and bottom are exclusive: cell_rect of (3, 4) is {3, 4, 4, 5}, which holds (3, 4) but
  // not (4, 4).
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
// Diagonal neighbours count, and so does the same cell.
bool next_to(horizontal_t<int> a, horizontal_t<int> b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }
std::int32_t chebyshev(horizontal_t<int> a, horizontal_t<int> b)
{
  // The larger of the two axis distances, so a diagonal step counts as one: (2, 5) to (4, 6) gives
  // 2.
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}
std::int32_t grid_of(horizontal_t<int> p) { return static_cast<std::int32_t>(grid_no_of(p)); }

// The point of a cell number of the running floor; none for -1 and for a
// number beyond the floor, which a saved memory may hold.
std::optional<horizontal_t<int>> floor_point(std::int64_t cell)
{
  // The range check has to come before the grid number is built. The floor's cell count is widened
  // to 64 bits so that a negative number compares as negative.
  if (cell < 0 || cell >= std::int64_t{stratum::current_floor_cells()}) return std::nullopt;
  return grid_point_of(stratum::grid_no(cell));
}

// Every direction in a room, the four straight ones in a corridor.
std::vector<std::int32_t> directions_for(bool in_room)
{
  // Even numbers are the straight directions and odd ones the diagonals; make_room relies on the
  // same numbering.
  return in_room ? std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7} : std::vector<std::int32_t>{0, 2, 4, 6};
}

// What one call works with.
struct valet_call_t {
  valet_call_t(const npc_turn_args_t& args_, logic::ai_t& ai_)
      : args(args_),
        valet(args_.unit),
        system(*args_.unit.system),
        ai(ai_),
        sight(args_.unit.sight_range()),
        at(corner_of(args_.unit.area()))
  {
  }

  const npc_turn_args_t& args;
  unit::unit_t& valet;
  system_t& system;
  logic::ai_t& ai;
  unit::sight_t sight;
  // The valet's cell at the start of the call. take_attack_position moves the valet for a test and
  // uses this value to put it back.
  horizontal_t<int> at;
  // Not owned: valet_turn keeps the leader's shared pointer alive, or this is the caller's target.
  battle::unit_t* leader = nullptr;
  h_rect_t<int> leader_area{};
  horizontal_t<int> leader_at{};
  std::shared_ptr<battle::unit_t> target_valet;
  std::vector<chain_unit_t> stacked;
  // The value of log_turn_value at the start. Only zero permits approaching; a negative one also
  // stops the route search when the leader is more than two cells away.
  std::int32_t hold_value = 0;
  bool free_move = false;
  // Handed to follow_unit_step by reference, so that call can change it for the later stages.
  bool may_approach = false;
  bool placement_event = false;
  bool leader_still = false;
  bool in_corridor = false;
  bool close = false;
  bool unstack_ran = false;
  bool saved_approach = false;
  // Set when unstack_and_follow chose to hold the cell. It matters only together with mode 2,
  // where it rules out looking for an attack position.
  bool stay = false;
  std::int32_t step_mode = 2;
  std::int32_t occupancy_mode = 0;

  valet_use_t use() const { return {args.orders, valet, args.target}; }
  std::int32_t room() const
  {
    const stratum::implement_t* floor = system.floor();
    // Without a floor the answer is -1, which the callers treat as not being in a room.
    return floor ? floor->room_of(grid_no_of(at)) : -1;
  }
};

// The valets ahead in the roster standing on the valet's very cell, the
// nearest first, then the player's unit when it stands there too.
std::vector<chain_unit_t> stacked_units(valet_call_t& call)
{
  std::vector<chain_unit_t> stacked;
  units_on_cell_before(call.system.registry.chain(), call.valet, stacked);
  // Non-valets are dropped before the target is considered, so the player's unit, added below, is
  // not filtered out again.
  std::erase_if(stacked, [](const chain_unit_t& u) { return !u->is_valet(); });
  // The list arrives in roster order, so reversing it puts the unit closest ahead of the valet
  // first.
  std::reverse(stacked.begin(), stacked.end());
  if (call.args.target && corner_of(logic::unit_area(*call.args.target)) == call.at)
    if (std::none_of(stacked.begin(), stacked.end(),
                     [&](const chain_unit_t& u) { return u.get() == call.args.target; }))
      stacked.push_back(std::dynamic_pointer_cast<battle::unit_t>(call.args.target->weak_from_this().lock()));
  // Removes the null left when the target's weak pointer has expired or the cast fails.
  std::erase(stacked, nullptr);
  return stacked;
}

// Steps off a cell shared with units ahead: the cells next to the player
// and to the units before and after the valet score higher; within a
// score diagonal steps come first, all reversed while the player faces
// straight.
bool make_room(valet_call_t& call)
{
  unit::unit_t& valet = call.valet;
  const std::shared_ptr<battle::unit_t> second_leader = leader_of(valet, {true, true, false});
  std::shared_ptr<battle::unit_t> next_member;
  if (const auto* as_valet = dynamic_cast<const unit::valet_unit_t*>(&valet)) next_member = as_valet->chain_next(true);
  const unit::unit_t* target = call.args.target;
  const auto near_area = [](const std::shared_ptr<battle::unit_t>& u, horizontal_t<int> n) {
    return u && inside(n, logic::grown_rect(logic::unit_area(*u), 1));
  };
  // Scores run from 0 to 3, and the descending key order makes the loop below try the best cells
  // first.
  std::map<std::int32_t, std::vector<std::int32_t>, std::greater<>> groups;
  for (std::int32_t dir = 0; dir < 8; ++dir) {
    if (!logic::can_step(valet, dir, call.step_mode)) continue;
    const horizontal_t<int>& o = dir_offset(dir);
    const horizontal_t<int> n{call.at.x + o.x, call.at.y + o.y};
    const std::int32_t score = (target && next_to(n, corner_of(logic::unit_area(*target))) ? 1 : 0) +
                               (near_area(second_leader, n) ? 1 : 0) + (near_area(next_member, n) ? 1 : 0);
    groups[score].push_back(dir);
  }
  for (auto& [score, dirs] : groups) {
    if (dirs.size() > 1) {
      // The shuffle must come first: both later operations work on its random order, so ties stay
      // random within the diagonal and the straight steps. A shuffled 2, 5, 0, 7 becomes 5, 7, 2,
      // 0, and with the target facing an even direction the reversal gives 0, 2, 7, 5, straight
      // steps first.
      shuffle_ints(call.ai.rng0, dirs);
      std::stable_partition(dirs.begin(), dirs.end(), [](std::int32_t d) { return d % 2 == 1; });
      if (target && target->dir % 2 == 0) std::reverse(dirs.begin(), dirs.end());
    }
    for (const std::int32_t dir : dirs)
      if (valet_step(call.args.orders, valet, call.args.mode, dir, false)) return true;
  }
  return false;
}

bool try_route_cells(valet_call_t& call, route_cells_t::by_distance_t& cells, bool engaged, bool in_room)
{
  unit::unit_t& valet = call.valet;
  // The map's keys ascend, so cells on the shortest way are tried first.
  for (auto& [distance, list] : cells) {
    // Only in a room with a foe in reach are cells that cannot take the valet removed beforehand;
    // otherwise each cell is simply tried.
    if (in_room && engaged) {
      const std::int32_t record_id = valet.record ? valet.record->id : 0;
      std::erase_if(list, [&](horizontal_t<int> c) {
        return !logic::placement_free(call.system, c, record_id, valet.size, logic::placement_kind_unit, false);
      });
    }
    // valet_step_toward also answers true when the valet already stands on the cell, so such a
    // cell ends the search without a step.
    for (const horizontal_t<int> c : list)
      if (valet_step_toward(call.args.orders, valet, call.args.mode, cell_rect(c))) return true;
  }
  return false;
}

// Making room on a shared cell and following the leader's recent route:
// -1 when the valet moved, else 0 to go on to the skills.
std::int32_t unstack_and_follow(valet_call_t& call)
{
  const npc_turn_args_t& args = call.args;
  call.unstack_ran = true;
  // The earlier permission is kept because free_move replaces it here; take_position may restore
  // it from phase 2 on.
  call.saved_approach = call.may_approach;
  call.may_approach = call.free_move;
  follow_context_t follow{call.valet,        call.leader_still, args.mode,        call.ai,
                          call.may_approach, call.step_mode,    call.in_corridor, args.orders};
  // Units sharing the cell come before the leader, nearest first, and with the check against
  // overtaking. The leader's own route is followed without that check, and only when it stands on
  // another cell.
  for (const chain_unit_t& unit : call.stacked)
    if (const std::int32_t r = follow_unit_step(follow, *unit, true); r != 0) return r;
  if (call.leader_at != call.at)
    if (const std::int32_t r = follow_unit_step(follow, *call.leader, false); r != 0) return r;
  if (!call.stacked.empty() && make_room(call)) return -1;

  if (call.close || args.phase == 1) {
    auto* leader_full = dynamic_cast<unit::unit_t*>(call.leader);
    // A leader that is not a full unit has no battle memory here and counts as not having walked.
    const bool leader_walked = leader_full && logic::battle_memory(*leader_full).route_fresh;
    // Close to the leader, or in phase 1, the valet holds its cell in mode 2, or when it shares
    // the cell with nobody and the leader has no fresh route. Returning 0 still lets the skill and
    // position stages run.
    if (args.mode == 2 || (call.stacked.empty() && !leader_walked)) {
      call.stay = true;
      return 0;
    }
  }
  call.stay = false;
  const std::int32_t room = call.room();
  // With a negative hold value the route search needs the leader within two cells: a leader at (3,
  // 1) from (0, 0) is three away and ends it, one at (2, 2) does not.
  if (call.hold_value < 0 && chebyshev(call.at, call.leader_at) > 2) return 0;
  // A valet with unlimited sight takes no route cells; take_position gives it a random step
  // instead.
  if (call.sight.unlimited) return 0;
  const bool engaged = room != -1 && foe_in_reach(call.valet, call.sight);
  // Beside the leader, a foe in reach or a leader that has not moved is reason enough to keep the
  // cell. On the leader's own cell this does not apply, so the valet still looks for a way off.
  if ((engaged || call.leader_still) && call.at != call.leader_at && rect_adjacent(call.leader_area, call.valet.area()))
    return 0;

  // Cells walked by valets are used up before the player's own cells are tried, whatever their
  // distances.
  route_cells_t cells = leaders_route_cells(call.valet, *call.leader, call.args.target);
  if (try_route_cells(call, cells.from_valets, engaged, room != -1) ||
      try_route_cells(call, cells.from_player, engaged, room != -1))
    return -1;
  return 0;
}

// The use record's placement as a relocation candidate; none when the
// recorded cell lies off the running floor.
logic::warpable_t placement_candidate(valet_call_t& call, bool engaged)
{
  const data::dung2_t& uses = data::dung2_object();
  if (call.target_valet) {
    auto* followed = dynamic_cast<unit::unit_t*>(call.target_valet.get());
    const auto placed = followed && followed->record ? uses.find_cell(followed->record->id) : std::nullopt;
    // A followed unit with no recorded placement still gives a candidate; only a recorded cell
    // that lies off the floor rules it out.
    if (followed && (!placed || floor_point(placed->first))) return logic::warpable_t::follow(*followed, call.valet);
    return {};
  }
  // The stored cell is used only before phase 2, and only for a placement event that skipped
  // unstack_and_follow.
  if (call.args.phase < 2 && engaged && call.args.target && floor_point(uses.value_u))
    return logic::warpable_t::to_stored(*call.args.target, call.valet);
  return {};
}

// The skill part: the skill engine's answer when the valet used a skill,
// -1 when the call ends without one, else 0 with `may_skill` set.
std::int32_t try_skills(valet_call_t& call, bool& may_skill)
{
  const npc_turn_args_t& args = call.args;
  unit::unit_t& valet = call.valet;
  // Read again rather than taken from hold_value. A positive value only withdraws the approach,
  // while a negative one ends the whole call, since valet_turn turns the -1 into 0.
  const std::int32_t hold = log_turn_value(valet);
  if (hold > 0) call.may_approach = false;
  if (hold < 0) return -1;
  const bool engaged = call.placement_event && !call.unstack_ran;
  // Cleared first, so each early return up to the point where it is set also blocks the skill
  // tries in approach_leader and at the end of valet_turn.
  may_skill = false;
  // Before phase 2 a skill needs a reason: a placement event, closeness to the leader or a foe in
  // reach.
  if (args.phase < 2 && !engaged && !call.close && !foe_in_reach(valet, call.sight)) return 0;
  if ((!args.may_act || args.mode == 2) && moved_held_mark(call.ai)) return 0;
  if (args.phase == 3 && !call.placement_event) return 0;
  if (logic::rule_hooks()->sacrifice_marker() || valet.has_passive(info::passive_no_skills)) return 0;
  may_skill = true;
  // These returns leave may_skill true. A valet on a shared cell can thus try to change position
  // first and still reach the final skill try in valet_turn.
  if (!call.stacked.empty() || args.phase < 1 || !logic::passive25_allows(valet)) return 0;

  logic::warpable_t relocation = placement_candidate(call, engaged);
  const meddling_scope_t scope = call.placement_event ? meddling_scope_t::plain : meddling_scope_t::listed_cells;
  if (const std::int32_t used = valet_use_skill(call.use(), relocation, facing_hint_t{}, scope); used != 0) return used;
  const logic::triple_t& blocked = blocked_step(call.ai);
  // The remembered block counts only if it was noted on this very cell and exactly one count
  // earlier: a stored 41 matches a turn count of 42, but not 43. The first number is the cell, the
  // second the direction, the third the count.
  if (args.phase == 2 && blocked.second != -1 && blocked.first == grid_of(call.at) &&
      std::uint32_t(blocked.third) + 1 == call.system.turns.block().npc_turn_count) {
    logic::warpable_t none;
    // The engine is told to face the blocked direction, and forget_blocked is false so that this
    // try does not drop the memory it rests on.
    const facing_hint_t hint{blocked.second, true, false, true};
    if (const std::int32_t used = valet_use_skill(call.use(), none, hint, meddling_scope_t::plain); used != 0)
      return used;
  }
  // Both tries came to nothing, so the later stages must not repeat them in this call.
  may_skill = false;
  return 0;
}

// A cell next to the leader from which the valet's attack would
// reach an enemy.
bool take_attack_position(valet_call_t& call, bool in_room)
{
  unit::unit_t& valet = call.valet;
  const logic::pc_t* pc = call.args.target ? call.args.target->pc.get() : nullptr;
  if (pc && (pc->last_command.id == command_stand_still || pc->last_command.record)) return false;
  // An enemy can already be attacked from here, so a move would gain nothing.
  if (logic::first_enemy_in_attack(valet)) return false;
  std::vector<horizontal_t<int>> kept;
  for (const std::int32_t dir : directions_for(in_room)) {
    if (!logic::can_step(valet, dir, call.occupancy_mode)) continue;
    const horizontal_t<int>& o = dir_offset(dir);
    const horizontal_t<int> n{call.at.x + o.x, call.at.y + o.y};
    // Keeps the valet beside its leader: with the leader at (5, 5) and the valet at (4, 4), the
    // cell (5, 4) stays and (3, 4) is dropped.
    if (!next_to(n, call.leader_at)) continue;
    // The attack query takes the unit, not a cell, so the valet is placed on the candidate for the
    // test. It must be put back before the next can_step and before leaving the loop, or the later
    // checks would start from the wrong cell.
    valet.set_position(n);
    const bool reaches = logic::first_enemy_in_attack(valet) != nullptr;
    valet.set_position(call.at);
    if (reaches) kept.push_back(n);
  }
  if (kept.empty()) return false;
  if (valet.record && (valet.record->flags70 & record_guard_flag)) {
    // For a record with this flag the attack cells are weighed by distance from the enemies. No
    // staying entry is added, as each candidate is meant to be a step; if none is taken, the
    // random order below still applies.
    std::vector<step_entry_t> entries;
    for (const horizontal_t<int> n : kept) {
      const std::int32_t dir = logic::dir_from_vector(float(n.x - call.at.x), float(n.y - call.at.y));
      if (dir != -1 && logic::can_step(valet, dir, call.occupancy_mode)) entries.push_back(step_entry(dir, n));
    }
    retreat_context_t retreat{valet, call.ai, call.args.orders, call.args.mode};
    if (retreat_step(retreat, entries)) return true;
  }
  // Indices are shuffled because shuffle_ints works on integers: three kept cells give 0, 1, 2 in
  // random order.
  std::vector<std::int32_t> order(kept.size());
  std::iota(order.begin(), order.end(), 0);
  shuffle_ints(call.ai.rng0, order);
  for (const std::int32_t i : order)
    if (valet_step_toward(call.args.orders, valet, call.args.mode, cell_rect(kept[std::size_t(i)]))) return true;
  return false;
}

// A step that keeps the valet beside its leader and as far from
// the enemies as it can, or staying put.
bool keep_near_leader(valet_call_t& call, bool in_room)
{
  unit::unit_t& valet = call.valet;
  std::vector<step_entry_t> entries;
  // On the leader's exact area no step is offered, which leaves staying as the only entry.
  if (valet.area() != call.leader_area) {
    // The answer for the empty rectangle is dropped; special_cells_found is read straight after
    // it, so the two calls must stay in this order.
    call.system.population.rect_has_special_lower({0, 0, 0, 0});
    const bool special_floor = call.system.population.special_cells_found();
    for (const std::int32_t dir : directions_for(in_room)) {
      const h_rect_t<int> n = shifted(valet.area(), dir_offset(dir));
      if (!rect_adjacent(n, call.leader_area)) continue;
      // Outside a room the new cell must share a column or a row with the leader: with the leader
      // at (5, 5), (5, 6) passes and (4, 6) does not.
      if (!in_room && n.left != call.leader_at.x && n.top != call.leader_at.y) continue;
      if (!logic::can_step(valet, dir, call.occupancy_mode)) continue;
      if (special_floor && call.system.population.rect_has_special_lower(n)) continue;
      entries.push_back(step_entry(dir, corner_of(n)));
    }
  }
  // Staying is a candidate too, so the valet moves only when a neighbouring cell beats its own;
  // otherwise retreat_step answers false.
  entries.push_back(step_entry(-1, call.at));
  retreat_context_t retreat{valet, call.ai, call.args.orders, call.args.mode};
  return retreat_step(retreat, entries);
}

// One random step, the valet's facing tried first.
bool random_step(valet_call_t& call)
{
  std::vector<logic::step_t> steps = logic::neighbour_steps(call.valet);
  // The partition is stable, so the steps after the facing one keep the order neighbour_steps gave
  // them.
  std::stable_partition(steps.begin(), steps.end(), [&](const logic::step_t& s) { return s.dir == call.valet.dir; });
  return logic::try_steps(call.args.orders, call.valet, steps, call.args.mode) == 1;
}

// Taking a position beside the leader, or coming back to it: -1 when the
// valet moved, the engine's answer when it used a skill on the way, else 0.
std::int32_t take_position(valet_call_t& call, bool may_skill)
{
  const npc_turn_args_t& args = call.args;
  // From phase 2 on, the permission set aside earlier comes back here. If there is still none,
  // only a valet that may move freely and shares its cell goes on, and then just for the steps
  // beside the leader, as the approach below checks the permission again.
  if (!call.may_approach) {
    if (args.phase >= 2) call.may_approach = call.saved_approach;
    if (!call.may_approach && (!call.free_move || call.stacked.empty())) return 0;
  }
  if (!call.sight.unlimited) {
    const bool keep_near = call.valet.has_passive(info::passive_stays_near) || logic::rule_hooks()->sacrifice_marker();
    const bool in_room = call.room() != -1;
    const bool guard = call.valet.record && (call.valet.record->flags70 & record_guard_flag);
    if (call.close) {
      // An attack position is tried before keeping near, unless the valet must stay near or has
      // already decided to hold its cell in mode 2.
      const bool attack_first = !keep_near && !(call.stay && args.mode == 2);
      if (attack_first && take_attack_position(call, in_room)) return -1;
      if ((keep_near || guard || !call.stacked.empty()) && keep_near_leader(call, in_room)) return -1;
    }
  }
  // Coming back is for phase 2 and later, and only for a valet that is not close already.
  if (!call.may_approach || args.phase < 2 || call.close) return 0;
  if (call.sight.unlimited) return random_step(call) ? -1 : 0;
  if (call.in_corridor) return 0;
  approach_context_t approach{call.valet, *call.leader, args.orders, args.mode, args.phase, call.ai, args.target};
  return approach_leader(approach, may_skill);
}

}  // namespace

std::int32_t valet_turn(const npc_turn_args_t& args)
{
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&args.unit);
  if (!npc || !args.unit.system) return 0;
  valet_call_t call(args, npc->ai_memory());
  unit::unit_t& valet = call.valet;
  const bool held = in_hold(valet);
  // Phase 1 never counts as free movement, whatever may_roam says.
  call.free_move = args.may_roam && !held && args.phase != 1 && unit_may_move(valet);
  call.hold_value = log_turn_value(valet);
  call.may_approach = call.free_move && call.hold_value == 0;
  if (valet.has_passive(info::passive_unlimited_sight)) call.sight = {0, true};
  const data::dung2_t& uses = data::dung2_object();

  if (args.phase == 3) {
    if (!args.may_act || args.reacting) return 0;
    std::shared_ptr<battle::unit_t> followed = leader_of(valet, {true, true, true});
    // Equal counters mean this use was already answered: a remembered 7 against a current 8 goes
    // on, 8 against 8 ends the call.
    if (!followed || !followed->is_valet() || uses.fresh_use_counter2 == use_serial2_seen(call.ai)) return 0;
    const auto* followed_full = dynamic_cast<const unit::unit_t*>(followed.get());
    if (!followed_full || !followed_full->record || !uses.find_cell(followed_full->record->id)) return 0;
    // Moved into the call so that the followed valet stays alive while placement_candidate uses
    // it.
    call.target_valet = std::move(followed);
    call.placement_event = true;
    call.free_move = false;
    call.may_approach = false;
  } else {
    call.placement_event = !args.reacting && uses.per_use_flag && uses.fresh_use_counter != use_serial_seen(call.ai);
  }
  // A held valet ignores the event, which in phase 3 makes try_skills return before any skill.
  if (held) call.placement_event = false;

  std::shared_ptr<battle::unit_t> leader = leader_of(valet, {false, true, false});
  // The target stands in when leader_of finds nobody; without either, the call ends.
  call.leader = leader ? leader.get() : args.target;
  if (!call.leader) return 0;
  call.leader_area = logic::unit_area(*call.leader);
  call.leader_at = corner_of(call.leader_area);
  // A reference into the AI memory, so writing -1 below forgets the cell as soon as the leader has
  // left it.
  std::int32_t& remembered = leader_cell(call.ai);
  if (remembered != -1) {
    call.leader_still = remembered == grid_of(call.leader_at);
    if (!call.leader_still) remembered = -1;
  }
  call.in_corridor = logic::is_corridor_cell(call.system.floor(), call.at);
  call.close = valet_close_to(valet.area(), call.leader_area, call.in_corridor);
  call.stacked = stacked_units(call);
  call.step_mode = args.mode == 2 ? 3 : 2;
  // The condition covers both tests: mode 2 or a placement event gives 3, anything else 0. It is
  // set after the event flag is final, because the position stage reads it.
  call.occupancy_mode = args.mode == 2 || call.placement_event ? 3 : 0;

  // A placement event on an unshared cell goes straight to the skills, as does a held valet. The
  // approach is only suspended: saved_approach lets take_position resume it from phase 2 on if no
  // skill was used.
  if ((call.stacked.empty() && call.placement_event) || held) {
    call.saved_approach = call.may_approach;
    call.may_approach = false;
  } else if (const std::int32_t moved = unstack_and_follow(call); moved != 0) {
    return moved;
  }

  bool may_skill = false;
  // The -1 of try_skills means stop without an action, while -1 from this function means a move,
  // so it is turned into 0.
  if (const std::int32_t used = try_skills(call, may_skill); used != 0) return used == -1 ? 0 : used;
  if (const std::int32_t r = take_position(call, may_skill); r != 0) return r;
  // The last try, reached when no step was made and may_skill still stands; it offers no
  // relocation and counts meddling only on the listed cells.
  if (may_skill && args.phase >= 1 && logic::passive25_allows(valet)) {
    logic::warpable_t none;
    return valet_use_skill(call.use(), none, facing_hint_t{}, meddling_scope_t::listed_cells);
  }
  return 0;
}

}  // namespace tobiro::battle::turn
