/*
 * Files the entry numbers of tracked units in every grid cell their footprint covers, so that a
 * small query reads a few cells in place of the whole map. rebuild() adds the entries in map order
 * and then sorts tracked_, which moved() needs for its binary search. Entries that cannot be filed
 * sit in loose_ and join each lookup made by cell. What gather() leaves in found_ is only a set of
 * candidates; the collecting methods still test each one's area.
 */
#include "battle/system/unit_cell_index.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "battle/system/unit_seam.h"

namespace tobiro::battle {

namespace {

// Footprints of more cells than this are tested one by one.
constexpr std::int64_t most_filed_cells = 64;
// Queries over more cells than this test every unit.
constexpr std::int64_t most_looked_up_cells = 256;

std::int64_t cell_count(const h_rect_t<int>& r)
{
  // Without this test a rectangle inverted on both axes would give a positive product of two
  // negative sides.
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  return (std::int64_t(r.right) - r.left) * (std::int64_t(r.bottom) - r.top);
}

// The grid never holds more cells than this; units beyond it are tested
// one by one.
constexpr std::int64_t most_grid_cells = 256 * 256;
// Room the grid leaves around what it must hold, so that units walking out
// of it rarely make it grow.
constexpr int grid_margin = 8;

bool contains(const h_rect_t<int>& outer, const h_rect_t<int>& inner)
{
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

bool overlap(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  // Right and bottom edges are exclusive, so a rectangle ending at 5 does not overlap one starting
  // at 5. An empty rectangle strictly inside another does pass: 5 to 5 lies within 3 to 7.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

using tracked_unit_t = std::pair<const unit_t*, std::uint32_t>;

bool by_unit_then_entry(const tracked_unit_t& a, const tracked_unit_t& b)
{
  // std::less gives a total order even for pointers to unrelated objects, which the built-in <
  // does not promise.
  if (a.first != b.first) return std::less<const unit_t*>()(a.first, b.first);
  return a.second < b.second;
}

}  // namespace

void unit_cell_index_t::clear()
{
  entries_.clear();
  tracked_.clear();
  loose_.clear();
  // The grid and its cells are reset together, since cover() reads empty cells_ as having no grid
  // yet.
  grid_ = {};
  cells_.clear();
}

bool unit_cell_index_t::cover(const h_rect_t<int>& area)
{
  if (contains(grid_, area)) return true;
  // With no grid yet the area alone sets the bounds; the zero rectangle in grid_ would otherwise
  // stretch them to the origin. A first area of {10, 10, 11, 11} gives the grid {2, 2, 19, 19}, 17
  // by 17 cells.
  const bool empty = cells_.empty();
  const std::int64_t left = std::int64_t(empty ? area.left : std::min(grid_.left, area.left)) - grid_margin;
  const std::int64_t top = std::int64_t(empty ? area.top : std::min(grid_.top, area.top)) - grid_margin;
  const std::int64_t right = std::int64_t(empty ? area.right : std::max(grid_.right, area.right)) + grid_margin;
  const std::int64_t bottom = std::int64_t(empty ? area.bottom : std::max(grid_.bottom, area.bottom)) + grid_margin;
  constexpr std::int64_t lowest = std::numeric_limits<int>::min();
  constexpr std::int64_t highest = std::numeric_limits<int>::max();
  // Refusing comes before anything is changed, so the present grid and its filed entries stay
  // usable.
  if (left < lowest || top < lowest || right > highest || bottom > highest ||
      (right - left) * (bottom - top) > most_grid_cells)
    return false;
  const h_rect_t<int> old = grid_;
  std::vector<std::vector<std::uint32_t>> old_cells = std::move(cells_);
  grid_ = {int(left), int(top), int(right), int(bottom)};
  cells_.assign(std::size_t(cell_count(grid_)), {});
  // A wider grid changes the row length, so each list must move to its new index. When {2, 2, 19,
  // 19} grows to {-6, -6, 28, 27}, cell (2, 2) goes from index 0 to 8 * 34 + 8 = 280.
  for (int y = old.top; y < old.bottom; ++y)
    for (int x = old.left; x < old.right; ++x)
      cell(x, y) = std::move(
          old_cells[std::size_t(y - old.top) * std::size_t(old.right - old.left) + std::size_t(x - old.left)]);
  return true;
}

// Does no bounds check: the coordinates must lie inside grid_, which callers ensure through
// cover() or by clipping.
std::vector<std::uint32_t>& unit_cell_index_t::cell(int x, int y)
{
  return cells_[std::size_t(y - grid_.top) * std::size_t(grid_.right - grid_.left) + std::size_t(x - grid_.left)];
}

void unit_cell_index_t::add(const std::shared_ptr<unit_t>& slot, bool tracked)
{
  // Entry numbers follow the map's order because rebuild() adds in that order; sorting by number
  // therefore restores it.
  const auto entry = std::uint32_t(entries_.size());
  entries_.push_back({&slot, slot->footprint(), tracked, false});
  if (tracked) tracked_.emplace_back(slot.get(), entry);
  file(entry);
}

void unit_cell_index_t::sort_tracked() { std::sort(tracked_.begin(), tracked_.end(), by_unit_then_entry); }

void unit_cell_index_t::file(std::uint32_t entry)
{
  entry_t& e = entries_[entry];
  const std::int64_t count = cell_count(e.area);
  // cover() comes last because it may grow the grid, which is worth doing only for a tracked unit
  // of 1 to 64 cells. An untracked unit could walk off its cells unnoticed, so it is never filed.
  e.filed = e.tracked && count > 0 && count <= most_filed_cells && cover(e.area);
  if (!e.filed) {
    // Inserting at the sorted place keeps loose_ ascending, as the next binary search requires.
    loose_.insert(std::lower_bound(loose_.begin(), loose_.end(), entry), entry);
    return;
  }
  for (int y = e.area.top; y < e.area.bottom; ++y)
    for (int x = e.area.left; x < e.area.right; ++x) cell(x, y).push_back(entry);
}

// Relies on the area and the filed flag still being those that file() used.
void unit_cell_index_t::unfile(std::uint32_t entry)
{
  const entry_t& e = entries_[entry];
  if (!e.filed) {
    std::erase(loose_, entry);
    return;
  }
  for (int y = e.area.top; y < e.area.bottom; ++y)
    for (int x = e.area.left; x < e.area.right; ++x) std::erase(cell(x, y), entry);
}

void unit_cell_index_t::moved(const unit_t& unit)
{
  // The map holds the same units as when the index took them, so the
  // unit's entries are the ones filed under it then.
  const auto first = std::lower_bound(tracked_.begin(), tracked_.end(), tracked_unit_t(&unit, 0), by_unit_then_entry);
  for (auto it = first; it != tracked_.end() && it->first == &unit; ++it) {
    const std::uint32_t i = it->second;
    entry_t& e = entries_[i];
    const h_rect_t<int> now = unit.footprint();
    if (now == e.area) continue;
    // The old area must be in place while unfiling, or the entry would stay behind in the cells
    // the unit left.
    unfile(i);
    e.area = now;
    file(i);
  }
}

h_rect_t<int> unit_cell_index_t::area_of(const entry_t& entry) const
{
  return entry.tracked ? entry.area : (*entry.slot)->footprint();
}

void unit_cell_index_t::gather(const h_rect_t<int>& rect, bool in_map_order)
{
  found_.clear();
  const std::int64_t count = cell_count(rect);
  // An empty rectangle covers no cell yet can still overlap a footprint around it, so every entry
  // becomes a candidate. The numbers are already ascending and unique here, whichever order was
  // asked.
  if (count == 0 || count > most_looked_up_cells) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) found_.push_back(i);
    return;
  }
  // Clipping keeps cell() within bounds; a rectangle wholly off the grid makes the loops run zero
  // times.
  const h_rect_t<int> on_grid{std::max(rect.left, grid_.left), std::max(rect.top, grid_.top),
                              std::min(rect.right, grid_.right), std::min(rect.bottom, grid_.bottom)};
  // Cells hold one or two units: element by element beats a copy call.
  for (int y = on_grid.top; y < on_grid.bottom; ++y)
    for (int x = on_grid.left; x < on_grid.right; ++x)
      for (const std::uint32_t i : cell(x, y)) found_.push_back(i);
  for (const std::uint32_t i : loose_) found_.push_back(i);
  if (!in_map_order) return;
  // A unit with four of its cells in the rectangle was pushed four times; unique() drops only
  // neighbouring repeats, hence the sort first.
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

void unit_cell_index_t::collect(const h_rect_t<int>& rect, const unit_t* except,
                                std::vector<std::shared_ptr<unit_t>>& out)
{
  gather(rect, true);
  // At most every unit found: one allocation however many stand there.
  out.reserve(out.size() + found_.size());
  for (const std::uint32_t i : found_) {
    const entry_t& e = entries_[i];
    // Loose entries and those of an oversized query may stand anywhere, so the overlap is tested
    // for each candidate.
    if (e.slot->get() == except || !overlap(area_of(e), rect)) continue;
    out.push_back(*e.slot);
  }
}

}  // namespace tobiro::battle
