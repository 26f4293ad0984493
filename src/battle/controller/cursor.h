// Where the mouse pointer stands on the battle floor: its screen position,
// the floor point under it, that point's grid cell, and the offset and
// direction of that point from the player unit.
#pragma once

#include <cstdint>
#include <limits>

namespace tobiro::battle {

struct cursor_t {
  static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  static constexpr std::int32_t no_cell = std::numeric_limits<std::int32_t>::min();

  float screen_x = nan;
  float screen_y = nan;
  float hit_x = nan;
  float hit_y = nan;
  float hit_z = nan;
  float grid_x = nan;
  float grid_y = nan;
  std::int32_t cell_x = no_cell;
  std::int32_t cell_y = no_cell;
  float player_center_x = nan;
  float player_center_y = nan;
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  std::int32_t offset_cells_x = 0;
  std::int32_t offset_cells_y = 0;
  float angle = nan;
  std::int32_t direction = -1;
  float prev_screen_x = 0.0f;
  float prev_screen_y = 0.0f;
  bool inside = false;
  bool on_screen = false;
};

}  // namespace tobiro::battle
