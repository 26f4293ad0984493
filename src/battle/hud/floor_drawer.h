// The number of the current dungeon floor at the top right, under the TP
// panel.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/hud/widgets_drawer.h"

namespace tobiro::widget {
class image_box_t;
class image_text_t;
}  // namespace tobiro::widget

namespace tobiro::Interface {

class floor_drawer_t : public widgets_drawer_t {
 public:
  // Floors below 1 show as 1.
  floor_drawer_t(const std::shared_ptr<floor_drawer_t>& self, core::core_t& core, std::int32_t floor, bool show);
  ~floor_drawer_t() override;

  std::int32_t floor;
  std::shared_ptr<widget::image_box_t> background;
  std::shared_ptr<widget::image_text_t> number;
};

}  // namespace tobiro::Interface
