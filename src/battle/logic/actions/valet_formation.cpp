/*
 * Works out where the valets should stand by moving the real units about and then putting them
 * back. plan_valet_formation() gathers the living valets, lifts those not tied in a hug, and lets
 * planner_t place them by restore(), line() or block(). Each placement takes effect at once, so
 * the free-cell test for the next valet already sees it. The results go into the plan, which
 * before_compute() fills and apply() reads for each target.
 */
#include "battle/logic/actions/valet_formation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/spiral.h"
#include "battle/logic/use_permission.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

namespace {

using point_t = horizontal_t<int>;

constexpr std::int32_t spiral_tries = 99;
constexpr std::int32_t ring_radius = 7;
// Eighth turns from the facing, where an earlier entry wins a tie. block() multiplies them by a
// sign: with facing 0 the second entry gives direction 6, and with the sign flipped wrap8(-6) = 2.
constexpr std::int32_t retry_turns[8] = {0, 6, 2, 5, 3, 7, 1, 4};
// Entry k is scored with line_bias[k], so both tables must keep the same order and length.
constexpr std::int32_t neighbour_turns[8] = {0, 7, 1, 6, 2, 5, 3, 4};
// The k-th neighbour's bias in line mode: (floor((k + 1) / 2) * 0.25 * sqrt(4.1))^2.
constexpr double line_bias[8] = {0.0, 0.25625, 0.25625, 1.025, 1.025, 2.30625, 2.30625, 4.1};
constexpr double angle_step = std::numbers::pi / 12.0;

// One valet during planning. dir and point keep where it stood while the unit itself is moved
// about. pending means lifted and still without a place; linked marks a valet in a hug, which is
// not lifted and so keeps its cell.
struct valet_t {
  std::shared_ptr<unit::unit_t> unit;
  std::int32_t dir = 0;
  point_t point{};
  bool pending = false;
  bool linked = false;
};

std::int32_t chebyshev(point_t a, point_t b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
std::int32_t manhattan(point_t a, point_t b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }
std::int32_t wrap8(std::int32_t d) { return ((d % 8) + 8) % 8; }
point_t plus(point_t p, point_t step, int times = 1) { return {p.x + step.x * times, p.y + step.y * times}; }

// The recorded formation keeps a valet's cell as its grid number.
point_t recorded_point(const data::dungeon_pair_t& entry)
{
  return grid_point_of(static_cast<stratum::grid_no>(static_cast<std::int32_t>(entry.first)));
}

// Into (-pi, pi].
double wrap_angle(double a)
{
  a = std::remainder(a, 2.0 * std::numbers::pi);
  return a <= -std::numbers::pi ? a + 2.0 * std::numbers::pi : a;
}

// The angle of the vector, 0 pointing north and growing clockwise.
double vector_angle(point_t v) { return std::atan2(double(v.y), double(v.x)) + std::numbers::pi / 2.0; }

// Working state of one planning: the player's point and facing, and the
// free-cell test over the floor and every unit of the battle.
class planner_t {
 public:
  planner_t(system_t& system, unit::unit_t& player) : system_(system), p_(player.cell), d_(wrap8(player.dir)) {}

  bool free(point_t c) const
  {
    const h_rect_t<int> cell{c.x, c.y, c.x + 1, c.y + 1};
    if (!rect_all_open(system_.floor(), cell)) return false;
    for (const auto& [id, other] : system_.registry.units())
      if (other && rects_overlap(other->footprint(), cell)) return false;
    return true;
  }

  static void place(valet_t& v, point_t c, std::int32_t dir)
  {
    v.unit->set_position(c);
    v.unit->dir = dir;
    v.pending = false;
  }

  // Clears the valet's old cell for free(), so that another valet, or the same one, can be placed
  // there.
  static void lift(valet_t& v)
  {
    v.unit->set_position(no_position);
    v.pending = true;
  }

  // The first free cell of the spiral around the centre.
  bool spiral_place(valet_t& v, point_t centre, std::int32_t dir, std::int32_t place_dir) const
  {
    for (std::int32_t k = 1; k <= spiral_tries; ++k) {
      const point_t c = spiral_cell(centre, k, dir);
      if (free(c)) {
        place(v, c, place_dir);
        return true;
      }
    }
    return false;
  }

  // The free cell on the nearest ring around the centre that lies closest
  // to the goal.
  bool ring_place(valet_t& v, point_t centre, point_t goal) const
  {
    // Ring r holds the 8r cells at distance exactly r, so ring 1 has 8 cells and ring 7 has 56.
    // The centre itself is not tried.
    for (std::int32_t r = 1; r <= ring_radius; ++r) {
      std::optional<point_t> best;
      std::int32_t best_distance = INT_MAX;
      for (int y = centre.y - r; y <= centre.y + r; ++y)
        for (int x = centre.x - r; x <= centre.x + r; ++x) {
          const point_t c{x, y};
          if (chebyshev(c, centre) != r || !free(c)) continue;
          if (const std::int32_t m = manhattan(c, goal); m < best_distance) {
            best_distance = m;
            best = c;
          }
        }
      if (best) {
        place(v, *best, d_);
        return true;
      }
    }
    return false;
  }

  // Lifts all unlinked valets before placing one, so that two valets can swap cells. The passes go
  // from the strictest claim to the loosest: the recorded cell, a spiral around it, then a spiral
  // around the player for those still unplaced. Merging them would let a displaced valet take a
  // cell recorded for another.
  void restore(std::vector<valet_t>& valets) const
  {
    const std::map<std::int32_t, data::dungeon_pair_t>& recorded = data::dungeon_section_get().pair_map;
    for (valet_t& v : valets)
      if (!v.linked) lift(v);
    const auto entry = [&](const valet_t& v) { return recorded.find(v.unit->second_id); };
    for (valet_t& v : valets)
      if (const auto it = entry(v); v.pending && it != recorded.end()) {
        const point_t c = recorded_point(it->second);
        if (free(c)) place(v, c, it->second.second);
      }
    for (valet_t& v : valets)
      if (const auto it = entry(v); v.pending && it != recorded.end())
        spiral_place(v, recorded_point(it->second), wrap8(it->second.second), it->second.second);
    for (valet_t& v : valets)
      if (v.pending) spiral_place(v, p_, d_, d_);
  }

  // Gives the cells without repeats, in the order the target search yields them. Effect kind 55
  // searches with an altered copy, so the caller's record stays unchanged.
  std::vector<point_t> shape_cells(unit::unit_t& player, const info::skillinf_t& record) const
  {
    info::skillinf_t shape = record;
    if (shape.effect_kind == 55) {
      shape.reserved16 = range_every_open_cell;
      shape.linked_id = param_int(record, 0);
    }
    std::vector<point_t> cells;
    for (const aim_t& aim : collect_skill_targets(shape, player, d_))
      for (const point_t c : aim.cells)
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    return cells;
  }

  // Orders by distance, then by the angle off the facing, then left before right. With facing 0,
  // the offsets (-1, -2) and (1, -2) are both 2 away and about 26.6 degrees off, which rounds to
  // step 2 for each, so the last test puts the left one first.
  bool line_before(point_t a, point_t b) const
  {
    const std::int32_t da = chebyshev(a, p_);
    const std::int32_t db = chebyshev(b, p_);
    if (da != db) return da < db;
    const double facing = d_ * std::numbers::pi / 4.0;
    const double angle_a = vector_angle({a.x - p_.x, a.y - p_.y});
    const double angle_b = vector_angle({b.x - p_.x, b.y - p_.y});
    const double qa = std::nearbyint(std::abs(wrap_angle(angle_a - facing)) / angle_step);
    const double qb = std::nearbyint(std::abs(wrap_angle(angle_b - facing)) / angle_step);
    if (qa != qb) return qa < qb;
    return wrap_angle(angle_a - angle_b) < 0.0;
  }

  // The player's left to its right.
  bool block_before(point_t a, point_t b) const
  {
    switch (d_) {
      case 0:
        return a.x < b.x;
      case 1:
        return a.x != b.x ? a.x < b.x : a.y < b.y;
      case 2:
        return a.y < b.y;
      case 3:
        return a.y != b.y ? a.y < b.y : a.x > b.x;
      case 4:
        return a.x > b.x;
      case 5:
        return a.x != b.x ? a.x > b.x : a.y > b.y;
      case 6:
        return a.y > b.y;
      default:
        return a.y != b.y ? a.y > b.y : a.x < b.x;
    }
  }

  // Builds a chain in which each valet goes next to the anchor, at first the player and then the
  // last valet placed. The score is the distance from the line through the player along its
  // facing, plus the turn's bias. Around the player with facing 0 and the cell ahead taken,
  // ahead-left scores 1 + 0.25625 and beats the side cell's 1 + 1.025 and the cell behind at 0 +
  // 4.1.
  void line(std::vector<valet_t>& valets) const
  {
    point_t anchor = p_;
    const point_t s = facing_step(d_);
    const double norm = std::sqrt(double(s.x * s.x + s.y * s.y));
    for (valet_t& v : valets) {
      if (!v.pending) {
        // A linked valet keeps its cell, but the chain goes on from it when it touches the anchor.
        if (chebyshev(v.unit->cell, anchor) <= 1) anchor = v.unit->cell;
        continue;
      }
      double best = INFINITY;
      point_t found{};
      for (int k = 0; k < 8; ++k) {
        const point_t c = plus(anchor, facing_step(wrap8(d_ + neighbour_turns[k])));
        if (!free(c)) continue;
        const double off_line = std::abs(double((c.y - p_.y) * s.x - (c.x - p_.x) * s.y)) / norm + line_bias[k];
        if (off_line < best) {
          best = off_line;
          found = c;
        }
      }
      if (best != INFINITY) {
        place(v, found, d_);
        anchor = found;
      }
    }
  }

  // cells[i] belongs to valets[i], so both need the same length, which the caller ensures by
  // trimming. The cells are reordered in place, and the caller's final spiral uses this new order.
  void block(std::vector<valet_t>& valets, std::vector<point_t>& cells) const
  {
    const auto behind_first = [&](point_t c) {
      // Zero straight behind the player, then growing clockwise: with facing 0, direction 4 gives
      // 0, 5 gives 1 and 3 gives 7. The stable sort keeps left to right within a direction.
      return wrap8(dir_from_vector(float(c.x - p_.x), float(c.y - p_.y)) - d_ - 4);
    };
    std::stable_sort(cells.begin(), cells.end(),
                     [&](point_t a, point_t b) { return behind_first(a) < behind_first(b); });
    // Blocked valets wait until the others have their own cells, so that they do not take a free
    // cell meant for a later valet.
    std::vector<std::size_t> retry;
    for (std::size_t i = 0; i < valets.size(); ++i) {
      // A linked valet still uses up its index, so the cell paired with it is not handed on.
      if (!valets[i].pending) continue;
      if (free(cells[i]))
        place(valets[i], cells[i], d_);
      else
        retry.push_back(i);
    }
    // Successive valets try the neighbours of their cell on alternating sides.
    std::int32_t sign = 1;
    for (const std::size_t i : retry) {
      if (!valets[i].pending) continue;
      std::int32_t best = INT_MAX;
      point_t found{};
      for (const std::int32_t t : retry_turns) {
        const point_t c = plus(cells[i], facing_step(wrap8(sign * t + d_)));
        if (const std::int32_t distance = chebyshev(c, p_); free(c) && distance < best) {
          best = distance;
          found = c;
        }
      }
      if (best != INT_MAX) {
        place(valets[i], found, d_);
        sign = -sign;
      }
    }
    if (retry.empty()) return;
    point_t previous = p_;
    for (std::size_t i = 0; i < valets.size(); ++i) {
      valet_t& v = valets[i];
      // Stops at the first success: near the previous valet towards the player, near its own cell
      // towards the player, then near the player towards its own cell.
      if (v.pending) ring_place(v, previous, p_) || ring_place(v, cells[i], p_) || ring_place(v, p_, cells[i]);
      previous = v.pending ? cells[i] : v.unit->cell;
    }
  }

  std::int32_t d() const { return d_; }

 private:
  system_t& system_;
  point_t p_;
  std::int32_t d_;
};

}  // namespace

bool plan_valet_formation(formation_plan_t& plan, unit::unit_t& player, const info::skillinf_t& record)
{
  plan.clear();
  if (!player.system) return false;
  system_t& system = *player.system;
  planner_t planner(system, player);

  std::vector<valet_t> valets;
  for (const auto& [id, unit] : system.registry.units()) {
    auto valet = std::dynamic_pointer_cast<unit::unit_t>(unit);
    if (!valet || (party_flags(*valet) & 2u) == 0 || valet->hp() < 1.0) continue;
    const bool linked = valet->hug != nullptr || !valet->hug_partner.expired();
    valets.push_back({valet, valet->dir, valet->cell, false, linked});
  }

  if (param_int(record, 0) == formation_restore_id) {
    planner.restore(valets);
  } else {
    // An empty shape returns before anything has been moved or recorded.
    std::vector<point_t> cells = planner.shape_cells(player, record);
    if (cells.empty()) return false;
    std::stable_sort(valets.begin(), valets.end(), [](const valet_t& a, const valet_t& b) {
      return precedes(order_key(*a.unit), order_key(*b.unit));
    });
    // The snapshot is taken before the trimming below, so it also covers valets that get no cell.
    const bool first_regrouping = data::dungeon_section_get().pair_map.empty();
    std::map<std::int32_t, data::dungeon_pair_t> snapshot;
    if (first_regrouping)
      for (const valet_t& v : valets)
        snapshot.emplace(v.unit->second_id,
                         data::dungeon_pair_t{static_cast<std::uint32_t>(grid_no_of(v.point)), v.dir});

    const bool line_mode = param_int(record, 1) != 0;
    if (line_mode)
      std::stable_sort(cells.begin(), cells.end(), [&](point_t a, point_t b) { return planner.line_before(a, b); });
    else
      std::stable_sort(cells.begin(), cells.end(), [&](point_t a, point_t b) { return planner.block_before(a, b); });
    // Trimming after the sort keeps the front of the order. With 9 cells and 5 valets, 5 cells
    // remain; with 3 cells and 5 valets, the last two valets drop out, stay where they are and get
    // no plan entry.
    if (cells.size() > valets.size()) cells.resize(valets.size());
    if (valets.size() > cells.size()) valets.resize(cells.size());
    for (valet_t& v : valets)
      if (!v.linked) planner_t::lift(v);

    if (line_mode)
      planner.line(valets);
    else
      planner.block(valets, cells);
    // Last resort for valets that line() or block() could not place; one that fails here too gets
    // no plan entry.
    for (std::size_t i = 0; i < valets.size(); ++i)
      if (valets[i].pending) planner.spiral_place(valets[i], cells[i], planner.d(), planner.d());

    if (first_regrouping && !snapshot.empty()) data::dungeon_section_for_change().pair_map = std::move(snapshot);
  }

  // Reads each result from the unit, then puts the unit back. A return added between the lifting
  // and this loop would leave valets off the floor.
  for (valet_t& v : valets) {
    if (!v.pending) plan[v.unit->id] = {v.unit->dir, v.unit->cell.x, v.unit->cell.y};
    v.unit->set_position(v.point);
    v.unit->dir = v.dir;
  }
  return true;
}

bool repos_valet_t::before_compute(targets_t&)
{
  plan.clear();
  if (!system) return false;
  const auto player = std::dynamic_pointer_cast<unit::unit_t>(system->player_unit());
  return player && plan_valet_formation(plan, *player, *record);
}

bool repos_valet_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  const auto it = plan.find(unit.id);
  // A target without a planned place keeps its position, and its subject is left untouched.
  if (it == plan.end()) return true;
  unit.dir = it->second.dir;
  unit.set_position({it->second.x, it->second.y});
  subject.direction = unit.dir;
  subject.area_end = unit.area();
  subject.state = 2;
  return true;
}

// Stamps the current turn on the battle's valets, including those below 1 HP that the planning
// passed over.
void repos_valet_t::after_compute(targets_t&, std::int32_t)
{
  if (!system) return;
  const auto turn = static_cast<std::int32_t>(system->turns.block().e4);
  for (const auto& [id, unit] : system->registry.units())
    if (auto* valet = dynamic_cast<unit::unit_t*>(unit.get()); valet && (party_flags(*valet) & 2u) != 0)
      battle_memory(*valet).counter = turn;
  data::dungeon_section_for_change().pair_flag = true;
}

}  // namespace tobiro::battle::logic
