// The controller's pointer on the floor: the cell under it, the unit it
// marks as the target, and the overlays it draws there (the marker, the
// aim lines, the oblique guide and the attack-range preview), with the
// developer overlay's lines about the cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/controller/cursor.h"
#include "dungeon/grid.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

class main_t;
class unit_t;

class targeting_t {
 public:
  struct rect_t {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const rect_t&) const = default;
  };

  struct attack_preview_t {
    double time = 0.0;
    std::int32_t facing = -1;
    std::shared_ptr<void> display;
  };

  using display_pair_t = std::pair<std::shared_ptr<void>, std::shared_ptr<void>>;

  explicit targeting_t(main_t& hub) : hub(hub) {}

  // The cursor on the floor and its three developer-overlay lines.
  void pick_floor(inputter::state_t& state, const unit_t* player);
  void fill_pointer_line(std::u16string& line) const;
  void fill_float_grid_line(std::u16string& line) const;
  void fill_int_grid_line(std::u16string& line) const;

  // The target rectangle as the grid code keeps it.
  h_rect_t<int> target_area() const;
  // The direction from the player to the unit the pointer marks; -1 when
  // the marker is free or marks nothing.
  std::int32_t marked_direction(const unit_t* player) const;
  void resolve_cursor_target();
  void update_marker();
  void update_aim_overlay();
  void refresh_aim_overlay();
  void update_attack_preview(bool hide);
  // The floor grid and the oblique guide while the diagonal key is held.
  void update_diagonal_guide();

  main_t& hub;
  std::unique_ptr<cursor_t> cursor = std::make_unique<cursor_t>();
  const cursor_t* cursor_view = cursor.get();
  bool target_valid = false;
  std::vector<std::shared_ptr<void>> markers;
  std::int32_t pointer_cell[2] = {0, 0};
  rect_t target_rect;
  bool target_on_self = false;
  bool marker_free = false;
  float last_pointer[2] = {-1.0f, -1.0f};
  std::unique_ptr<display_pair_t> aim_overlay;
  std::unique_ptr<display_pair_t> diagonal_guide;
  attack_preview_t attack_preview;
};

}  // namespace tobiro::battle
