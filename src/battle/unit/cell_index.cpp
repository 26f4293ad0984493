/*
 * Finds floor objects by binary search over entries sorted by cell number. Adding an object or
 * calling touch only raises the generation; the next lookup renumbers and sorts the entries before
 * it searches. Lookups of several cells gather shared pointers and then drop duplicates, while the
 * yes-or-no queries either stop at the first match or test such a gathered list. Code that changes
 * an object's cell must call touch, or lookups keep using the old cell.
 */
#include "battle/unit/cell_index.h"

#include "battle/system/unit_seam.h"

namespace tobiro::battle::unit {

namespace {

// Unsigned order puts -1, the number of cells off the floor, after all others: 0, 5, -1.
bool cell_less(std::int32_t a, std::int32_t b) { return std::uint32_t(a) < std::uint32_t(b); }

// Right and bottom are exclusive: left 3, right 4, top 7, bottom 8 is the one cell (3, 7).
bool single_cell(const h_rect_t<int>& r) { return r.right - r.left == 1 && r.bottom - r.top == 1; }

}  // namespace

std::int32_t cell_of(horizontal_t<int> p) { return std::int32_t(grid_no_of(p)); }

// Cells off the floor are visited too, as -1, so the visitor must expect that number.
void for_each_rect_cell(const h_rect_t<int>& rect, const std::function<void(std::int32_t)>& visit)
{
  for (int z = rect.top; z < rect.bottom; ++z)
    for (int x = rect.left; x < rect.right; ++x) visit(cell_of({x, z}));
}

std::pair<std::vector<cell_index_t::entry_t>::const_iterator, std::vector<cell_index_t::entry_t>::const_iterator>
cell_index_equal_range(const std::vector<cell_index_t::entry_t>& sorted, std::int32_t cell)
{
  // For sorted cells 2, 5, 5, 9, looking up 5 gives first at index 1 and last at index 3. Looking
  // up 7 gives index 3 for both, an empty range.
  const auto first = std::partition_point(sorted.begin(), sorted.end(),
                                          [&](const cell_index_t::entry_t& e) { return cell_less(e.cell, cell); });
  const auto last =
      std::partition_point(first, sorted.end(), [&](const cell_index_t::entry_t& e) { return e.cell == cell; });
  return {first, last};
}

void cell_index_t::raise_generation()
{
  // 0 is skipped because built_generation_ starts there; an index not yet built would otherwise
  // look current.
  if (++generation_ == 0) generation_ = 1;
}

void cell_index_t::add(object_ptr object)
{
  // Read before the pointer is moved into the entry. The object must not be null, here or in later
  // refreshes.
  const std::int32_t cell = cell_of(object->cell);
  entries_.push_back({cell, std::move(object)});
  raise_generation();
}

void cell_index_t::touch() { raise_generation(); }

void cell_index_t::refresh()
{
  if (built_generation_ == generation_) return;
  built_generation_ = generation_;
  // A move changes only the object, so the numbers stored in the entries are renewed before
  // sorting. The stable sort keeps objects of one cell in their earlier order.
  for (entry_t& e : entries_) e.cell = cell_of(e.object->cell);
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const entry_t& a, const entry_t& b) { return cell_less(a.cell, b.cell); });
}

std::size_t cell_index_t::erase_id(std::int32_t id)
{
  // Removal keeps the order of the remaining entries, so the generation need not rise. If a sort
  // was already due, it still happens at the next lookup.
  const auto end =
      std::remove_if(entries_.begin(), entries_.end(), [&](const entry_t& e) { return e.object->id == id; });
  // Counted before the erase, which invalidates the iterator.
  const auto removed = std::size_t(entries_.end() - end);
  entries_.erase(end, entries_.end());
  return removed;
}

bool cell_index_t::any_at(std::int32_t cell, const object_predicate_t& accept)
{
  refresh();
  // Entries off the floor do sit in the list under -1, so without this test the search would find
  // them.
  if (cell == -1) return false;
  const auto [first, last] = cell_index_equal_range(entries_, cell);
  return std::any_of(first, last, [&](const entry_t& e) { return accept(*e.object); });
}

std::vector<object_ptr> cell_index_t::objects_at(std::int32_t cell)
{
  std::vector<object_ptr> out;
  // Duplicates stay and the order is that of the entries, unlike the results that pass through
  // distinct.
  collect_on_cells(std::span<const std::int32_t>(&cell, 1), out);
  return out;
}

void cell_index_t::collect_on_cells(std::span<const std::int32_t> cells, std::vector<object_ptr>& out)
{
  refresh();
  for (std::int32_t cell : cells) {
    if (cell == -1) continue;
    const auto [first, last] = cell_index_equal_range(entries_, cell);
    for (auto it = first; it != last; ++it) out.push_back(it->object);
  }
}

void cell_index_t::collect_in_rect(const h_rect_t<int>& rect, std::vector<object_ptr>& out)
{
  refresh();
  // Leaves before the reserve, where a negative width would turn into a huge unsigned size.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  out.reserve(out.size() + std::size_t(rect.right - rect.left) * std::size_t(rect.bottom - rect.top));
  for (int z = rect.top; z < rect.bottom; ++z)
    for (int x = rect.left; x < rect.right; ++x) {
      const std::int32_t cell = cell_of({x, z});
      if (cell == -1) continue;
      const auto [first, last] = cell_index_equal_range(entries_, cell);
      for (auto it = first; it != last; ++it) out.push_back(it->object);
    }
}

std::vector<object_ptr> cell_index_t::distinct(std::vector<object_ptr> objects) const
{
  // unique drops only equal neighbours, so equal pointers are first brought together. The result
  // is therefore in address order, which says nothing about position and can differ between runs.
  std::sort(objects.begin(), objects.end(), [](const object_ptr& a, const object_ptr& b) { return a.get() < b.get(); });
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  return objects;
}

std::vector<object_ptr> cell_index_t::objects_on_cells(std::span<const std::int32_t> cells)
{
  if (cells.size() == 1) return objects_at(cells[0]);
  std::vector<object_ptr> out;
  out.reserve(cells.size());
  collect_on_cells(cells, out);
  return distinct(std::move(out));
}

std::vector<object_ptr> cell_index_t::objects_in_rect(const h_rect_t<int>& rect)
{
  if (single_cell(rect)) return objects_at(cell_of({rect.left, rect.top}));
  std::vector<object_ptr> out;
  collect_in_rect(rect, out);
  return distinct(std::move(out));
}

std::vector<object_ptr> cell_index_t::objects_in_rect_where(const h_rect_t<int>& rect, const object_predicate_t& keep)
{
  std::vector<object_ptr> out = objects_in_rect(rect);
  // Filters after duplicates are gone, so keep is asked once per object.
  out.erase(keep_objects_if(out.begin(), out.end(), [&](const object_ptr& o) { return keep(*o); }), out.end());
  return out;
}

bool cell_index_t::any_in_rect_where(const h_rect_t<int>& rect, const object_predicate_t& accept)
{
  // Walks the cells without building a list and stops at the first accepted object. An empty
  // rectangle answers false.
  refresh();
  for (int z = rect.top; z < rect.bottom; ++z)
    for (int x = rect.left; x < rect.right; ++x)
      if (any_at(cell_of({x, z}), accept)) return true;
  return false;
}

bool cell_index_t::any_in_rect(const h_rect_t<int>& rect)
{
  return any_in_rect_where(rect, [](const object_t&) { return true; });
}

bool cell_index_t::any_in_rect_if(const h_rect_t<int>& rect, const object_predicate_t& accept)
{
  if (single_cell(rect)) return any_at(cell_of({rect.left, rect.top}), accept);
  // The gathered list shares ownership of the objects, and accept sees each one at most once.
  const std::vector<object_ptr> objects = objects_in_rect(rect);
  return std::any_of(objects.begin(), objects.end(), [&](const object_ptr& o) { return accept(*o); });
}

bool cell_index_t::any_on_cells_if(std::span<const std::int32_t> cells, const object_predicate_t& accept)
{
  if (cells.size() == 1) return any_at(cells[0], accept);
  const std::vector<object_ptr> objects = objects_on_cells(cells);
  return std::any_of(objects.begin(), objects.end(), [&](const object_ptr& o) { return accept(*o); });
}

bool cell_index_t::occupied(const h_rect_t<int>& rect) { return any_in_rect(rect); }

bool cell_index_t::occupied_where(const h_rect_t<int>& rect, const object_predicate_t& accept)
{
  return any_in_rect_where(rect, accept);
}

}  // namespace tobiro::battle::unit
