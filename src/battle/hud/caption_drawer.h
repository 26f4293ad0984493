// The banners at the top centre: one or two lines shown for as long as the
// object that asked for them lives. The narrow caption fades in and out;
// the wide one shows and vanishes at once.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/widgets_drawer.h"

namespace tobiro::widget {
class font_text_t;
class gradation_box_t;
}  // namespace tobiro::widget

namespace tobiro::Interface {

using caption_text_t = std::shared_ptr<const std::u16string>;

struct caption_item_t {
  std::array<caption_text_t, 2> texts;
  bool wide = false;
  // Live while the object has not expired.
  std::weak_ptr<const void> keep;
};

class caption_drawer_t : public widgets_drawer_t, public advancer::node_t {
 public:
  enum : int { idle = 0, fading_in = 1, shown = 2, fading_out = 3 };

  caption_drawer_t(const std::shared_ptr<caption_drawer_t>& self, core::core_t& core, bool wide);
  ~caption_drawer_t() override;

  // Appends a request and shows it; requests without text are ignored.
  void request(caption_item_t item);
  // Ends every one-line request whose text is this one (absent is empty).
  void drop_item(const caption_text_t& text);
  void layout(const std::array<caption_text_t, 2>& texts, bool vanishes_at_once);
  void advance(const inputter::state_t& state) override;

  std::vector<caption_item_t> items;
  int state = idle;
  std::shared_ptr<draw::has_children_t> group;
  std::array<std::shared_ptr<widget::gradation_box_t>, 2> band;
  std::array<std::shared_ptr<widget::font_text_t>, 2> lines;
  bool vanish_at_once = false;
  const bool wide;
};

}  // namespace tobiro::Interface
