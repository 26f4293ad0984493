/*
 * Picks one area for a use by narrowing a list of aimable areas, then sorts the units found in it.
 * An aimed unit is tried first through overlap and direction, and only if that yields nothing does
 * distance decide, after a computer-controlled user's list has been filtered. Distances and
 * directions run between rectangle centres, and the result holds its own copies of the chosen
 * area's contents.
 */
#include "battle/logic/engine/target_choice.h"

#include <algorithm>
#include <optional>

#include "battle/logic/grid_queries.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint8_t record_no_target = 0x02;

// Left squared because callers only compare it: centres 3 and 4 cells apart give 25.
float squared_distance(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  const float_pair ca = rect_center(a);
  const float_pair cb = rect_center(b);
  const float dx = ca.x - cb.x;
  const float dy = ca.y - cb.y;
  return dx * dx + dy * dy;
}

int direction_between(const h_rect_t<int>& from, const h_rect_t<int>& to)
{
  const float_pair a = rect_center(from);
  const float_pair b = rect_center(to);
  return dir_from_vector(b.x - a.x, b.y - a.y);
}

bool living_target(const battle::unit_t& unit)
{
  const auto* u = dynamic_cast<const unit::unit_t*>(&unit);
  return u && u->hp() >= 1.0 && !counts_as_no_target(unit);
}

bool holds_living_target(const aim_t& area)
{
  return std::any_of(area.units.begin(), area.units.end(), [](const auto& u) { return u && living_target(*u); });
}

target_choice_t taken(const aim_t& area) { return {area.rect, area.cells, area.units}; }

// Among the areas over the aimed unit, else those in its direction, the
// one with the most units; the earliest on ties.
std::optional<target_choice_t> around_aimed(const std::vector<aim_t>& areas, const h_rect_t<int>& user_area,
                                            const battle::unit_t& aimed)
{
  const h_rect_t<int> aimed_area = aimed.footprint();
  std::vector<const aim_t*> collected;
  for (const aim_t& a : areas)
    if (!a.units.empty() && rects_overlap(a.rect, aimed_area)) collected.push_back(&a);
  if (collected.empty()) {
    const int wanted = direction_between(user_area, aimed_area);
    // A negative direction counts as none, so nothing is collected and the caller falls back to
    // distance. Unlike the overlap pass, this one also accepts areas without units.
    if (wanted >= 0)
      for (const aim_t& a : areas)
        if (direction_between(user_area, a.rect) == wanted) collected.push_back(&a);
  }
  const aim_t* best = nullptr;
  for (const aim_t* a : collected)
    if (!best || a->units.size() > best->units.size()) best = a;
  if (!best) return std::nullopt;
  return taken(*best);
}

}  // namespace

bool counts_as_no_target(const battle::unit_t& unit)
{
  // A unit without a current record is not marked, so it stays a valid target.
  return unit.current_record && (unit.current_record->flags70 & record_no_target);
}

target_choice_t choose_target_area(const std::vector<aim_t>& areas, const h_rect_t<int>& user_area,
                                   const battle::unit_t* aimed, bool computer_controlled)
{
  if (areas.empty()) return {user_area, {}, {}};
  if (areas.size() == 1 && areas.front().units.empty()) return {areas.front().rect, areas.front().cells, {}};
  if (aimed)
    if (std::optional<target_choice_t> chosen = around_aimed(areas, user_area, *aimed)) return std::move(*chosen);
  std::vector<const aim_t*> candidates;
  for (const aim_t& a : areas) candidates.push_back(&a);
  if (computer_controlled) {
    const auto living = std::count_if(areas.begin(), areas.end(), holds_living_target);
    // Filters only when some but not all areas qualify. With none qualifying the list would become
    // empty, and front() below needs at least one candidate.
    if (living > 0 && living < static_cast<std::ptrdiff_t>(areas.size()))
      std::erase_if(candidates, [](const aim_t* a) { return !holds_living_target(*a); });
  }
  const aim_t* nearest = candidates.front();
  float best = squared_distance(nearest->rect, user_area);
  for (const aim_t* a : candidates) {
    const float d = squared_distance(a->rect, user_area);
    if (d < best) {
      best = d;
      nearest = a;
    }
  }
  return taken(*nearest);
}

void order_targets(unit_list_t& units, const h_rect_t<int>& user_area, bool reversed)
{
  // Units at equal distance keep their incoming order, but the reversal below flips them too: tied
  // A, B come out as B, A. Entries must not be null.
  std::stable_sort(units.begin(), units.end(), [&](const auto& a, const auto& b) {
    return squared_distance(a->footprint(), user_area) < squared_distance(b->footprint(), user_area);
  });
  if (reversed) std::reverse(units.begin(), units.end());
}

}  // namespace tobiro::battle::logic
