/*
 * Turns a skill, its user and a facing into aims, each a rectangle with the cells and units it
 * covers. The range first gives candidate cells, then the area id decides how they become aims.
 * The range stage can also leave a fixed aim rectangle and marks that the area stage reads, so the
 * two must run in that order. Cell lists used for binary search are sorted by row, then column.
 */
#include "battle/logic/target_search.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>

#include "battle/logic/grid_queries.h"
#include "battle/logic/range_offsets.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/unit_reach.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "dungeon/stratum.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

namespace {

// The first four are bits of a range entry's option word. Bit 1 is read only together with bit 8.
constexpr std::uint32_t option_include_all_sides = 1u << 1;
constexpr std::uint32_t option_aim_at_unit = 1u << 8;
constexpr std::uint32_t option_farthest = 1u << 13;
constexpr std::uint32_t option_straight_shot = 1u << 14;
constexpr std::uint32_t type_enemy = 1u << 8;

// Orders by row first, so (5, 0) comes before (0, 1). Every binary search here has to use the
// order its list was sorted by.
bool before(const cell_t& a, const cell_t& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

void sort_unique(cell_list_t& cells)
{
  std::sort(cells.begin(), cells.end(), before);
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

// The right and bottom edges are excluded: the rectangle of the single cell (3, 4) runs from (3,
// 4) to (4, 5).
bool inside(const h_rect_t<int>& r, cell_t c)
{
  return c.x >= r.left && c.x < r.right && c.y >= r.top && c.y < r.bottom;
}

h_rect_t<int> cell_rect(cell_t c) { return {c.x, c.y, c.x + 1, c.y + 1}; }

cell_list_t rect_cells(const h_rect_t<int>& r)
{
  cell_list_t out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back({x, y});
  return out;
}

struct point_t {
  double x = 0.0;
  double y = 0.0;
};

// A cell's own coordinates count as its centre, hence the -1. A unit on column 3 alone has centre
// 3, one on columns 3 and 4 has 3.5.
point_t centre_of(const h_rect_t<int>& r)
{
  return {r.left + (static_cast<double>(r.right) - 1 - r.left) / 2,
          r.top + (static_cast<double>(r.bottom) - 1 - r.top) / 2};
}

// Distances are only compared with each other, so the square is enough and no root is taken.
double distance2(point_t a, point_t b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

double distance2(cell_t c, point_t p) { return distance2(point_t{double(c.x), double(c.y)}, p); }

// The first cell of the list at the best distance from the point.
template <class Better>
const cell_t* pick_by_distance(const cell_list_t& cells, point_t p, Better better)
{
  const cell_t* best = nullptr;
  double best_d = 0.0;
  for (const cell_t& c : cells) {
    const double d = distance2(c, p);
    // A later cell must be strictly better, so ties go to the earliest one, which in a sorted list
    // is the lowest row, then the lowest column. An empty list gives null.
    if (!best || better(d, best_d)) best = &c, best_d = d;
  }
  return best;
}

const cell_t* nearest(const cell_list_t& cells, point_t p) { return pick_by_distance(cells, p, std::less<double>()); }
const cell_t* farthest(const cell_list_t& cells, point_t p)
{
  return pick_by_distance(cells, p, std::greater<double>());
}

// Every open cell of the floor, by (y, x).
cell_list_t open_cells(const stratum::implement_t& floor)
{
  cell_list_t out;
  for (int y = 0; y < static_cast<int>(floor.height()); ++y)
    for (int x = 0; x < static_cast<int>(floor.width()); ++x)
      if (floor.tile_at({x, y}).open) out.push_back({x, y});
  return out;
}

std::int32_t record_id_of(const object_t& object) { return object.record ? object.record->id : 0; }

// The passive-164 entries that name floor objects for the skill: the actor's
// own whose value is the skill, or, with the record's bit, the skill's own
// records whose value is 0; an entry counts when its third value is 1.
std::vector<std::int32_t> sphere_object_records(const unit::unit_t& actor, const info::skillinf_t& skill,
                                                std::uint8_t skill_bit)
{
  // Duplicates are kept: a record named by two entries appears twice.
  std::vector<std::int32_t> records;
  const auto take = [&](const info::passiveinf_t& r, std::int32_t value) {
    if (r.target1 == value && r.target3 == 1) records.push_back(r.target2);
  };
  if (skill_byte78(skill) & skill_bit) {
    data::passive_map_t own;
    data::add_passive_source(skill.skill_id, own, 1);
    const auto [from, to] = own.equal_range(info::passive_target_points);
    for (auto it = from; it != to; ++it) take(*it->second.first.record, 0);
  } else {
    actor.passive_query(info::passive_target_points, [&](const info::passiveinf_t& r) {
      take(r, skill.skill_id);
      return false;
    });
  }
  return records;
}

class search_t {
 public:
  // The aim rectangle starts as the actor's own area, so an aim made before anything else is
  // chosen lands on the actor.
  search_t(const info::skillinf_t& skill, const unit::unit_t& actor, const stratum::implement_t& floor, int facing,
           const search_flags_t& flags)
      : skill_(skill),
        actor_(actor),
        floor_(floor),
        system_(*actor.system),
        facing_(facing),
        flags_(flags),
        centre_(centre_of(actor.area())),
        aim_rect_(actor.area())
  {
  }

  // The variant and range id are set before the candidates are gathered because laying out a range
  // reads the variant, and the area stage reads both. The aims are moved out at the end, so an
  // object serves one run.
  target_list_t run(const search_query_t& explicit_query, const area_spec_t& area_spec)
  {
    search_query_t query = resolve_query(explicit_query);
    variant_ = query.full_range ? 0 : uses_line_variant(&skill_, static_cast<std::int32_t>(actor_.type_word()));
    range_id_ = query.range.id;
    candidates_ = candidate_cells(query, area_spec.id);
    std::int32_t area = area_spec.id;
    // The first matching passive entry replaces the caller's area id. If the result is still 0,
    // the units on the candidate cells are used.
    actor_.passive_query(info::passive_skill_area, [&](const info::passiveinf_t& r) {
      if (r.target1 != skill_.skill_id) return false;
      area = r.target2;
      return true;
    });
    if (area == 0) area = range_units_on_cells;
    aim_area(area, area_spec.seed);
    // This fallback covers the cells of the aim rectangle and lists no units.
    if (aims_.empty() && flags_.ensure_one_aim) add_fallback_aim(aim_rect_);
    return {std::move(aims_), pick_one_};
  }

 private:
  cells_query_t units_query() const { return {&actor_, flags_.all_units, &skill_, flags_.sight}; }
  unit_list_t units_on(const cell_list_t& cells, bool include) const
  {
    return units_on_cells(units_query(), cells, include);
  }

  void add_aim(const h_rect_t<int>& rect, cell_list_t cells, unit_list_t units)
  {
    aims_.push_back({rect, std::move(cells), std::move(units)});
  }
  void add_fallback_aim(const h_rect_t<int>& rect) { add_aim(rect, rect_cells(rect), {}); }

  // A range given by the caller wins outright. Otherwise the skill's record decides, and a record
  // that names the user's own attack returns before the range passive is looked at.
  search_query_t resolve_query(const search_query_t& explicit_query) const
  {
    if (explicit_query.range.id != 0) return explicit_query;
    search_query_t query{{}, explicit_query.full_range};
    if (skill_range_id(skill_) == range_own_attack) {
      query.range = attack_query(actor_);
      return query;
    }
    query.range = {skill_range_id(skill_), actor_.passive_86_entries(skill_)};
    // The passive replaces the range id and the full-range setting together, while the entries
    // gathered above stay in the query.
    actor_.passive_query(info::passive_skill_range, [&](const info::passiveinf_t& r) {
      if (r.target1 != skill_.skill_id) return false;
      query.range.id = r.target2;
      query.full_range = r.target3 != 0;
      return true;
    });
    return query;
  }

  cell_list_t registered_object_cells() const
  {
    cell_list_t out;
    for (const auto& [cell, lower] : system_.registry.lowers())
      if (lower) out.push_back({lower->cell.x, lower->cell.y});
    // Several objects may stand on one cell, and aim_around_objects runs a binary search on this
    // list.
    sort_unique(out);
    return out;
  }

  // The fixed ids list cells directly and leave the aim state alone. Only the default case, which
  // lays out a range entry, can fix the aim rectangle.
  cell_list_t candidate_cells(const search_query_t& query, std::int32_t area_id)
  {
    switch (query.range.id) {
      case range_every_open_cell:
        return open_cells(floor_);
      case range_open_but_own: {
        cell_list_t cells = open_cells(floor_);
        std::erase_if(cells, [&](const cell_t& c) { return inside(actor_.area(), c); });
        return cells;
      }
      case range_registered_objects:
        return registered_object_cells();
      case range_objects_and_player: {
        cell_list_t cells = registered_object_cells();
        if (const std::shared_ptr<battle::unit_t> player = system_.player_unit()) {
          // The player is represented by the top left cell of its area, whatever its size.
          const h_rect_t<int> a = unit_area(*player);
          cells.push_back({a.left, a.top});
        }
        sort_unique(cells);
        return cells;
      }
      case range_kept_cells:
        return recorded_formation_cells();
      case range_living_units: {
        cell_list_t cells;
        for (const auto& [id, unit] : system_.registry.units())
          if (unit && unit_alive(*unit) && !unit->has_passive(info::passive_darkness)) {
            // A larger unit also gives just its top left cell, not every cell it covers.
            const h_rect_t<int> a = unit_area(*unit);
            cells.push_back({a.left, a.top});
          }
        sort_unique(cells);
        return cells;
      }
      case range_sphere_centre:
        return sphere_centre();
      default:
        return laid_out_cells(query, area_id);
    }
  }

  // The cells of the party's recorded formation, by their grid numbers; a
  // number beyond the floor gives a cell at INT_MIN, which nothing holds.
  cell_list_t recorded_formation_cells() const
  {
    // On a floor 10 cells wide the number 23 becomes cell (3, 2). The bound is checked before
    // dividing, so a width of 0 never reaches the division.
    const std::uint64_t width = floor_.width(), cells = width * floor_.height();
    cell_list_t out;
    for (const auto& [id, place] : data::dungeon_section_get().pair_map)
      out.push_back(place.first < cells ? cell_t{int(place.first % width), int(place.first / width)}
                                        : cell_t{INT_MIN, INT_MIN});
    // The list is sorted but keeps duplicates, so two entries with the same number give the same
    // cell twice.
    std::sort(out.begin(), out.end(), before);
    return out;
  }

  // The centre of the points the skill's floor objects give: the mean of
  // their cell centres, in whole cells.
  cell_list_t sphere_centre() const
  {
    // Objects in columns 2 and 5 give (2.5 + 5.5) / 2 = 4, while columns 2 and 4 give 3.5, which
    // is cut to 3. An object whose record is named twice weighs twice.
    double sx = 0.0, sy = 0.0;
    std::size_t n = 0;
    for (const std::int32_t record : sphere_object_records(actor_, skill_, 0x08))
      for (const auto& [cell, lower] : system_.registry.lowers())
        if (lower && record_id_of(*lower) == record) {
          sx += lower->cell.x + 0.5;
          sy += lower->cell.y + 0.5;
          ++n;
        }
    if (n == 0) return {};
    const double x = std::trunc(sx / double(n)), y = std::trunc(sy / double(n));
    // Converting a double outside the integer range is undefined, so such a mean gives no cell.
    if (!(x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX)) return {};
    return {{static_cast<int>(x), static_cast<int>(y)}};
  }

  cell_list_t laid_out_cells(const search_query_t& query, std::int32_t area_id)
  {
    rangeinf_t* entry = find_range(query.range, actor_.size);
    if (!entry) return {};
    cell_list_t cells =
        range_layout(range_offsets_sorted(entry, variant_, facing_), entry, floor_, layout_unit_of(actor_, true));
    sort_unique(cells);
    const std::uint32_t option = entry->option;
    // The options exclude each other in this order: aiming at a unit beats the straight shot,
    // which beats the farthest cell. Walls cut the line of fire only when none of the three is
    // set.
    if (option & option_aim_at_unit) {
      if (!cells.empty()) aim_at_unit(cells, option & option_include_all_sides, area_id);
    } else if (option & option_straight_shot) {
      straight_shot(cells);
    } else if (option & option_farthest) {
      // Only the aim moves to the farthest cell; the candidates stay as they are. Without
      // candidates the aim is still fixed, on the actor's own area.
      if (const cell_t* c = farthest(cells, centre_)) aim_rect_ = cell_rect(*c);
      aim_fixed_ = true;
    } else {
      cut_line_of_fire(cells);
    }
    return cells;
  }

  // Needs a non-empty cell list, which the caller checks, because the nearest cell is dereferenced
  // without a test.
  void aim_at_unit(cell_list_t& cells, bool include, std::int32_t area_id)
  {
    aimed_at_unit_ = true;
    if (flags_.ensure_one_aim) aim_fixed_ = true;
    if (units_on(cells, include).empty()) {
      aim_rect_ = cell_rect(*nearest(cells, centre_));
      return;
    }
    // Kept in a member, so it is held until the search object is destroyed, through the area stage
    // as well.
    treatment_ = meddling_treatment_top();
    const unit_list_t units = units_on(cells, include);
    const battle::unit_t* target = nullptr;
    double best = 0.0;
    for (const auto& u : units) {
      const double d = distance2(centre_of(unit_area(*u)), centre_);
      // On equal distance the unit listed first stays the target.
      if (!target || d < best) target = u.get(), best = d;
    }
    const h_rect_t<int> area = unit_area(*target);
    aim_rect_ = area;
    // The nearest unit was chosen before this test. If the skill cannot target it, no other unit
    // is tried: the candidates are emptied and the aim stays fixed on that unit's whole area.
    if (include && !flags_.all_units &&
        !can_target_with_cells(actor_, *target, skill_side_type(skill_), flags_.sight, cells)) {
      cells.clear();
      aim_fixed_ = true;
      return;
    }
    // A one-cell actor aims at the first cell of the target on its facing line, at most 19 steps
    // away. From (2, 2) with step (1, 0), a target on columns 5 to 6 of row 2 is met at k = 3,
    // cell (5, 2). If the line misses, the aim remains the target's whole area.
    if (actor_.size == 1) {
      const horizontal_t<int> step = facing_step(facing_);
      for (int k = 0; k < 20; ++k) {
        const cell_t c{actor_.area().left + k * step.x, actor_.area().top + k * step.y};
        if (inside(area, c)) {
          aim_rect_ = cell_rect(c);
          break;
        }
      }
    } else {
      aim_rect_ = cell_rect(*nearest(rect_cells(area), centre_));
    }
    // The area for units near the aim reads its rectangle through fallback_rect, which would pick
    // a candidate cell again if the aim were not fixed.
    if (area_id == range_units_near_aim) aim_fixed_ = true;
  }

  // Everything from the first closed tile outward is dropped, even open cells farther on. With
  // cells at distances 1 to 4 and the third closed, 1 and 2 remain and the aim is on 2.
  void straight_shot(cell_list_t& cells)
  {
    straight_shot_ = true;
    std::stable_sort(cells.begin(), cells.end(),
                     [&](const cell_t& a, const cell_t& b) { return distance2(a, centre_) < distance2(b, centre_); });
    const auto closed =
        std::find_if(cells.begin(), cells.end(), [&](const cell_t& c) { return !floor_.tile_at(c).open; });
    cells.erase(closed, cells.end());
    if (!cells.empty()) aim_rect_ = cell_rect(cells.back());
    // Fixed even when no cell is left, so a shot blocked at once aims at the actor's own area.
    aim_fixed_ = true;
    // The distance order was needed only for the cut; later steps expect row and column order
    // again.
    sort_unique(cells);
  }

  // Walls, and cells behind a wall on the actor's row, column or diagonal,
  // are out of a line-bound attacker's reach, while no living unit is left
  // on the system's stack of flagged units.
  void cut_line_of_fire(cell_list_t& cells) const
  {
    // The stack is asked last, so only for a unit that the type and variant tests let through.
    if (!(actor_.type_word() & 0x102) || attack_variant(actor_) != 1 || system_.rewards.pop_until_living()) return;
    const cell_t from{actor_.area().left, actor_.area().top};
    std::erase_if(cells, [&](const cell_t& c) {
      if (floor_.tile_at(c).kind == ROGUE::kind_solid) return true;
      const std::int64_t dx = std::int64_t{c.x} - from.x, dy = std::int64_t{c.y} - from.y;
      // Cells off the eight straight lines are kept without looking at what lies between: an
      // offset of (3, 1) stays, while (3, 0) and (3, 3) are traced.
      if (dx != 0 && dy != 0 && std::llabs(dx) != std::llabs(dy)) return false;
      const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
      const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
      // Only the cells strictly between are walked; for an offset of (3, 3) these are steps 1 and
      // 2. The end cell was tested above.
      for (std::int64_t k = 1; k < n; ++k)
        if (floor_.tile_at({static_cast<int>(from.x + k * sx), static_cast<int>(from.y + k * sy)}).kind ==
            ROGUE::kind_solid)
          return true;
      return false;
    });
  }

  // A fixed aim replaces the candidates as the set of points the area is laid around.
  cell_list_t aim_points() const { return aim_fixed_ ? rect_cells(aim_rect_) : candidates_; }

  // With no fixed aim and no candidates this falls back to the aim rectangle, which is then still
  // the actor's own area.
  h_rect_t<int> fallback_rect() const
  {
    if (aim_fixed_) return aim_rect_;
    const cell_t* c = flags_.far ? farthest(candidates_, centre_) : nearest(candidates_, centre_);
    return c ? cell_rect(*c) : aim_rect_;
  }

  void aim_area(std::int32_t area, std::uint64_t seed)
  {
    switch (area) {
      case range_every_open_cell:
      case range_sphere_centre:
        return aim_whole(area);
      case range_around_objects:
        return aim_around_objects();
      case range_random_cell:
      case range_random_unit_cell:
        return aim_random_cell(area, seed);
      default:
        return aim_per_point(area);
    }
  }

  void aim_whole(std::int32_t area)
  {
    // Cells out of sight are dropped only when both flags are set. The reach is computed once and
    // shared by all the tests.
    if (flags_.attack_reach && flags_.sight) {
      const cell_list_t reach = attack_range_cells_facing(actor_, facing_);
      std::erase_if(candidates_, [&](const cell_t& c) { return !can_see_rect(actor_, cell_rect(c), true, reach); });
    }
    if (area == range_sphere_centre) {
      const std::vector<std::int32_t> records = sphere_object_records(actor_, skill_, 0x04);
      // Keeps only the candidates on which an object with one of the named records lies.
      std::erase_if(candidates_, [&](const cell_t& c) {
        for (const auto& [cell, lower] : system_.registry.lowers())
          if (lower && lower->cell == c &&
              std::find(records.begin(), records.end(), record_id_of(*lower)) != records.end())
            return false;
        return true;
      });
    }
    // One aim is added even if no cell is left, so the fallback in run does not apply to these
    // areas.
    add_aim(aim_rect_, candidates_, units_on(candidates_, false));
  }

  void aim_around_objects()
  {
    const cell_list_t objects = registered_object_cells();
    cell_list_t cells;
    // Each candidate holding an object adds the 3 by 3 block around it. Neighbouring blocks
    // overlap, hence the removal of duplicates.
    for (const cell_t& c : candidates_)
      if (std::binary_search(objects.begin(), objects.end(), c, before))
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) cells.push_back({c.x + dx, c.y + dy});
    sort_unique(cells);
    unit_list_t units = units_on(cells, true);
    // With this filter bit, units whose type word has bit 0 set are left out, though their cells
    // stay in the aim.
    if (skill_.target_filter & 0x02) std::erase_if(units, [](const auto& u) { return u->type_word() & 1; });
    add_aim(aim_rect_, std::move(cells), std::move(units));
  }

  void aim_random_cell(std::int32_t area, std::uint64_t seed)
  {
    cell_list_t cells = candidates_;
    // Duplicates are removed because a cell listed twice would be twice as likely to be drawn.
    sort_unique(cells);
    if (area == range_random_unit_cell && cells.size() >= 2) {
      const unit_list_t units = units_on(cells, false);
      // Units with the object flag count only when no other kind is present. One plain unit is
      // enough to keep all flagged ones out of the draw.
      const bool some_plain =
          std::any_of(units.begin(), units.end(), [](const auto& u) { return !has_object_flag(*u); });
      if (!units.empty()) {
        // Duplicates stay in this list, so a unit covering three candidate cells has three chances
        // in the draw.
        cell_list_t covered;
        for (const auto& u : units)
          if (!some_plain || !has_object_flag(*u)) cells_covered_by_unit(*u, cells, covered);
        cells = std::move(covered);
      }
    }
    // The generator is seeded anew from the argument, so the same seed and cells give the same
    // pick. With one cell or none nothing is drawn.
    if (cells.size() >= 2) {
      Xorshift::xorshift_t<64> g;
      g.set(seed);
      g.discard(4);
      const cell_t picked =
          cells[Xorshift::rng_below_32(Xorshift::draw64_t{g}, static_cast<std::uint32_t>(cells.size()))];
      cells = {picked};
    }
    if (!cells.empty()) aim_rect_ = cell_rect(cells.front());
    unit_list_t units = units_on(cells, false);
    add_aim(aim_rect_, std::move(cells), std::move(units));
  }

  void aim_per_point(std::int32_t area)
  {
    // Returned with the aims. The other area kinds build a single aim and leave it false.
    pick_one_ = true;
    const bool unit_area_id = area == range_units_on_cells || area == range_units_near_aim;
    // A range that already aimed at a unit or took a straight shot has settled its aim, so it
    // skips this path even for a confused actor.
    if (actor_.has_passive(info::passive_confused) && flags_.ensure_one_aim && flags_.all_units && !aimed_at_unit_ &&
        !straight_shot_)
      return aim_automatically(area, unit_area_id);
    if (area == range_units_near_aim) {
      const h_rect_t<int> near = fallback_rect();
      unit_list_t units = units_on(candidates_, false);
      std::erase_if(units, [&](const auto& u) { return !rects_overlap(unit_area(*u), near); });
      return aims_per_unit(std::move(units));
    }
    const offset_list_t extra = extra_area_offsets(area);
    // One aim per unit is enough only without extra offsets. With them the area has to be laid
    // around each point like any other.
    if (area == range_units_on_cells && extra.empty()) return aims_per_unit(units_on(candidates_, false));
    offset_list_t offsets = range_offsets_by_id(area, variant_, facing_);
    offsets.insert(offsets.end(), extra.begin(), extra.end());
    if (offsets.empty()) {
      if (flags_.ensure_one_aim) add_fallback_aim(fallback_rect());
      return;
    }
    // A unit must stand on the point itself only when no aim is being forced and the range is not
    // the one for units on cells.
    for (const cell_t& p : aim_points())
      aim_at_cell(p, offsets, !flags_.ensure_one_aim && range_id_ != range_units_on_cells);
  }

  // The cells an enemy's equipment adds around every aim point of a skill
  // that allows it (never for the units near the aim): the ranges of its
  // passive-59 entries whose filters match the weapon, protection and
  // accessory its record wears in the item list (none, for most enemies).
  offset_list_t extra_area_offsets(std::int32_t area) const
  {
    offset_list_t extra;
    // The cheap tests on the area, type word and skill bits come first, so the worn items are
    // looked up only for an actor whose passives can use them.
    if (area == range_units_near_aim || !(actor_.type_word() & type_enemy) ||
        !((skill_.flags84 & 0x80) || (skill_.flags80 & 0x40)) || !actor_.has_passive(info::passive_equipment_area))
      return extra;
    const std::array<std::int32_t, 3> worn = data::equipped_ids(data::item_section_get(data::game_data_store().items),
                                                                actor_.record ? actor_.record->id : 0);
    // Every matching entry adds its offsets. The range id is read from the entry's skill_id field.
    actor_.passive_query(info::passive_equipment_area, [&](const info::passiveinf_t& entry) {
      if (data::signed_filter_match3({entry.target1, entry.target2, entry.target3}, worn)) {
        const offset_list_t more = range_offsets_by_id(entry.skill_id, variant_, facing_);
        extra.insert(extra.end(), more.begin(), more.end());
      }
      return false;
    });
    return extra;
  }

  // The aim on a point with the area around it; with `on_point`, one of the
  // units hit must stand on the point itself.
  void aim_at_cell(cell_t p, const offset_list_t& offsets, bool on_point)
  {
    cell_list_t cells;
    for (const range_offset_t& o : offsets) {
      // This value marks an offset that stands for no cell.
      if (o.x == INT32_MIN || o.y == INT32_MIN) continue;
      // The sum is formed in 64 bits, so a cell past the integer range is dropped instead of
      // overflowing.
      const std::int64_t x = std::int64_t{p.x} + o.x, y = std::int64_t{p.y} + o.y;
      if (x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX)
        cells.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    // The held cell joins the area of every aim, wherever the point is.
    if (const layout_unit_t held = layout_unit_of(actor_, true); held.held_cell) cells.push_back(*held.held_cell);
    sort_unique(cells);
    unit_list_t units = units_on(cells, false);
    // A point that hits nobody gives no aim. If that holds for all points, run adds the fallback
    // when one aim is required.
    if (units.empty()) return;
    if (on_point && std::none_of(units.begin(), units.end(), [&](const auto& u) { return inside(unit_area(*u), p); }))
      return;
    add_aim(cell_rect(p), std::move(cells), std::move(units));
  }

  // Unlike aim_at_cell, this adds an aim for a point even if no unit is hit there.
  void aim_automatically(std::int32_t area, bool unit_area_id)
  {
    cell_list_t points = aim_points();
    const bool whole_floor = range_id_ == range_every_open_cell || range_id_ == range_open_but_own ||
                             range_id_ == range_registered_objects || range_id_ == range_around_objects ||
                             range_id_ == range_objects_and_player || range_id_ == range_living_units;
    // Ranges that are not spread over the floor are narrowed to the points in the actor's current
    // direction. If none lies that way, all points are kept.
    if (!whole_floor) {
      cell_list_t ahead;
      const point_t c = centre_of(actor_.area());
      for (const cell_t& p : points)
        if (dir_from_vector(float(p.x - c.x), float(p.y - c.y)) == actor_.dir) ahead.push_back(p);
      if (!ahead.empty()) points = std::move(ahead);
    }
    offset_list_t offsets = range_offsets_by_id(area, variant_, facing_);
    const offset_list_t extra = extra_area_offsets(area);
    // Without extra offsets each unit found on the points gets an aim over its own whole area.
    if (unit_area_id && extra.empty()) {
      for (const auto& u : units_on(points, false)) add_aim(unit_area(*u), rect_cells(unit_area(*u)), {u});
      return;
    }
    offsets.insert(offsets.end(), extra.begin(), extra.end());
    for (const cell_t& p : points) {
      cell_list_t cells;
      for (const range_offset_t& o : offsets) cells.push_back({p.x + o.x, p.y + o.y});
      sort_unique(cells);
      unit_list_t units = units_on(cells, false);
      add_aim(cell_rect(p), std::move(cells), std::move(units));
    }
  }

  // A unit for which hug_in holds is joined in one aim with the unit whose hug is set and whose
  // area contains its top left cell. The units left over get an aim each.
  void aims_per_unit(unit_list_t units)
  {
    if (units.empty()) {
      if (flags_.ensure_one_aim) add_fallback_aim(fallback_rect());
      return;
    }
    // The last unit is moved into the gap, so the order changes and references into the list no
    // longer name the same unit.
    const auto swap_remove = [&](const battle::unit_t* which) {
      const auto it = std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.get() == which; });
      *it = units.back();
      units.pop_back();
    };
    // Each pass joins at most one pair and then starts over, since removal disturbs the list being
    // walked. It ends when a pass finds no pair or fewer than two units remain.
    for (bool paired = units.size() >= 2; paired && units.size() >= 2;) {
      paired = false;
      for (const auto& held : units) {
        const unit::unit_t* u = full_unit(*held);
        if (!u || !unit::hug_in(*u)) continue;
        const cell_t corner{unit_area(*held).left, unit_area(*held).top};
        const auto holder = std::find_if(units.begin(), units.end(), [&](const auto& h) {
          const unit::unit_t* hu = full_unit(*h);
          return h != held && hu && !unit::hug_in(*hu) && hu->hug && inside(hu->area(), corner);
        });
        if (holder == units.end()) continue;
        // Copied before the removals, because both names refer to slots of the list that
        // swap_remove overwrites or drops.
        const std::shared_ptr<battle::unit_t> a = held, b = *holder;
        // The aim covers only the holder's area but lists both units.
        add_aim(unit_area(*b), rect_cells(unit_area(*b)), {a, b});
        swap_remove(a.get());
        swap_remove(b.get());
        paired = true;
        break;
      }
    }
    for (const auto& u : units) add_aim(unit_area(*u), rect_cells(unit_area(*u)), {u});
  }

  // The skill, actor and floor are borrowed, so they must outlive the search.
  const info::skillinf_t& skill_;
  const unit::unit_t& actor_;
  const stratum::implement_t& floor_;
  system_t& system_;
  int facing_;
  search_flags_t flags_;
  point_t centre_;
  h_rect_t<int> aim_rect_;
  // When set, aim_rect_ replaces the candidates as the place to aim at.
  bool aim_fixed_ = false;
  bool aimed_at_unit_ = false;
  bool straight_shot_ = false;
  bool pick_one_ = false;
  int variant_ = 0;
  std::int32_t range_id_ = 0;
  cell_list_t candidates_;
  std::shared_ptr<treatment_t> treatment_;
  std::vector<aim_t> aims_;
};

}  // namespace

// The list must be sorted by row, then column. Matches are appended, and what the output already
// holds is kept.
void cells_covered_by_unit(const battle::unit_t& unit, const cell_list_t& sorted, cell_list_t& out)
{
  for (const cell_t& c : rect_cells(unit_area(unit)))
    if (std::binary_search(sorted.begin(), sorted.end(), c, before)) out.push_back(c);
}

target_list_t search_target_list(const info::skillinf_t& skill, const search_query_t& query, const unit::unit_t& actor,
                                 int facing, const search_flags_t& flags, const area_spec_t& area)
{
  // Without a floor no range can be laid out, so the result is an aim on the actor's own cells
  // with no units, or nothing if no aim is required.
  const stratum::implement_t* floor = floor_of(actor);
  if (!floor) {
    target_list_t list;
    if (flags.ensure_one_aim) list.aims.push_back({actor.area(), rect_cells(actor.area()), {}});
    return list;
  }
  return search_t(skill, actor, *floor, facing, flags).run(query, area);
}

// Returns the aims alone; a caller that needs the pick-one mark has to use search_target_list.
std::vector<aim_t> search_skill_targets(const info::skillinf_t& skill, const search_query_t& query,
                                        const unit::unit_t& actor, int facing, const search_flags_t& flags,
                                        const area_spec_t& area)
{
  return search_target_list(skill, query, actor, facing, flags, area).aims;
}

}  // namespace tobiro::battle::logic
