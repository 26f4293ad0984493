// A floor whose warp points a test lists, and that counts how often the
// remembered player position is forgotten.
#pragma once

#include <vector>

#include "battle/system/floor_warp.h"

namespace battle_kit {

class listed_warp_floor_t : public tobiro::battle::floor_warp_t {
 public:
  std::vector<tobiro::horizontal_t<int>> warp_points(const tobiro::battle::system_t&) override { return points; }
  void forget_player_position(tobiro::battle::system_t&) override { ++forgotten; }
  std::vector<tobiro::horizontal_t<int>> points;
  int forgotten = 0;
};

}  // namespace battle_kit
