// Whether an object of a record may be put at a position: open tiles, no
// unit in the way (a unit that may pass passable units ignores them), no
// floor object under a new floor object, and, with the room rule, neither
// a corridor cell touching a room nor a doorway of the room or a cell
// orthogonally next to one.
#pragma once

#include <cstdint>
#include <functional>

#include "dungeon/grid.h"

namespace tobiro::battle {
class object_t;
class placement_rule_t;
class system_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::logic {

inline constexpr std::int32_t placement_kind_unit = 1;

using lower_predicate_t = std::function<bool(const object_t&)>;

// `kind` is the record type: 1 a unit, 3 to 12 floor objects. With a
// predicate, only floor objects that satisfy it stand in the way. A size
// below 1 counts as one cell.
bool placement_free(const system_t& system, horizontal_t<int> position, std::int32_t record_id, std::int32_t size,
                    std::int32_t kind, bool room_rule, const lower_predicate_t* predicate = nullptr);

struct free_cell_t {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool found = false;
};
// A cell near the position where the unit's record may be placed, by the
// turn code's spiral search (200 offsets opened north, no preferred
// point); the position itself, not found, when the search has none.
free_cell_t find_free_cell_for_unit(horizontal_t<int> position, const unit_t& unit);

// The rule the system's placement searches use: the record's type as the
// kind, its size, the room rule off (their candidates keep away from
// doorways already).
placement_rule_t& rules_placement();

}  // namespace tobiro::battle::logic
