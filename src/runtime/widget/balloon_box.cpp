/*
 * Fits a balloon picture around a rectangle and draws it, over a blurred copy of the background
 * when asked. Preparing turns the rectangle and the tracked transform into whole-pixel positions,
 * and repeats this only after the geometry revision or the transform has moved. Drawing reads
 * those results and works out just the opacity afresh, so it must come after preparing.
 */
#include "runtime/widget/balloon_box.h"

#include "backends/d3d_texture.h"
#include "backends/render_guards.h"
#include "foundation/numeric_helpers.h"
#include "menu_toolkit/backdrop_blur.h"
#include "menu_toolkit/texture_alpha_guard.h"

#include <algorithm>

namespace tobiro::widget {

namespace {
// Centred on its anchor, drawn by its owner only, free to leave the screen.
constexpr std::uint32_t kBoxBalloonFlags = CBalloon::kCentred | CBalloon::kMayLeaveScreen | CBalloon::kOwnerDraws;
// How far the blurred area reaches beyond the box on every side.
constexpr float kBlurMargin = 12.0f;
}  // namespace

balloon_box_t::balloon_box_t(const rect_t& r)
    : balloon_(CBalloon::CreateSized(0, 0, 0, 0, nullptr, nullptr, kBoxBalloonFlags))
{
  rect_ = r;
  // One off the current revision, so the first prepare cannot take the geometry for done.
  prepared_geometry_ = geometry_revision - 1;
}

balloon_box_t::~balloon_box_t() = default;

balloon_box_t& balloon_box_t::set_blur(bool on)
{
  if (on != blur_) {
    blur_ = on;
    ++geometry_revision;
  }
  if (!blur_) blur_object_.reset();
  return *this;
}

RECT balloon_box_t::balloon_rect() const { return balloon_ ? balloon_->rect : RECT{}; }

void balloon_box_t::prepare(const draw::draw_state_t& state)
{
  // A moved transform does not touch the revision, so the stored one is put out of step to force
  // the work below.
  if (transform_.update(state)) prepared_geometry_ = geometry_revision - 1;
  if (prepared_geometry_ == geometry_revision) return;
  prepared_geometry_ = geometry_revision;
  const detail::framed_area_t area = detail::framed_area(rect_, transform_);
  const float cx = round_half_even(area.x + area.width / 2), cy = round_half_even(area.y + area.height / 2);
  if (balloon_) {
    const D3DTexture& picture = *balloon_->frame_texture;
    const auto cw = static_cast<std::int32_t>(picture.image_width / 4);
    const auto ch = static_cast<std::int32_t>(picture.image_height / 4);
    balloon_->anchor_x = static_cast<std::int32_t>(cx);
    balloon_->anchor_y = static_cast<std::int32_t>(cy);
    // The border cell is a quarter of the picture each way. With a 64 by 64 picture and a 200 by
    // 100 area, the cells are 16 pixels and the centred balloon measures 232 by 132.
    const std::int32_t rows = (balloon_->flags & CBalloon::kCentred) ? 2 : 3;
    balloon_->rect =
        RECT{0, 0, static_cast<std::int32_t>(area.width) + 2 * cw, static_cast<std::int32_t>(area.height) + rows * ch};
    CBalloon::Place(balloon_.get());
  }
  if (blur_) {
    const float hw = area.width * 0.5f + kBlurMargin, hh = area.height * 0.5f + kBlurMargin;
    blur_rect_ = RECT{static_cast<LONG>(cx - hw), static_cast<LONG>(cy - hh), static_cast<LONG>(cx + hw),
                      static_cast<LONG>(cy + hh)};
  }
}

void balloon_box_t::draw(const draw::draw_state_t& state)
{
  const double a = std::min(1.0, alpha_ * state.alpha);
  if (!(a > 0.0) || !balloon_) return;
  CDrawStateGuard guard(false);
  if (blur_) menu2::draw_bokeh(blur_object_, blur_rect_, float(a));
  // White with the opacity in the top byte: 0.5 gives 0x7FFFFFFF.
  balloon_->frame_colour = std::uint32_t(a * 255) << 24 | 0x00FFFFFFu;
  menu2::texture_alpha_guard_t fading;
  CBalloon::Draw(balloon_.get());
}

}  // namespace tobiro::widget
