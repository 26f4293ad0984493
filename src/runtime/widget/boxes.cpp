/*
 * Turns rectangles into corner points while preparing and draws them as coloured fans; the window
 * frame sizes a menu toolkit appearance instead. Preparing is skipped while the stored revisions
 * match the current ones, and drawing relies on what it left behind. The plain boxes meet the
 * state's transform only when drawn, whereas the frame has to follow it while preparing.
 */
#include "runtime/widget/boxes.h"

#include "backends/render_guards.h"
#include "menu_toolkit/frame_appearance.h"

#include <algorithm>
#include <cmath>

namespace tobiro::widget {
namespace detail {

// The corners run round the outline, as a triangle fan needs; swapping two neighbours would fold
// the quad over itself.
void solid_box_t::set_corners(const rect_t& r)
{
  corners_[0] = {r.left, r.top};
  corners_[1] = {r.right, r.top};
  corners_[2] = {r.right, r.bottom};
  corners_[3] = {r.left, r.bottom};
}

void solid_box_t::draw_corners(const draw::draw_state_t& state, uint32_t colour, double alpha) const
{
  uint32_t c = 0;
  if (!visible_colour(colour, alpha, state, c)) return;
  menu2::SPlainVertex v[4];
  place_corners(state, corners_, v, 4, state.snap, c);
  draw_plain_fan(v, 4);
}

}  // namespace detail

solid_box_t::solid_box_t(const rect_t& r, uint32_t colour, double a)
{
  rect_ = r;
  color_ = colour;
  alpha_ = a;
  prepared_geometry_ = geometry_revision - 1;
}

void solid_box_t::prepare(const draw::draw_state_t&)
{
  if (prepared_geometry_ == geometry_revision) return;
  prepared_geometry_ = geometry_revision;
  set_corners(rect_);
}

void solid_box_t::draw(const draw::draw_state_t& state) { draw_corners(state, color_, alpha_); }

solid_gauge_t::solid_gauge_t(const rect_t& r, directional_t d, uint32_t colour, double a)
{
  rect_ = r;
  dir_ = d;
  color_ = colour;
  alpha_ = a;
  prepared_geometry_ = geometry_revision - 1;
  prepared_content_ = content_revision - 1;
}

void solid_gauge_t::prepare(const draw::draw_state_t&)
{
  if (prepared_geometry_ == geometry_revision && prepared_content_ == content_revision) return;
  prepared_geometry_ = geometry_revision;
  prepared_content_ = content_revision;
  // The empty range is tested first because it would divide by zero. A value of 30 in a range of
  // 20 to 60 gives 0.25.
  const double r = maximum_ == minimum_ ? 1.0 : (value_ - minimum_) / (maximum_ - minimum_);
  rect_t box = rect_;
  // Nothing to show collapses the box to its top-left point whatever the direction. A ratio of 1
  // or more passes both tests and keeps the whole rectangle, so the fill never leaves it.
  if (r <= 0.0) {
    box.right = box.left;
    box.bottom = box.top;
  } else if (r < 1.0) {
    const float f = float(r);
    switch (dir_) {
      case up:
        // The bottom edge stays put: from 100 to 200 at a ratio of 0.25, the top moves to 175.
        box.top = box.bottom + (box.top - box.bottom) * f;
        break;
      case right:
        box.right = box.left + (box.right - box.left) * f;
        break;
      case down:
        box.bottom = box.top + (box.bottom - box.top) * f;
        break;
      case left:
        box.left = box.right + (box.left - box.right) * f;
        break;
    }
  }
  set_corners(box);
}

void solid_gauge_t::draw(const draw::draw_state_t& state) { draw_corners(state, color_, alpha_); }

gradation_box_t::gradation_box_t(const rect_t& r, directional_t d, uint32_t first, uint32_t second, double a, float w)
    : first_colour(first), second_colour(second), alpha(a), band(w)
{
  rect_ = r;
  dir_ = d;
  prepared_geometry_ = geometry_revision - 1;
  prepared_content_ = content_revision - 1;
}

// In all four directions points 4 and 5 lie on the named edge, 0 and 3 on the band's inner edge,
// and 1 and 2 on the opposite edge. The fan from point 0 thus covers the flat part with its first
// two triangles and the band with its last two. draw depends on this order when it colours the
// points.
void gradation_box_t::prepare(const draw::draw_state_t&)
{
  if (prepared_geometry_ == geometry_revision && prepared_content_ == content_revision) return;
  prepared_geometry_ = geometry_revision;
  prepared_content_ = content_revision;
  const float l = rect_.left, t = rect_.top, r = rect_.right, b = rect_.bottom;
  const bool whole = std::isnan(band);
  float e = 0.0f;
  switch (dir_) {
    case up:
      // With top 100, bottom 200 and a band of 30, the shading runs from 100 to 130 and the rest
      // is flat. A band longer than the box stops at the far edge, where the flat part has no
      // height.
      e = whole ? b : std::min(t + band, b);
      points_[0] = {r, e}, points_[1] = {r, b}, points_[2] = {l, b}, points_[3] = {l, e}, points_[4] = {l, t},
      points_[5] = {r, t};
      break;
    case right:
      e = whole ? l : std::max(r - band, l);
      points_[0] = {e, b}, points_[1] = {l, b}, points_[2] = {l, t}, points_[3] = {e, t}, points_[4] = {r, t},
      points_[5] = {r, b};
      break;
    case down:
      e = whole ? t : std::max(b - band, t);
      points_[0] = {l, e}, points_[1] = {l, t}, points_[2] = {r, t}, points_[3] = {r, e}, points_[4] = {r, b},
      points_[5] = {l, b};
      break;
    case left:
      e = whole ? r : std::min(l + band, r);
      points_[0] = {e, t}, points_[1] = {r, t}, points_[2] = {r, b}, points_[3] = {e, b}, points_[4] = {l, b},
      points_[5] = {l, t};
      break;
  }
}

void gradation_box_t::draw(const draw::draw_state_t& state)
{
  uint32_t c1 = 0, c2 = 0;
  const bool first_visible = detail::visible_colour(first_colour, alpha, state, c1);
  const bool second_visible = detail::visible_colour(second_colour, alpha, state, c2);
  // One transparent colour is not enough to skip the box, since the other still fades into it.
  if (!first_visible && !second_visible) return;
  menu2::SPlainVertex v[6];
  detail::place_corners(state, points_, v, 6, state.snap, c1);
  // All six vertices were given the first colour; the two on the named edge now take the second.
  v[4].color = v[5].color = c2;
  detail::draw_plain_fan(v, 6);
}

frame_box_t::frame_box_t(const rect_t& r) : appearance_(std::make_unique<menu2::CStandardFrameAppearance>(0.0f, 0.0f))
{
  rect_ = r;
  prepared_geometry_ = geometry_revision - 1;
  if (blurred_background) appearance_->blur_backdrop = true;
}

frame_box_t::~frame_box_t() = default;

void frame_box_t::prepare(const draw::draw_state_t& state)
{
  // The frame's size and place include the transform, so a change of it must force a new layout
  // even when the rectangle is the same.
  if (transform_.update(state)) prepared_geometry_ = geometry_revision - 1;
  if (prepared_geometry_ == geometry_revision) return;
  prepared_geometry_ = geometry_revision;
  const detail::framed_area_t area = detail::framed_area(rect_, transform_);
  x_ = area.x;
  y_ = area.y;
  appearance_->SetSize(area.width, area.height);
}

void frame_box_t::draw(const draw::draw_state_t& state)
{
  const float a = float(std::min(1.0, alpha_ * state.alpha));
  if (!(a > 0.0f) || !appearance_) return;
  // Set on each draw, because the state's alpha can change without a new prepare.
  appearance_->SetAlpha(a);
  CDrawStateGuard guard(false);
  menu2::SAppearanceParam param;
  param.x = x_;
  param.y = y_;
  menu2::DrawAppearance(*appearance_, param);
}

}  // namespace tobiro::widget
