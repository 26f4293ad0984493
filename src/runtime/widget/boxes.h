#pragma once
// Solid boxes, gauges made of them, two-colour gradient boxes and window
// frames drawn with the menu toolkit's standard frame.
#include "runtime/draw.h"
#include "runtime/widget/draw_support.h"
#include "runtime/widget/traits.h"

#include <memory>

namespace menu2 {
class CStandardFrameAppearance;
}

namespace tobiro::widget {

namespace detail {
// Four corners (top-left, top-right, bottom-right, bottom-left) drawn as
// one coloured quad.
class solid_box_t {
 protected:
  void set_corners(const rect_t& r);
  void draw_corners(const draw::draw_state_t& state, uint32_t colour, double alpha) const;

  D3DXVECTOR2 corners_[4]{};
};
}  // namespace detail

class solid_box_t : public draw::node_t,
                    public detail::solid_box_t,
                    public writable_rect_t<solid_box_t>,
                    public writable_color_t<solid_box_t> {
 public:
  solid_box_t(const rect_t& rect, uint32_t colour, double alpha);
  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

 private:
  int32_t prepared_geometry_;
};

// A box filled from its anchored edge by (value - minimum) / (maximum -
// minimum), full when the range is empty; the ratio is not clamped, and at
// or below 0 nothing shows.
class solid_gauge_t : public draw::node_t,
                      public detail::solid_box_t,
                      public writable_rect_t<solid_gauge_t>,
                      public writable_color_t<solid_gauge_t>,
                      public writable_value_t<solid_gauge_t>,
                      public writable_range_t<solid_gauge_t>,
                      public writable_dir_t<solid_gauge_t> {
 public:
  solid_gauge_t(const rect_t& rect, directional_t dir, uint32_t colour, double alpha);
  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

 private:
  int32_t prepared_geometry_;
  int32_t prepared_content_;
};

// The second colour lies along the named edge and shades into the first
// over a band measured inward from that edge; a NaN band shades the whole
// box.
class gradation_box_t : public draw::node_t,
                        public writable_rect_t<gradation_box_t>,
                        public writable_dir_t<gradation_box_t> {
 public:
  gradation_box_t(const rect_t& rect, directional_t dir, uint32_t first, uint32_t second, double alpha, float band);
  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

  uint32_t first_colour;
  uint32_t second_colour;
  double alpha;
  float band;

 private:
  int32_t prepared_geometry_;
  int32_t prepared_content_;
  D3DXVECTOR2 points_[6]{};
};

// A window frame around the rectangle. The frame's pieces keep their pixel
// size under a scaling transform; only the frame's size follows it.
class frame_box_t : public draw::node_t, public writable_rect_t<frame_box_t>, public writable_alpha_t<frame_box_t> {
 public:
  explicit frame_box_t(const rect_t& rect);
  ~frame_box_t() override;
  void prepare(const draw::draw_state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

 private:
  std::unique_ptr<menu2::CStandardFrameAppearance> appearance_;
  detail::transform_tracker_t transform_;
  int32_t prepared_geometry_;
  float x_ = 0.0f, y_ = 0.0f;
};

}  // namespace tobiro::widget
