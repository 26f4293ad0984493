// Where the battle's current floor lets units warp to, and the player
// position the battle remembers. Stays empty: no floor record holds warp
// points, so a floor has none and nothing is remembered.
#pragma once

#include <vector>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {

class system_t;

class floor_warp_t {
 public:
  virtual ~floor_warp_t() = default;
  // The warp points of the system's current floor, in floor order.
  virtual std::vector<horizontal_t<int>> warp_points(const system_t& system) = 0;
  // A warp put the player back onto its own cell: the remembered player
  // position is forgotten.
  virtual void forget_player_position(system_t& system) = 0;
};

// No floor has warp points.
class null_floor_warp_t : public floor_warp_t {
 public:
  std::vector<horizontal_t<int>> warp_points(const system_t&) override { return {}; }
  void forget_player_position(system_t&) override {}
};
service_slot<floor_warp_t>& floor_warp();

}  // namespace tobiro::battle
