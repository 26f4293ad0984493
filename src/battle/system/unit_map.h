// The battle's unit map: units by id, which also answers which units stand
// on a rectangle of cells without walking every unit. It counts its own
// changes so that its cell index knows when to take the units again; add,
// remove or replace units through the map's members, never by assigning
// through an iterator. Full units report their moves (unit_moved); other
// units are asked where they stand at every query.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {

class system_t;
class unit_t;
class unit_cell_index_t;

// A unit found on a rectangle with the footprint it had when it was found.
struct unit_area_t {
  unit_t* unit = nullptr;
  h_rect_t<int> area{};
};

class indexed_unit_map_t : public std::map<std::int32_t, std::shared_ptr<unit_t>> {
  using base_t = std::map<std::int32_t, std::shared_ptr<unit_t>>;

 public:
  indexed_unit_map_t();
  // The map of the battle whose units report their moves to it.
  explicit indexed_unit_map_t(const system_t* owner);
  // A copy belongs to no battle.
  indexed_unit_map_t(const indexed_unit_map_t& other);
  indexed_unit_map_t(indexed_unit_map_t&& other) noexcept;
  indexed_unit_map_t& operator=(const indexed_unit_map_t& other);
  indexed_unit_map_t& operator=(indexed_unit_map_t&& other) noexcept;
  ~indexed_unit_map_t();

  template <class... Args>
  decltype(auto) operator[](Args&&... args)
  {
    changed();
    return base_t::operator[](std::forward<Args>(args)...);
  }
  template <class... Args>
  decltype(auto) emplace(Args&&... args)
  {
    changed();
    return base_t::emplace(std::forward<Args>(args)...);
  }
  template <class... Args>
  decltype(auto) try_emplace(Args&&... args)
  {
    changed();
    return base_t::try_emplace(std::forward<Args>(args)...);
  }
  template <class... Args>
  decltype(auto) insert(Args&&... args)
  {
    changed();
    return base_t::insert(std::forward<Args>(args)...);
  }
  template <class... Args>
  decltype(auto) insert_or_assign(Args&&... args)
  {
    changed();
    return base_t::insert_or_assign(std::forward<Args>(args)...);
  }
  template <class... Args>
  decltype(auto) erase(Args&&... args)
  {
    changed();
    return base_t::erase(std::forward<Args>(args)...);
  }
  template <class... Args>
  decltype(auto) extract(Args&&... args)
  {
    changed();
    return base_t::extract(std::forward<Args>(args)...);
  }
  void clear()
  {
    changed();
    base_t::clear();
  }
  void swap(indexed_unit_map_t& other) noexcept;

  // A unit of this map that reports its moves stands somewhere else now.
  void unit_moved(const unit_t& unit);
  // Appends the units whose footprint overlaps the rectangle, other than
  // `except`, in the map's order: what a walk over the map would find.
  void units_in_rect(const h_rect_t<int>& rect, const unit_t* except, std::vector<std::shared_ptr<unit_t>>& out);
  // The same units with their footprints, held by the map and valid while
  // no unit is added, removed or moved; in no set order, and a unit on
  // several cells of the rectangle may come once for each.
  void unit_areas_in_rect(const h_rect_t<int>& rect, const unit_t* except, std::vector<unit_area_t>& out);
  // A unit of this map that reports its moves has another type word now.
  void unit_retyped() { ++retypings_; }
  // The map's own elements, in the map's order, whose unit may be of the
  // party's side (a type word with a low byte) when `party`, else of the
  // other side: a unit that reports its moves and type words is on one
  // list, any other unit on both. Valid while no unit is added, removed,
  // replaced or retyped.
  const std::vector<const std::shared_ptr<unit_t>*>& slots_of_side(bool party);

 private:
  void changed() { ++revision_; }
  unit_cell_index_t& current_cells();
  // Whether the unit's moves and type words come to this very map.
  bool reports_here(const unit_t& unit) const;

  const system_t* owner_ = nullptr;
  std::uint64_t revision_ = 0;
  std::unique_ptr<unit_cell_index_t> cells_;
  std::uint64_t retypings_ = 0;
  // Taken again whenever the revision or the retypings moved on since.
  std::vector<const std::shared_ptr<unit_t>*> party_slots_;
  std::vector<const std::shared_ptr<unit_t>*> other_slots_;
  std::uint64_t sides_revision_ = 0;
  std::uint64_t sides_retypings_ = 0;
  bool sides_taken_ = false;
};

}  // namespace tobiro::battle
