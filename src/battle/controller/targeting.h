// The controller's pointer on the floor: the cell under it, the unit it
// marks as the target, and the overlays it draws there (the marker, the
// aim lines, the oblique guide and the attack-range preview), with the
// developer overlay's lines about the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/controller/controller_parts.h"
#include "battle/controller/cursor.h"
#include "dungeon/grid.h"
#include "runtime/inputter.h"

namespace tobiro::battle {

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

  targeting_t(system_t& system, input_phase_t& phase, input_reader_t& reader, field_commands_t& commands)
      : system(system), phase(phase), reader(reader), commands(commands)
  {
  }

  // The cursor on the floor and its three developer-overlay lines, which
  // the overlay shows while this part lives.
  void pick_floor(inputter::state_t& state, const unit_t* player);
  void supply_debug_lines();
  void withdraw_debug_lines() { debug_suppliers_.clear(); }
  void fill_pointer_line(std::u16string& line) const;
  void fill_float_grid_line(std::u16string& line) const;
  void fill_int_grid_line(std::u16string& line) const;
  cursor_t& cursor() const { return *cursor_; }

  // The target rectangle as the grid code keeps it.
  h_rect_t<int> target_area() const;
  // The pointer marks a unit within reach, or the player herself.
  bool target_valid() const { return target_valid_; }
  bool target_on_self() const { return target_on_self_; }
  const rect_t& target_rect() const { return target_rect_; }
  // The latest marker update found no unit in a direction from the player.
  bool marker_free() const { return marker_free_; }
  bool has_markers() const { return !markers_.empty(); }
  // The direction from the player to the unit the pointer marks; -1 when
  // the marker is free or marks nothing.
  std::int32_t marked_direction(const unit_t* player) const;
  void resolve_cursor_target();
  // The cursor target is resolved again at the next chance.
  void force_target_resolution();
  // The cursor cell the target was last resolved for.
  const std::array<std::int32_t, 2>& pointer_cell() const { return pointer_cell_; }
  // The player's turn opens: the next resolution looks at the cursor's
  // cell afresh.
  void command_phase_opens();
  // The player was turned toward the pointer where it stands now.
  void note_pointer_turn();
  void update_marker();
  void update_aim_overlay();
  void refresh_aim_overlay();
  void update_attack_preview(bool hide);
  // The floor grid and the oblique guide while the diagonal key is held.
  void update_diagonal_guide();
  // The cursor and every display on the floor go.
  void clear_displays();

 private:
  system_t& system;
  input_phase_t& phase;
  input_reader_t& reader;
  field_commands_t& commands;

  std::vector<std::shared_ptr<void>> debug_suppliers_;
  std::unique_ptr<cursor_t> cursor_ = std::make_unique<cursor_t>();
  // The overlay lines read the cursor through this view.
  const cursor_t* cursor_view_ = cursor_.get();
  bool target_valid_ = false;
  std::vector<std::shared_ptr<void>> markers_;
  std::array<std::int32_t, 2> pointer_cell_{};
  rect_t target_rect_;
  bool target_on_self_ = false;
  bool marker_free_ = false;
  float last_pointer_[2] = {-1.0f, -1.0f};
  std::unique_ptr<display_pair_t> aim_overlay_;
  std::unique_ptr<display_pair_t> diagonal_guide_;
  attack_preview_t attack_preview_;
};

}  // namespace tobiro::battle
