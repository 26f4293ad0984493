// The floor objects by cell: entries sorted by cell number, sorted again
// only when the generation shows an insertion or a move. Cells outside the
// floor are -1; no lookup finds anything there, so objects off the floor
// never occupy a cell at its edge.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {
class object_t;
}

namespace tobiro::battle::unit {

using object_ptr = std::shared_ptr<object_t>;
using object_predicate_t = std::function<bool(const object_t&)>;

class cell_index_t {
 public:
  struct entry_t {
    std::int32_t cell = -1;
    object_ptr object;
  };

  void add(object_ptr object);
  // After an object moved.
  void touch();
  void refresh();
  std::size_t erase_id(std::int32_t id);

  std::vector<object_ptr> objects_at(std::int32_t cell);
  std::vector<object_ptr> objects_on_cells(std::span<const std::int32_t> cells);
  std::vector<object_ptr> objects_in_rect(const h_rect_t<int>& rect);
  std::vector<object_ptr> objects_in_rect_where(const h_rect_t<int>& rect, const object_predicate_t& keep);

  bool any_at(std::int32_t cell, const object_predicate_t& accept);
  bool any_in_rect(const h_rect_t<int>& rect);
  bool any_in_rect_where(const h_rect_t<int>& rect, const object_predicate_t& accept);
  bool any_in_rect_if(const h_rect_t<int>& rect, const object_predicate_t& accept);
  bool any_on_cells_if(std::span<const std::int32_t> cells, const object_predicate_t& accept);
  bool occupied(const h_rect_t<int>& rect);
  bool occupied_where(const h_rect_t<int>& rect, const object_predicate_t& accept);

  // Append every object on the cells, duplicates kept, in walk order.
  void collect_in_rect(const h_rect_t<int>& rect, std::vector<object_ptr>& out);
  void collect_on_cells(std::span<const std::int32_t> cells, std::vector<object_ptr>& out);

  const std::vector<entry_t>& entries() const { return entries_; }
  std::int32_t generation() const { return generation_; }
  void set_generation(std::int32_t g) { generation_ = g; }

 private:
  void raise_generation();
  std::vector<object_ptr> distinct(std::vector<object_ptr> objects) const;

  std::vector<entry_t> entries_;
  std::int32_t built_generation_ = 0;
  std::int32_t generation_ = 0;
};

// The cell number of a grid position; -1 outside the current floor.
std::int32_t cell_of(horizontal_t<int> p);
// The cells of the rectangle row by row, each left to right.
void for_each_rect_cell(const h_rect_t<int>& rect, const std::function<void(std::int32_t)>& visit);
// The entries of one cell in entries sorted by cell (compared unsigned).
std::pair<std::vector<cell_index_t::entry_t>::const_iterator, std::vector<cell_index_t::entry_t>::const_iterator>
cell_index_equal_range(const std::vector<cell_index_t::entry_t>& sorted, std::int32_t cell);

// Moves the objects the predicate accepts to the front, in their order,
// and answers the new end.
template <class It, class Accept>
It keep_objects_if(It first, It last, Accept&& accept)
{
  return std::remove_if(first, last, [&](const auto& object) { return !accept(object); });
}

}  // namespace tobiro::battle::unit
