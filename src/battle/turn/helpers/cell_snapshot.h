// The cell of every unit of the battle, taken before rules run, so that the
// units they moved can be found afterwards. Rules that place or push a unit
// outside a normal step also register it (logic::moved_units), and the
// comparison folds the register in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

struct cell_snapshot_t {
  struct entry_t {
    std::weak_ptr<unit::unit_t> unit;
    // Read while `unit` has not expired, so that a comparison locks only
    // the units that moved.
    const unit::unit_t* live = nullptr;
    std::int32_t cell = -1;
    // The top-left corner `cell` numbers.
    horizontal_t<int> corner{};
  };
  // The unit map as it stood when the entries were taken: its removal
  // generation and its size.
  std::int32_t generation = 0;
  std::size_t unit_count = 0;
  // The floor's size the cells are numbered by.
  std::uint32_t floor_width = 0;
  std::uint32_t floor_height = 0;
  // The count of unit placings when the entries' corners were last read.
  std::uint64_t placings = 0;
  bool taken = false;
  std::vector<entry_t> entries;
};

struct moved_unit_t {
  std::weak_ptr<unit::unit_t> unit;
  std::int32_t old_cell = -1;
};

struct unit_moves_t {
  // By unit id, so that the moves come out in the same order every run.
  std::map<std::int32_t, moved_unit_t> units;
  // A rule registered a move.
  bool changed = false;
};

// The grid number of the unit's cell, -1 off the floor.
std::int32_t unit_cell(const unit::unit_t& unit);

cell_snapshot_t snapshot_unit_cells(const system_t& system);
// Empties the register and takes the cells again when the unit map changed.
void refresh_snapshot(cell_snapshot_t& snapshot, const system_t& system);
// The units whose cell differs from the snapshot, and the registered ones;
// the snapshot takes the present cells and the register is emptied.
unit_moves_t moved_units(cell_snapshot_t& snapshot);

}  // namespace tobiro::battle::turn
