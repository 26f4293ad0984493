// The on-screen battle log: at most five lines at the bottom left that
// rise and fade once their two seconds have run out, over a backdrop that
// grows with them. It lives in the battle core until its last line is gone.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "foundation/string_t.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}

namespace tobiro::widget {
class font_text_t;
class gradation_box_t;
}  // namespace tobiro::widget

namespace tobiro::Interface {

struct log_line_t {
  // While this object lives the line neither ages nor moves out.
  std::weak_ptr<void> keep;
  double life = 2.0;
  // The newest line sits at row 5; a line's y is (row - 5) x 24.
  double row = 5.0;
  std::shared_ptr<widget::font_text_t> text;
};

class dynamic_log_t : public suicider::node_t, public advancer::node_t, public draw::has_children_t {
 public:
  static constexpr std::int32_t kPriority = 0x7fff8008;
  static constexpr double kLife = 2.0;
  static constexpr float kRowHeight = 24.0f;

  dynamic_log_t(const std::shared_ptr<dynamic_log_t>& self, core::core_t& core);

  void advance(const inputter::state_t& state) override;
  // The new line enters at row 5 and pushes the others up; every line that
  // has not run out starts its two seconds again.
  void add_line(const wstring_t& text, std::weak_ptr<void> keep);
  // While a copy of the token lives, the lines do not age and the log fades
  // out; it fades back in when the last copy goes.
  std::shared_ptr<int> hold();
  // Not drawn while a page of the story stands over the battle: its lines
  // would run into the page's text beside them.
  void draw_bone(const draw::draw_state_t& child, const draw::draw_state_t& parent) override;

  std::deque<log_line_t> lines;
  std::shared_ptr<widget::gradation_box_t> backdrop;
  std::weak_ptr<int> hide;
  core::core_t* core;
};

std::shared_ptr<dynamic_log_t> make_dynamic_log(core::core_t& core);

}  // namespace tobiro::Interface
