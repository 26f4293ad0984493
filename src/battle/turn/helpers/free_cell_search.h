// The search for a free cell around a position along the square spiral of
// offsets, and the guard that puts a unit tried on other cells back where
// it stood.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "battle/logic/placement_rule.h"
#include "dungeon/grid.h"

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

using free_cell_result = logic::free_cell_t;

// What the searches hand unchanged to the placement test for every
// candidate.
struct placement_query {
  std::int32_t kind = logic::placement_kind_unit;
  std::int32_t record_id = 0;
  std::int32_t size = 1;
  std::int32_t room_rule = 0;
  const system_t* system = nullptr;
};
bool placement_free(const placement_query& query, horizontal_t<int> cell);

inline constexpr std::int32_t spiral_length = 200;
inline constexpr std::int32_t spiral_first_ring_end = 9;

// The first free candidate of the spiral from index 0 (the start itself);
// the start, not found, when none of them is free.
free_cell_result find_free_cell(horizontal_t<int> start, std::int32_t direction, const placement_query& query);
// From first_index on; with a preferred point, the free candidate of the
// first ring nearest to it (ties to the lower index) before the rest of
// the spiral from index 9.
free_cell_result find_free_cell_near(horizontal_t<int> start, std::int32_t direction, const placement_query& query,
                                     std::uint8_t first_index, std::optional<horizontal_t<int>> preferred);

// The same searches over a caller's test of a candidate.
using cell_test_t = std::function<bool(horizontal_t<int>)>;
free_cell_result find_free_cell(horizontal_t<int> start, std::int32_t direction, const cell_test_t& is_free);
free_cell_result find_free_cell_near(horizontal_t<int> start, std::int32_t direction, const cell_test_t& is_free,
                                     std::uint8_t first_index, std::optional<horizontal_t<int>> preferred);

// On release, a unit that still exists is put back with its area's
// top-left corner on the saved cell; nothing else of it (facing, cell
// indexes) is restored.
struct position_restore_guard {
  std::weak_ptr<unit::unit_t> unit;
  std::int32_t left = 0;
  std::int32_t top = 0;
};
struct position_restore_release {
  void operator()(position_restore_guard* guard) const;
};
using position_restore_ptr = std::unique_ptr<position_restore_guard, position_restore_release>;
position_restore_ptr guard_position(const std::shared_ptr<unit::unit_t>& unit);

}  // namespace tobiro::battle::turn
