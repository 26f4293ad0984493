/*
 * Picks and takes one step towards a rectangle, a cell or a doorway, or wanders by the visit
 * history. approach_rect and path_step share a pattern: build candidates, shuffle only the
 * directions, sort stably by distance, and let take_first walk the list until move_unit accepts
 * one. The doorway functions choose a cell and hand it to approach_cell; they write the AI mark
 * afterwards, because approaching clears it. A blocked_steps_t from the caller carries closed
 * directions from one approach to the next. Apart from this, a guard object holds a unit at a
 * reserved place and returns it when destroyed.
 */
#include "battle/logic/engine/steps.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t reserve_key_position = 3;

h_rect_t<int> moved(const h_rect_t<int>& r, std::int32_t dir)
{
  const horizontal_t<int>& d = dir_offset(dir);
  return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

// The cells between two rectangles along each axis; 0 where they overlap.
horizontal_t<int> gaps(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  // Touching ranges give 1 and overlapping ones 0: edges 2 and 4 against edges 5 and 6 give 5 - 4
  // + 1 = 2.
  const auto gap = [](int lo1, int hi1, int lo2, int hi2) {
    return hi1 <= lo2 ? lo2 - hi1 + 1 : (hi2 <= lo1 ? lo1 - hi2 + 1 : 0);
  };
  return {gap(a.left, a.right, b.left, b.right), gap(a.top, a.bottom, b.top, b.bottom)};
}
int manhattan(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  const horizontal_t<int> g = gaps(a, b);
  return g.x + g.y;
}
// Diagonal neighbours are 1 apart here and 2 apart by manhattan.
int chebyshev(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  const horizontal_t<int> g = gaps(a, b);
  return std::max(g.x, g.y);
}

float squared_distance(float_pair a, float_pair b)
{
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

h_rect_t<int> cell_rect(horizontal_t<int> p) { return {p.x, p.y, p.x + 1, p.y + 1}; }

// Goes by the corner cell alone, so a larger unit counts where its corner stands; a missing floor
// gives -1, which approach_rect treats as a corridor.
int room_of_unit(const unit::unit_t& unit)
{
  const stratum::implement_t* floor = floor_of(unit);
  return floor ? floor->room_of(grid_no_of(unit.cell)) : -1;
}

// The system's special floor objects are known once a rectangle was asked
// about.
bool has_special_lowers(system_t& system)
{
  system.population.rect_has_special_lower({0, 0, 0, 0});
  return system.population.special_cells_found();
}

void shuffle_steps(unit::unit_t& unit, auto& candidates)
{
  if (ai_t* ai = step_memory(unit)) shuffle_with(candidates, ai->rng0);
}

// The mark holds the doorway a unit is heading for, -1 for none; clearing it makes
// head_for_doorway choose afresh.
void forget_target_cell(unit::unit_t& unit)
{
  if (ai_t* ai = step_memory(unit)) ai->mark = -1;
}

// Walks ranked candidates: staying ends the walk as a success, as does the
// first direction that can be stepped and moved. Directions `blocked`
// holds are passed over, and those found blocked are added to it.
template <class Candidate>
bool take_first(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, bool avoid_special,
                std::span<const Candidate> ranked, std::int32_t* tried, blocked_steps_t* blocked)
{
  // A failed move may still have moved units, so the neighbours are taken
  // again after one.
  std::optional<step_neighbours_t> own_near;
  std::optional<step_neighbours_t>& near = blocked ? blocked->near : own_near;
  for (const Candidate& c : ranked) {
    // Written for rejected directions too, so after a failure it holds the last one tried; an
    // empty list leaves it untouched.
    if (tried) *tried = c.dir;
    // Has to come before the shift below, which is undefined for -1.
    if (c.dir == -1) return true;
    const auto bit = std::uint8_t(1u << c.dir);
    if (blocked && (blocked->dirs & bit)) continue;
    if (!near) near = step_neighbours(unit);
    if (!can_step_among(unit, c.dir, step_check_mode(kind), *near)) {
      if (blocked) blocked->dirs |= bit;
      continue;
    }
    if (move_unit(orders, unit, kind, avoid_special, c.dir, false)) return true;
    near.reset();
    if (blocked) blocked->dirs = 0;
  }
  return false;
}

// What `blocked` knows holds only for the same unit, place and kind of
// step.
void keep_blocked_steps_for(blocked_steps_t& blocked, const unit::unit_t& unit, const h_rect_t<int>& area,
                            std::int32_t mode)
{
  // The key holds nothing about other units, so after one of them moves the caller needs a fresh
  // record.
  if (blocked.unit == &unit && blocked.area == area && blocked.mode == mode) return;
  blocked = {&unit, area, mode, 0, std::nullopt};
}

// Sorts a handful of candidates as std::stable_sort would, without its
// buffer.
template <class T, class Less>
void insertion_sort(std::span<T> items, Less less)
{
  for (std::size_t i = 1; i < items.size(); ++i) {
    T item = items[i];
    std::size_t j = i;
    // Only strictly smaller items move ahead, which keeps equal ones in their shuffled order and
    // staying ahead of an equal direction.
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

struct approach_candidate_t {
  float centre_distance = 0.0f;
  int manhattan = 0;
  int chebyshev = 0;
  bool on_special = false;
  std::int32_t dir = -1;
};

// With a target outside rooms, first and second both hold the axis sum; with one in a room, first
// is the sum and second the longer axis. The sort compares second before first.
struct path_candidate_t {
  int watchers = 0;
  int first = 0;
  int second = 0;
  horizontal_t<int> at{};
  std::int32_t dir = -1;
};

// Units that would notice the unit on a cell: not fixed, armed, on the
// other side.
std::vector<const unit::unit_t*> path_watchers(const unit::unit_t& unit)
{
  std::vector<const unit::unit_t*> out;
  if (!unit.system) return out;
  for (const auto& [id, other] : unit.system->registry.units()) {
    const unit::unit_t* w = other ? full_unit(*other) : nullptr;
    if (!w || w == &unit || is_fixed(*w) || !w->attack_source().skill || !side_filter(*w, unit, 2)) continue;
    out.push_back(w);
  }
  return out;
}

// Some unit standing on the rectangle that the unit could attack.
bool attackable_in(const unit::unit_t& unit, const h_rect_t<int>& rect)
{
  for (const auto& [id, other] : unit.system->registry.units()) {
    if (!other || other.get() == &unit || !rects_overlap(unit_area(*other), rect)) continue;
    if (can_attack_enemy(unit, *other)) return true;
  }
  return false;
}

}  // namespace

bool approach_rect(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, bool may_stay,
                   std::int32_t special_mode, const h_rect_t<int>& target, blocked_steps_t* blocked)
{
  const h_rect_t<int> area = unit.area();
  const bool corridor = room_of_unit(unit) == -1;
  const bool avoid_special = !corridor && special_mode == 1 && unit.system && has_special_lowers(*unit.system);
  // Only the directions are shuffled, and a candidate's ranks follow from
  // its direction alone: shuffling the bare directions draws the same and
  // leaves the ranks to be taken once a walk is certain.
  std::array<std::int32_t, 8> dir_slots{};
  std::size_t dir_count = 0;
  std::uint8_t dirs = 0;
  // In a corridor only the even, straight directions are offered, so the mask becomes 85 (bits 0,
  // 2, 4 and 6) instead of 255.
  for (std::int32_t dir = 0; dir < 8; dir += corridor ? 2 : 1) {
    dir_slots[dir_count++] = dir;
    dirs |= std::uint8_t(1u << dir);
  }
  std::span<std::int32_t> shuffled(dir_slots.data(), dir_count);
  ai_t* ai = step_memory(unit);
  // Has to stay ahead of the early return below, so that the unit's generator advances equally
  // whether or not the directions are known to be blocked.
  if (ai) shuffle_with(shuffled, ai->rng0);
  if (ai) ai->mark = -1;
  if (blocked) {
    keep_blocked_steps_for(*blocked, unit, area, step_check_mode(kind));
    // No direction left to try and staying is no choice.
    if (!may_stay && (blocked->dirs & dirs) == dirs) return false;
  }
  const float_pair goal = rect_center(target);
  const auto candidate = [&](const h_rect_t<int>& at, bool on_special, std::int32_t dir) -> approach_candidate_t {
    const int m = manhattan(at, target);
    // In a corridor the sum stands in for the longer axis too, so progress along either axis
    // counts there.
    return {squared_distance(rect_center(at), goal), m, corridor ? m : chebyshev(at, target), on_special, dir};
  };
  // Staying goes before the directions.
  std::array<approach_candidate_t, 9> slots{};
  std::size_t count = 0;
  // Being first in a stable sort, staying wins ties: the unit moves only to a place that ranks
  // strictly better. It is never marked on_special, so a step onto a special object sorts behind
  // it and is not taken while staying is allowed.
  if (may_stay) slots[count++] = candidate(area, false, -1);
  for (const std::int32_t dir : shuffled) {
    const h_rect_t<int> to = moved(area, dir);
    const bool on_special = avoid_special && unit.system->population.rect_has_special_lower(to);
    slots[count++] = candidate(to, on_special, dir);
  }
  const std::span<approach_candidate_t> ranked(slots.data(), count);
  // From (2,2) towards (5,3) in a room, steps to (3,2) and (3,3) both leave 2 on the longer axis;
  // the sums 3 and 2 then favour the diagonal. Centre distance decides only what is still equal.
  insertion_sort(ranked, [](const approach_candidate_t& a, const approach_candidate_t& b) {
    if (a.on_special != b.on_special) return b.on_special;
    if (a.chebyshev != b.chebyshev) return a.chebyshev < b.chebyshev;
    if (a.manhattan != b.manhattan) return a.manhattan < b.manhattan;
    return a.centre_distance < b.centre_distance;
  });
  return take_first<approach_candidate_t>(orders, unit, kind, special_mode == 1, ranked, nullptr, blocked);
}

bool approach_cell(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, bool may_stay,
                   std::int32_t special_mode, horizontal_t<int> cell, blocked_steps_t* blocked)
{
  return approach_rect(orders, unit, kind, may_stay, special_mode, cell_rect(cell), blocked);
}

// The distance rule follows the room of the target, not that of the unit as in approach_rect.
// out.blocked is only ever set to true here, so the caller has to hand in a cleared one.
bool path_step(step_orders_t& orders, unit::unit_t& unit, bool may_stay, std::int32_t target_room, std::int32_t kind,
               horizontal_t<int> target, path_step_out_t& out)
{
  const h_rect_t<int> goal = cell_rect(target);
  const h_rect_t<int> area = unit.area();
  const stratum::implement_t* floor = floor_of(unit);
  std::vector<path_candidate_t> ranked;
  if (may_stay) {
    const int d = target_room == -1 ? manhattan(area, goal) : chebyshev(area, goal);
    ranked.push_back({0, d, d, unit.cell, -1});
  }
  const auto free_step = [&](std::int32_t dir) {
    const h_rect_t<int> to = moved(area, dir);
    return can_stand_at(unit, step_check_mode(kind), {to.left, to.top});
  };
  std::vector<path_candidate_t> steps;
  if (target_room == -1) {
    bool attackable = false;
    const bool look_for_foes = !may_stay && kind == 1 && unit.system && unit.attack_source().skill;
    for (std::int32_t dir = 0; dir < 8; dir += 2) {
      const h_rect_t<int> to = moved(area, dir);
      if (free_step(dir)) {
        const int m = manhattan(to, goal);
        steps.push_back({0, m, m, {to.left, to.top}, dir});
      } else if (look_for_foes && rect_all_open(floor, to) && attackable_in(unit, to)) {
        // The ground is open and a unit the mover could attack stands on it: the way is held by a
        // foe, not by the floor.
        attackable = true;
      }
    }
    if (attackable) {
      const int now = manhattan(area, goal);
      // With a foe in the way no detour is taken: from distance 4 only steps that reach 3 remain.
      // If none remains the call fails with out.blocked set, which tells the caller why.
      std::erase_if(steps, [&](const path_candidate_t& c) { return c.first >= now; });
      out.blocked = true;
    }
  } else {
    for (std::int32_t dir = 0; dir < 8; ++dir) {
      if (!free_step(dir)) continue;
      const h_rect_t<int> to = moved(area, dir);
      steps.push_back({0, manhattan(to, goal), chebyshev(to, goal), {to.left, to.top}, dir});
    }
  }
  ranked.insert(ranked.end(), steps.begin(), steps.end());
  // A lone candidate has nothing to be compared with, so the sight checks are skipped.
  if (ranked.size() >= 2) {
    const std::vector<const unit::unit_t*> watchers = path_watchers(unit);
    for (path_candidate_t& c : ranked) {
      const h_rect_t<int> at{c.at.x, c.at.y, c.at.x + unit.size, c.at.y + unit.size};
      for (const unit::unit_t* w : watchers)
        if (watcher_sees(*w, at)) ++c.watchers;
    }
  }
  // Staying is kept out of the shuffle and remains at the front, where the stable sort lets it win
  // ties.
  std::vector<path_candidate_t> directions(ranked.begin() + (may_stay ? 1 : 0), ranked.end());
  shuffle_steps(unit, directions);
  std::copy(directions.begin(), directions.end(), ranked.begin() + (may_stay ? 1 : 0));
  const bool party = party_flags(unit) != 0;
  // Party units put being unseen before the axis sum, others the reverse. At equal second, 0
  // watchers with first 5 beats 1 watcher with first 4 for a party unit and loses for any other.
  std::stable_sort(ranked.begin(), ranked.end(), [party](const path_candidate_t& a, const path_candidate_t& b) {
    if (a.second != b.second) return a.second < b.second;
    if (party) return a.watchers != b.watchers ? a.watchers < b.watchers : a.first < b.first;
    return a.first != b.first ? a.first < b.first : a.watchers < b.watchers;
  });
  forget_target_cell(unit);
  return take_first<path_candidate_t>(orders, unit, kind, false, ranked, &out.dir, nullptr);
}

bool path_step_from_unit(step_orders_t& orders, unit::unit_t& unit, std::int32_t target_room, std::int32_t kind,
                         horizontal_t<int> target, path_step_out_t& out)
{
  return path_step(orders, unit, false, target_room, kind, target, out);
}

// Gives 1 after a step, -1 when no neighbour could be entered, and 0 without AI memory or with
// ai_flag8 set; only the 0 leaves the generator untouched.
std::int32_t wander(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind)
{
  ai_t* ai = step_memory(unit);
  if (!ai || ai->ai_flag8) return 0;
  ai->mark = -1;
  std::vector<step_t> steps = neighbour_steps(unit);
  // A cell missing from the queue gets the queue's length as its place and so sorts first; cells
  // near the front sort last. With 40, 41 and 42 queued, the order is unlisted cells, 42, 41, 40.
  const auto place_in_history = [&](const step_t& s) {
    const auto found = std::find(ai->queue.begin(), ai->queue.end(), s.cell);
    return std::distance(ai->queue.begin(), found);
  };
  std::stable_sort(steps.begin(), steps.end(),
                   [&](const step_t& a, const step_t& b) { return place_in_history(a) > place_in_history(b); });
  return try_steps_flag(orders, unit, steps, kind) ? 1 : -1;
}

bool head_for_doorway(step_orders_t& orders, unit::unit_t& unit, std::int32_t room, blocked_steps_t* blocked)
{
  const stratum::implement_t* floor = floor_of(unit);
  ai_t* ai = step_memory(unit);
  if (!floor || !ai) return false;
  std::vector<std::int32_t> doorways;
  for (const stratum::grid_no cell : floor->room_doorways(room)) doorways.push_back(static_cast<std::int32_t>(cell));
  // The binary search needs this order, and it keeps the draws below independent of how the floor
  // lists its doorways.
  std::sort(doorways.begin(), doorways.end());
  if (doorways.empty()) return false;
  std::int32_t chosen = -1;
  // A doorway remembered from an earlier call is kept while it belongs to this room, so the unit
  // does not waver between exits.
  if (ai->mark != -1 && std::binary_search(doorways.begin(), doorways.end(), ai->mark)) {
    chosen = ai->mark;
  } else if (!ai->ai_queue.empty()) {
    // The visit history ranks a doorway by its place in the list of
    // doorways still to visit; one missing from it ranks last.
    shuffle_with(doorways, ai->rng0);
    const auto rank = [&](std::int32_t cell) {
      return std::distance(ai->ai_queue.begin(), std::find(ai->ai_queue.begin(), ai->ai_queue.end(), cell));
    };
    // The first of equal ranks is kept, so among doorways missing from the queue the shuffle
    // decides.
    chosen = *std::min_element(doorways.begin(), doorways.end(),
                               [&](std::int32_t a, std::int32_t b) { return rank(a) < rank(b); });
  } else {
    chosen = doorways[std::size_t(uniform_below(ai->rng0, std::int32_t(doorways.size()) - 1))];
  }
  const bool moved_or_stayed =
      approach_cell(orders, unit, 0, false, 1, grid_point_of(stratum::grid_no{chosen}), blocked);
  // Written after the approach, which resets the mark, and even when no step was possible, so the
  // next call aims at the same doorway.
  ai->mark = chosen;
  return moved_or_stayed;
}

bool escape_to_doorway(step_orders_t& orders, unit::unit_t& unit, std::int32_t room, const battle::unit_t& threat)
{
  const stratum::implement_t* floor = floor_of(unit);
  if (!floor) return false;
  const float_pair me = unit.area_center();
  const float_pair them = rect_center(unit_area(threat));
  std::int32_t chosen = -1;
  float best = 0.0f;
  for (const stratum::grid_no cell : floor->room_doorways(room)) {
    const float_pair at = rect_center(cell_rect(grid_point_of(cell)));
    const float mine = squared_distance(at, me);
    // Only doorways strictly nearer to the unit than to the threat count: squared distances of 9
    // against 16 pass, 16 against 16 do not. Among these the nearest wins, and of equals the first
    // listed.
    if (mine >= squared_distance(at, them)) continue;
    if (chosen == -1 || mine < best) {
      chosen = static_cast<std::int32_t>(cell);
      best = mine;
    }
  }
  // When the threat is at least as close to each doorway, the unit does not move and its earlier
  // mark stays.
  if (chosen == -1) return false;
  const bool moved_or_stayed = approach_cell(orders, unit, 0, false, 0, grid_point_of(stratum::grid_no{chosen}));
  if (ai_t* ai = step_memory(unit)) ai->mark = chosen;
  return moved_or_stayed;
}

boss_placement_t::boss_placement_t(const std::shared_ptr<unit::unit_t>& unit, horizontal_t<int> corner)
    : unit_(unit), corner_(corner)
{
}

// The guard does not keep the unit alive; if it is gone by now, there is nothing to put back.
boss_placement_t::~boss_placement_t()
{
  if (const std::shared_ptr<unit::unit_t> unit = unit_.lock()) unit->set_position(corner_);
}

// Looks for an entry of kind 3 with the unit's id in values[0] and its corner in values[3] and
// values[4]; -1 in values[3] rules an entry out. The first match is used, and without one an
// earlier guard stays in the slot.
void place_boss_at_reserve(std::unique_ptr<boss_placement_t>& slot, const std::shared_ptr<unit::unit_t>& unit)
{
  if (!unit || !(kind_flags(*unit) & 2)) return;
  const data::reserve_map_t& reserves = data::dung2_object().reserved;
  const auto [first, last] = reserves.equal_range(reserve_key_position);
  for (auto it = first; it != last; ++it) {
    const data::reserve_t<0>* entry = it->second.get();
    if (!entry || entry->kind != 3 || entry->values[0] != unit->id || entry->values[3] == -1) continue;
    // The earlier guard puts its unit back before this one remembers where
    // the unit stands, so that a second placement of the same unit still
    // returns it to where it stood.
    slot.reset();
    slot = std::make_unique<boss_placement_t>(unit, unit->cell);
    unit->set_position({entry->values[3], entry->values[4]});
    return;
  }
}

// Destroying the guard is what returns the unit to its corner; an empty slot changes nothing.
void release_boss_placement(std::unique_ptr<boss_placement_t>& slot) { slot.reset(); }

}  // namespace tobiro::battle::logic
