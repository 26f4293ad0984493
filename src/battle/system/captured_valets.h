// Where a valet captured during a battle comes onto the field, and which
// party passives are active. The turn procedures bring a captured race
// onto the field near the cell they are given and keep the party's passive
// list; until they are installed a captured valet joins the roster only and
// the party has no passives to announce.
#pragma once

#include <cstdint>
#include <vector>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::battle {

class system_t;

class captured_valets_t {
 public:
  virtual ~captured_valets_t() = default;
  // The new valet of the race is to appear at the cell.
  virtual void place(system_t& /*system*/, std::int32_t /*race*/, horizontal_t<int> /*cell*/) {}
  // The passive records active for the whole party, after the party's
  // members and items were counted again.
  virtual std::vector<const info::passiveinf_t*> party_passives(system_t& /*system*/) { return {}; }
};
service_slot<captured_valets_t>& captured_valets();

}  // namespace tobiro::battle
