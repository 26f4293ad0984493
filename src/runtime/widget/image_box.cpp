/*
 * Draws a rectangle cut from a texture, either whole or cropped to a gauge value. Binding a record
 * fixes the local corners and texture coordinates; prepare turns the local corners into positioned
 * ones when a revision differs from the one last seen, and draw submits whatever the last prepare
 * left. So a new position, scale or gauge value needs a prepare before it shows, while colour and
 * alpha are read at draw time. The gauge keeps uncropped copies and cuts afresh from them.
 */
#include "runtime/widget/image_box.h"

#include "backends/d3d_texture.h"
#include "backends/graphics_defaults.h"
#include "runtime/widget/draw_support.h"
#include "runtime/widget/image_tables.h"

#include <cmath>

namespace tobiro::widget {
namespace detail {

void image_box_t::bind(const imageinf_t* record, std::shared_ptr<graphic::file_texture_t> texture)
{
  record_ = record;
  texture_ = record ? std::move(texture) : nullptr;
  // Cleared before the early return, so binding a null record leaves a zero quad instead of the
  // previous record's.
  for (int i = 0; i < 4; ++i) local_[i] = uv_[i] = {0.0f, 0.0f};
  if (!texture_) return;
  const float tw = float(texture_->width()), th = float(texture_->height());
  const float l = record->left, t = record->top;
  const float r = std::isnan(record->right) ? float(texture_->content_width()) : record->right;
  const float b = std::isnan(record->bottom) ? float(texture_->content_height()) : record->bottom;
  // The anchor is the offset from the drawn position to the quad's top-left corner. With left 10,
  // right 50 and a NaN anchor, ax is -20 and the local x runs from -20 to 20; on a texture 100
  // wide, u runs from 0.1 to 0.5.
  const float ax = std::isnan(record->anchor_x) ? -(r - l) / 2.0f : record->anchor_x;
  const float ay = std::isnan(record->anchor_y) ? -(b - t) / 2.0f : record->anchor_y;
  local_[0] = {ax, ay};
  local_[1] = {ax + (r - l), ay};
  local_[2] = {ax + (r - l), ay + (b - t)};
  local_[3] = {ax, ay + (b - t)};
  if (tw > 0.0f && th > 0.0f) {
    uv_[0] = {l / tw, t / th};
    uv_[1] = {r / tw, t / th};
    uv_[2] = {r / tw, b / th};
    uv_[3] = {l / tw, b / th};
  }
}

void image_box_t::place(const D3DXVECTOR2& position, const D3DXVECTOR2& scale)
{
  for (int i = 0; i < 4; ++i) corners_[i] = {local_[i].x * scale.x + position.x, local_[i].y * scale.y + position.y};
}

void image_box_t::draw_quad(const draw::draw_state_t& state, uint32_t colour, double alpha, bool round,
                            const D3DXVECTOR2& scale) const
{
  uint32_t c = 0;
  if (!texture_ || !texture_->device_texture() || !visible_colour(colour, alpha, state, c)) return;
  menu2::STexturedVertex v[4];
  place_corners(state, corners_, v, 4, round && state.snap, c);
  for (int i = 0; i < 4; ++i) {
    v[i].u = uv_[i].x;
    v[i].v = uv_[i].y;
  }
  draw_textured_fan(texture_->device_texture(), v, 4, scale.x != 1.0f || scale.y != 1.0f);
}

}  // namespace detail

namespace {

std::shared_ptr<graphic::file_texture_t> texture_of(const imageinf_t* record)
{
  return record ? image_texture(*record) : nullptr;
}

}  // namespace

image_box_t::image_box_t(int32_t image_id, const D3DXVECTOR2& position, double alpha, float scale)
    : image_box_t(find_image(image_id), texture_of(find_image(image_id)), position, alpha, scale)
{
}

image_box_t::image_box_t(const imageinf_t* record, std::shared_ptr<graphic::file_texture_t> texture,
                         const D3DXVECTOR2& position, double alpha, float scale)
{
  position_ = position;
  scale_ = {scale, scale};
  alpha_ = alpha;
  // One off the current revision, so the first prepare sees a difference and places the corners.
  prepared_geometry_ = geometry_revision - 1;
  bind(record, std::move(texture));
}

void image_box_t::prepare(const draw::draw_state_t&)
{
  if (prepared_geometry_ == geometry_revision) return;
  prepared_geometry_ = geometry_revision;
  place(position_, scale_);
}

void image_box_t::draw(const draw::draw_state_t& state) { draw_quad(state, color_, alpha_, round_, scale_); }

image_gauge_t::image_gauge_t(int32_t image_id, directional_t dir, const D3DXVECTOR2& position, float scale,
                             double alpha)
{
  dir_ = dir;
  position_ = position;
  scale_ = {scale, scale};
  alpha_ = alpha;
  prepared_geometry_ = geometry_revision - 1;
  prepared_content_ = content_revision - 1;
  const imageinf_t* record = find_image(image_id);
  bind(record, texture_of(record));
  // Kept from the bind because prepare overwrites uv_ with the cropped coordinates.
  for (int i = 0; i < 4; ++i) full_uv_[i] = uv_[i];
}

void image_gauge_t::prepare(const draw::draw_state_t&)
{
  const bool geometry = prepared_geometry_ != geometry_revision;
  if (!geometry && prepared_content_ == content_revision) return;
  prepared_geometry_ = geometry_revision;
  prepared_content_ = content_revision;
  if (geometry) {
    place(position_, scale_);
    // Copied straight after place, while corners_ is still uncropped; a later change of value
    // alone skips place and starts from this copy.
    for (int i = 0; i < 4; ++i) full_corners_[i] = corners_[i];
  }
  // An empty range counts as full, which also avoids dividing by zero.
  const double r = maximum_ == minimum_ ? 1.0 : (value_ - minimum_) / (maximum_ - minimum_);
  for (int i = 0; i < 4; ++i) {
    // Restoring the full quad first keeps successive crops from compounding. At zero or below, all
    // four corners collapse onto the first and the quad has no area.
    corners_[i] = r <= 0.0 ? full_corners_[0] : full_corners_[i];
    uv_[i] = r <= 0.0 ? full_uv_[0] : full_uv_[i];
  }
  if (r <= 0.0 || r >= 1.0) return;
  const float f = float(r);
  // Corners run top-left, top-right, bottom-right, bottom-left; the moving
  // edge and its texture coordinate go together, so the picture is cut.
  auto move = [&](int a, int b, int from_a, int from_b, bool vertical) {
    const int moved[2] = {a, b}, anchored[2] = {from_a, from_b};
    for (int k = 0; k < 2; ++k) {
      float& p = vertical ? corners_[moved[k]].y : corners_[moved[k]].x;
      float& t = vertical ? uv_[moved[k]].y : uv_[moved[k]].x;
      const float p0 = vertical ? full_corners_[anchored[k]].y : full_corners_[anchored[k]].x;
      const float t0 = vertical ? full_uv_[anchored[k]].y : full_uv_[anchored[k]].x;
      // With value 30 in a range of 0 to 120, f is 0.25: for right, an edge spanning x 100 to 180
      // moves to 120, and u from 0.2 to 0.6 is cut at 0.3.
      p = p0 + (p - p0) * f;
      t = t0 + (t - t0) * f;
    }
  };
  switch (dir_) {
    case up:
      // Each moved corner is paired with the fixed one on its own side: the top corners slide
      // towards the bottom ones, so the picture grows upwards.
      move(0, 1, 3, 2, true);
      break;
    case right:
      move(1, 2, 0, 3, false);
      break;
    case down:
      move(3, 2, 0, 1, true);
      break;
    case left:
      move(0, 3, 1, 2, false);
      break;
  }
}

void image_gauge_t::draw(const draw::draw_state_t& state) { draw_quad(state, color_, alpha_, round_, scale_); }

}  // namespace tobiro::widget
