#pragma once
// A speech-balloon frame around a rectangle, optionally over a blurred copy
// of what lies behind it. Like the window frame, its pieces keep their pixel
// size under a scaling transform.
#include "menu_toolkit/balloon.h"
#include "runtime/draw.h"
#include "runtime/widget/draw_support.h"
#include "runtime/widget/traits.h"

#include <memory>

namespace menu2 {
class CVirtual;
}

namespace tobiro::widget {

class balloon_box_t : public draw::node_t,
                      public writable_rect_t<balloon_box_t>,
                      public writable_alpha_t<balloon_box_t> {
 public:
  explicit balloon_box_t(const rect_t& rect);
  ~balloon_box_t() override;
  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

  // Switching the blur moves the geometry, so the blurred area follows;
  // switched off, the blur's copy is let go.
  balloon_box_t& set_blur(bool on);
  bool blur() const { return blur_; }
  // The balloon's frame on screen (empty without a balloon picture).
  RECT balloon_rect() const;

 private:
  std::unique_ptr<CBalloon, menu2::CBalloonDeleter> balloon_;
  std::shared_ptr<menu2::CVirtual> blur_object_;
  bool blur_ = false;
  RECT blur_rect_{};
  detail::transform_tracker_t transform_;
  int32_t prepared_geometry_;
};

}  // namespace tobiro::widget
