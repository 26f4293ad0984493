// Which units stand on which cells, for the unit map. Units that report
// their moves are filed under every cell of their footprint in a grid
// around them; the others, and footprints too odd to file (empty, very
// large or very far ones), are tested one by one at every query. A query
// answers exactly what a walk over the map would: the same units, in the
// map's order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {

class unit_t;

class unit_cell_index_t {
 public:
  using unit_map_t = std::map<std::int32_t, std::shared_ptr<unit_t>>;

  // Takes every unit of the map again; `tracked(unit)` tells whether the
  // unit reports each move of its footprint to this index.
  template <class Tracked>
  void rebuild(const unit_map_t& units, Tracked&& tracked)
  {
    clear();
    for (const auto& slot : units)
      if (slot.second) add(slot.second, tracked(*slot.second));
    sort_tracked();
  }
  void moved(const unit_t& unit);
  void collect(const h_rect_t<int>& rect, const unit_t* except, std::vector<std::shared_ptr<unit_t>>& out);
  // The same units with their footprints, as {unit, area} elements: in no
  // set order, a unit possibly more than once.
  template <class Areas>
  void collect_areas(const h_rect_t<int>& rect, const unit_t* except, Areas& out)
  {
    gather(rect, false);
    out.reserve(out.size() + found_.size());
    for (const std::uint32_t i : found_) {
      const entry_t& e = entries_[i];
      if (e.slot->get() == except) continue;
      const h_rect_t<int> area = area_of(e);
      if (area.left < rect.right && rect.left < area.right && area.top < rect.bottom && rect.top < area.bottom)
        out.push_back({e.slot->get(), area});
    }
  }

  // The map revision the index was taken at.
  std::uint64_t revision = 0;
  bool built = false;

 private:
  struct entry_t {
    // The map's own element, which lives as long as the map is unchanged.
    const std::shared_ptr<unit_t>* slot = nullptr;
    h_rect_t<int> area{};
    bool tracked = false;
    bool filed = false;
  };

  void clear();
  // Leaves in `found_` the entries that may overlap the rectangle; in the
  // map's order and each once when asked, else an entry once for each of
  // its cells the rectangle holds.
  void gather(const h_rect_t<int>& rect, bool in_map_order);
  void add(const std::shared_ptr<unit_t>& slot, bool tracked);
  void sort_tracked();
  void file(std::uint32_t entry);
  void unfile(std::uint32_t entry);
  // Makes the grid hold the area; false when it would grow too large.
  bool cover(const h_rect_t<int>& area);
  std::vector<std::uint32_t>& cell(int x, int y);
  h_rect_t<int> area_of(const entry_t& entry) const;

  std::vector<entry_t> entries_;
  // The tracked entries by unit, then in the map's order: where a move
  // finds the unit's entries without looking at every other one.
  std::vector<std::pair<const unit_t*, std::uint32_t>> tracked_;
  std::vector<std::uint32_t> loose_;
  // The filed entries of each cell of `grid_`, row by row.
  h_rect_t<int> grid_{};
  std::vector<std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> found_;
};

}  // namespace tobiro::battle
