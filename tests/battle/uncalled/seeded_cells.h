// The target search's cells for one passive entry, drawn from a holder
// seeded afresh for the entry, so they never depend on earlier draws of
// the battle.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/logic/battle_rng.h"
#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::battle::turn {

// What the cell visitor asks of the rules' target search. Nothing in the
// game calls the visitor, so it lives beside its tests and nothing installs
// a search: no cells are proposed.
class seeded_cell_search_t {
 public:
  virtual ~seeded_cell_search_t() = default;
  virtual std::vector<horizontal_t<int>> seeded_cell_query(logic::battle_rng_t& holder, bool flag,
                                                           std::int32_t value) = 0;
};

class null_seeded_cell_search_t : public seeded_cell_search_t {
 public:
  std::vector<horizontal_t<int>> seeded_cell_query(logic::battle_rng_t&, bool, std::int32_t) override { return {}; }
};
service_slot<seeded_cell_search_t>& seeded_cell_search();

// The visitor of a walk over passive entries: an entry whose argument and
// first two ints pass the signed filters (0 any, +v equal, -v other than
// v) yields the search's cells for a holder seeded with its third int,
// appended to `cells`. True, ending the walk, when it yielded any.
bool collect_entry_cells(const std::array<std::int32_t, 3>& filter, std::int32_t value,
                         std::vector<horizontal_t<int>>& cells, const info::passiveinf_t& entry);

}  // namespace tobiro::battle::turn
