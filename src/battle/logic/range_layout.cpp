#include "battle/logic/range_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>

#include "dungeon/stratum.h"

namespace tobiro::battle::logic {

namespace {

// North, then clockwise: the same order numbers the facings.
constexpr cell_t steps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

bool fits(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Cells beyond the grid, or beyond 32 bits, read the floor's default tile.
const ROGUE::RogueTip& tile_at(const stratum::implement_t& floor, std::int64_t x, std::int64_t y)
{
  if (!fits(x) || !fits(y)) return floor.tile_at({-1, -1});
  return floor.tile_at({static_cast<int>(x), static_cast<int>(y)});
}

bool is_open(const stratum::implement_t& floor, std::int64_t x, std::int64_t y)
{
  return tile_at(floor, x, y).open != 0;
}

bool inside(const h_rect_t<int>& r, std::int64_t x, std::int64_t y)
{
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::uint64_t key_of(std::int64_t x, std::int64_t y)
{
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32) | static_cast<std::uint32_t>(x);
}

bool before(const cell_t& a, const cell_t& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

void sort_cells(cell_list_t& cells) { std::sort(cells.begin(), cells.end(), before); }

void sort_unique(cell_list_t& cells)
{
  sort_cells(cells);
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

// Nearest to the area's centre first; cells at equal distance by (y, x), so
// that every run orders them alike.
void sort_by_distance(cell_list_t& cells, const h_rect_t<int>& area)
{
  const double cx = area.left + (static_cast<double>(area.right) - 1 - area.left) / 2;
  const double cy = area.top + (static_cast<double>(area.bottom) - 1 - area.top) / 2;
  const auto distance = [&](const cell_t& c) {
    const double dx = c.x - cx, dy = c.y - cy;
    return dx * dx + dy * dy;
  };
  std::sort(cells.begin(), cells.end(), [&](const cell_t& a, const cell_t& b) {
    const double da = distance(a), db = distance(b);
    return da != db ? da < db : before(a, b);
  });
}

// Chebyshev distance from the cell to the nearest cell of the area.
std::int64_t distance_to_area(const cell_t& c, const h_rect_t<int>& area)
{
  const std::int64_t dx =
      std::max<std::int64_t>({std::int64_t{area.left} - c.x, 0, std::int64_t{c.x} - (area.right - 1)});
  const std::int64_t dy =
      std::max<std::int64_t>({std::int64_t{area.top} - c.y, 0, std::int64_t{c.y} - (area.bottom - 1)});
  return std::max(dx, dy);
}

// The listed cells joined to the area through listed cells, eight ways;
// `first_joins` takes the list's first cell in whatever its neighbours when
// it lies inside the area (a holding unit's own cell).
cell_list_t connected_to_area(const cell_list_t& cells, const h_rect_t<int>& area, bool first_joins)
{
  std::unordered_set<std::uint64_t> waiting;
  for (const cell_t& c : cells) waiting.insert(key_of(c.x, c.y));
  cell_list_t frontier;
  for (std::int64_t y = area.top; y < area.bottom; ++y)
    for (std::int64_t x = area.left; x < area.right; ++x)
      frontier.push_back({static_cast<int>(x), static_cast<int>(y)});
  cell_list_t result;
  if (first_joins && !cells.empty() && inside(area, cells.front().x, cells.front().y) &&
      waiting.erase(key_of(cells.front().x, cells.front().y)) != 0)
    result.push_back(cells.front());
  while (!frontier.empty()) {
    const cell_t p = frontier.back();
    frontier.pop_back();
    for (const cell_t& d : steps) {
      const std::int64_t x = std::int64_t{p.x} + d.x, y = std::int64_t{p.y} + d.y;
      if (!fits(x) || !fits(y) || waiting.erase(key_of(x, y)) == 0) continue;
      const cell_t q{static_cast<int>(x), static_cast<int>(y)};
      result.push_back(q);
      frontier.push_back(q);
    }
  }
  sort_unique(result);
  return result;
}

// A line of fire: walking outwards, a cell is reached when, in some
// direction, its neighbour is open and is the unit's own cell or has an open
// cell behind it (one the walk already reached, with bit 8). The walk stops
// at the first cell not reached.
void cut_line_of_fire(cell_list_t& cells, const stratum::implement_t& floor, std::uint32_t option,
                      const layout_unit_t& unit)
{
  sort_by_distance(cells, unit.area);
  const bool connected = option & range_connected;
  std::unordered_set<std::uint64_t> reached;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const cell_t c = cells[i];
    bool ok = false;
    for (const cell_t& d : steps) {
      const std::int64_t x1 = std::int64_t{c.x} + d.x, y1 = std::int64_t{c.y} + d.y;
      if (!is_open(floor, x1, y1)) continue;
      if (inside(unit.area, x1, y1) ||
          (is_open(floor, x1 + d.x, y1 + d.y) && (!connected || reached.count(key_of(x1, y1)) != 0))) {
        ok = true;
        break;
      }
    }
    if (!ok) {
      const bool kept = connected && unit.hold && i == 0 && inside(unit.area, c.x, c.y);
      cells.resize(kept ? 1 : i);
      return;
    }
    reached.insert(key_of(c.x, c.y));
  }
}

// The room of the area's bottom row: its first room tile from the left, 0
// when that row has none.
int room_under(const stratum::implement_t& floor, const h_rect_t<int>& area)
{
  if (area.bottom <= area.top) return 0;
  for (std::int64_t x = area.left; x < area.right; ++x) {
    const int room = tile_at(floor, x, std::int64_t{area.bottom} - 1).room;
    if (room >= 1) return room;
  }
  return 0;
}

}  // namespace

cell_list_t range_layout(const offset_list_t& offsets, const rangeinf_t* entry, const stratum::implement_t& floor,
                         const layout_unit_t& unit)
{
  cell_list_t cells;
  cells.reserve(offsets.size() + 1);
  for (const range_offset_t& o : offsets) {
    if (o.x == INT_MIN || o.y == INT_MIN) continue;
    const std::int64_t x = std::int64_t{o.x} + unit.area.left, y = std::int64_t{o.y} + unit.area.top;
    if (fits(x) && fits(y)) cells.push_back({static_cast<int>(x), static_cast<int>(y)});
  }
  if (unit.held_cell) {
    sort_cells(cells);
    const auto at = std::lower_bound(cells.begin(), cells.end(), *unit.held_cell, before);
    if (at == cells.end() || !(*at == *unit.held_cell)) cells.insert(at, *unit.held_cell);
  }
  if (!entry || !(entry->option & (range_open_only | range_line_of_fire))) return cells;
  const std::uint32_t option = entry->option;

  cell_list_t walls;
  if (option & range_touching_walls) {
    for (const cell_t& c : cells)
      if (distance_to_area(c, unit.area) <= 1 && tile_at(floor, c.x, c.y).kind == ROGUE::kind_solid) walls.push_back(c);
  }
  if (option & range_line_of_fire) {
    cut_line_of_fire(cells, floor, option, unit);
  } else {
    std::erase_if(cells, [&](const cell_t& c) { return !is_open(floor, c.x, c.y); });
  }
  if (!walls.empty()) {
    cells.insert(cells.end(), walls.begin(), walls.end());
    sort_unique(cells);
    sort_by_distance(cells, unit.area);
  }
  if (option & range_one_room) {
    if (const int room = room_under(floor, unit.area); room >= 1) {
      std::erase_if(cells, [&](const cell_t& c) { return tile_at(floor, c.x, c.y).room != room; });
    } else {
      cells = connected_to_area(cells, unit.area, false);
    }
  }
  if (option & range_connected) cells = connected_to_area(cells, unit.area, unit.hold);
  return cells;
}

}  // namespace tobiro::battle::logic
