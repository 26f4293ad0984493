/*
 * Builds the floor panel once, in its constructor, from a background image and a floor number that
 * are both added to the drawer base.
 */
#include "battle/hud/floor_drawer.h"

#include <algorithm>

#include "runtime/widget/image_box.h"
#include "runtime/widget/image_text.h"

namespace tobiro::Interface {

floor_drawer_t::floor_drawer_t(const std::shared_ptr<floor_drawer_t>& self, core::core_t& owner, std::int32_t number_,
                               bool show)
    : widgets_drawer_t(self, owner, {1280.0f, 50.0f}, kPanelPriority),
      floor(std::max(number_, 1)),
      background(std::make_shared<widget::image_box_t>(1105, D3DXVECTOR2{0.0f, 0.0f}, show ? 1.0 : 0.0, 1.0f)),
      number(std::make_shared<widget::image_text_t>(6, D3DXVECTOR2{-38.0f, 24.0f}, 1.0, 1.0f))
{
  number->priority = 1;
  number->set_align(1, 1);
  // With show off the number stays unset and the background starts fully transparent, though floor
  // still holds the clamped value.
  if (show) number->set_number(floor);
  add(background);
  add(number);
}

floor_drawer_t::~floor_drawer_t() = default;

}  // namespace tobiro::Interface
