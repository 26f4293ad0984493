// The HP panels: the player's at the top left and one per valet under the
// DP panel, each with a face, a level, an HP bar and the HP numbers.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/hud/counter_roll.h"
#include "battle/hud/widgets_drawer.h"

namespace tobiro {
struct imageinf_t;
namespace widget {
class image_box_t;
class image_text_t;
class solid_box_t;
class solid_gauge_t;
}  // namespace widget
}  // namespace tobiro

namespace tobiro::Interface {

struct hp_layout_t {
  std::int32_t background_image;
  std::int32_t level_style;
  std::int32_t label_image;
  D3DXVECTOR2 level_position;
  D3DXVECTOR2 label_position;
  std::int32_t max_style;
  std::int32_t current_style;
  D3DXVECTOR2 numbers;  // current HP ends here, maximum HP starts here
  D3DXVECTOR2 bar_top_left;
  D3DXVECTOR2 bar_bottom_right;
  std::uint32_t normal_colour;
  std::uint32_t low_colour;
};

class base_hp_drawer_t : public movable_widgets_drawer_t, public has_update_loss_t {
 public:
  base_hp_drawer_t(const std::shared_ptr<base_hp_drawer_t>& self, core::core_t& core, const hp_layout_t& layout,
                   const D3DXVECTOR2& position, std::int32_t face_key, std::int32_t level, bool show, double hp,
                   double max_hp, bool face_zero_shown);
  ~base_hp_drawer_t() override;

  // True when the shown HP or the maximum changed; the widgets follow.
  bool set_hp(double hp, double max_hp, bool immediate);
  void set_level(std::int32_t level);
  void update_loss() override;
  void advance(const inputter::state_t& state) override;
  // Rebuilds every widget from the held values.
  void refresh();

  const hp_layout_t* layout;
  std::int32_t face_key;
  std::int32_t level;
  counter_roll_t hp;
  std::int32_t max_hp = 1;

  std::shared_ptr<widget::image_box_t> background;
  std::shared_ptr<draw::has_children_t> face_group;
  std::shared_ptr<widget::image_box_t> face;
  std::shared_ptr<widget::image_box_t> level_label;
  std::shared_ptr<widget::image_text_t> level_text;
  std::shared_ptr<widget::solid_box_t> frame;
  std::shared_ptr<widget::solid_gauge_t> gauge;
  std::shared_ptr<widget::image_text_t> max_text;
  std::shared_ptr<widget::image_text_t> current_text;

 protected:
  void build_face();
  void build_level();
  void show_rolled_hp();

 private:
  bool face_zero_shown_;
  std::shared_ptr<imageinf_t> face_record_;
};

class pc_drawer_t : public base_hp_drawer_t {
 public:
  static constexpr float kRestX = 0.0f;
  static constexpr float kRestY = 10.0f;
  pc_drawer_t(const std::shared_ptr<pc_drawer_t>& self, core::core_t& core, std::int32_t race_id, std::int32_t level,
              bool show, double hp, double max_hp);

  void set_face(std::int32_t race_id);
};

class vl_drawer_t : public base_hp_drawer_t {
 public:
  vl_drawer_t(const std::shared_ptr<vl_drawer_t>& self, core::core_t& core, std::int32_t unit_id, std::int32_t level,
              bool show, double hp, double max_hp);

  // Takes the slot's row, 52 + 26 x slot; a panel never placed first
  // jumps to the left of its row unless the move is immediate.
  void relocate(std::int32_t slot, bool immediate);

  std::int32_t unit_id;
  bool placed = true;
  std::uint32_t order_key = 0xFFFFFFFFu;
  bool order_flag = false;
};

}  // namespace tobiro::Interface
