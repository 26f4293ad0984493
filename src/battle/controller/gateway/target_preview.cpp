#include "battle/controller/gateway/target_preview.h"

#include <algorithm>
#include <limits>

#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle {

namespace {

void sort_rows(logic::cell_list_t& cells)
{
  std::sort(cells.begin(), cells.end(), [](const logic::cell_t& a, const logic::cell_t& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

std::int64_t squared_distance(logic::cell_t a, logic::cell_t b)
{
  const std::int64_t dx = std::int64_t(a.x) - b.x;
  const std::int64_t dy = std::int64_t(a.y) - b.y;
  return dx * dx + dy * dy;
}

bool in_area(const h_rect_t<int>& area, logic::cell_t cell)
{
  return cell.x >= area.left && cell.x < area.right && cell.y >= area.top && cell.y < area.bottom;
}

// The entry's cell under one of its shown units nearest to the player.
std::optional<logic::cell_t> aim_cell(const logic::aim_t& aim, const preview_rules_t& rules)
{
  std::optional<logic::cell_t> best;
  std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
  for (const auto& unit : aim.units) {
    if (!unit || (rules.shown && !rules.shown(*unit))) continue;
    for (const logic::cell_t& cell : aim.cells) {
      if (!in_area(unit->footprint(), cell)) continue;
      const std::int64_t d = squared_distance(cell, rules.corner);
      if (d < best_distance) best_distance = d, best = cell;
    }
  }
  return best;
}

}  // namespace

hidden_units_t::~hidden_units_t()
{
  for (const entry_t& entry : entries_) entry.unit->set_position(entry.corner);
}

void hidden_units_t::hide(unit::unit_t& unit)
{
  const h_rect_t<int>& area = unit.area();
  entries_.push_back({&unit, {area.left, area.top}});
  unit.set_position(far_cell);
}

preview_cells_t preview_cells(const std::vector<logic::aim_t>& aims, const logic::cell_list_t& extra,
                              const preview_rules_t& rules)
{
  preview_cells_t out;
  logic::cell_list_t& targets = rules.aimed ? out.reach : out.marked;
  if (aims.size() == 1 && !aims.front().cells.empty()) {
    const logic::aim_t& aim = aims.front();
    const std::optional<logic::cell_t> aimed_at = rules.aimed ? aim_cell(aim, rules) : std::nullopt;
    for (const logic::cell_t& cell : aim.cells)
      if (!rules.open || rules.open(cell)) targets.push_back(cell);
    if (aimed_at) out.marked.push_back(*aimed_at);
    if (!rules.no_unit_cells)
      for (const auto& unit : aim.units) {
        if (!unit || logic::is_marked(*unit) || (rules.shown && !rules.shown(*unit))) continue;
        const h_rect_t<int> area = unit->footprint();
        for (int y = area.top; y < area.bottom; ++y)
          for (int x = area.left; x < area.right; ++x) out.units.push_back({x, y});
      }
  }
  targets.insert(targets.end(), extra.begin(), extra.end());
  sort_rows(out.marked);
  sort_rows(out.reach);
  sort_rows(out.units);
  std::erase_if(out.reach, [&](const logic::cell_t& cell) {
    return std::binary_search(out.marked.begin(), out.marked.end(), cell, [](const logic::cell_t& a,
                                                                             const logic::cell_t& b) {
      return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
  });
  return out;
}

}  // namespace tobiro::battle
