/*
 * Animates textured quads and turns them into pre-transformed vertices. Update runs each track
 * from the initial values into current, BuildVertices projects the current position and lays four
 * corners around it, and Draw submits them. The time field is read here but not advanced, so the
 * caller must set it before Update. CBBSprite adds a last step that maps the texture rectangle
 * into a frame of a sheet.
 */
#include "effects/billboard.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "effects/effect.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"

namespace tobiro::effects {

namespace {

// trunc(value * 255) as a byte; out-of-range and NaN values give 0.
uint32_t alpha_byte(float value)
{
  // The range test keeps the float to integer conversion defined, and NaN fails it too. A value
  // slightly above 1 wraps instead of clamping: 1.5 gives 382, then 126.
  const float scaled = value * 255.0f;
  return std::fabs(scaled) < 2147483648.0f ? uint32_t(int32_t(scaled)) & 0xFFu : 0u;
}

// The callback is told no element count, so it must be one that handles exactly the property's N
// floats.
template <int N>
bool run(const billboard_track_t<N>& track, void* dst, const void* start, double time, double lifetime)
{
  return track.callback(dst, start, time, lifetime, track.ease, track.p1, track.p2);
}

}  // namespace

clip_point_t project(const D3DXVECTOR3& p)
{
  // The point is a row vector with w taken as 1; the result is not yet divided by w.
  const D3DXMATRIX& m = effect_view.view_projection;
  return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
          p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43, p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44};
}

void make_billboard_param(BillboardParam& out, const D3DXVECTOR3& position, float width, float height, uint32_t argb,
                          const uv_rect_t& uv, float roll)
{
  // Resetting first puts the anchors, which are not among the arguments, back to 0.
  out = BillboardParam{};
  out.position = position;
  out.width = width;
  out.height = height;
  out.roll = roll;
  out.colour = argb;
  out.uv = uv;
}

CBillboard::CBillboard(double lifetime_, const BillboardParam& param, int kind_)
    : kind(kind_),
      initial(param),
      lifetime(lifetime_),
      start_alpha(float(param.colour >> 24) * 0.003921568859368563f),
      group(effect_group2_flag() ? 2 : 1),
      current(param)
{
}

void CBillboard::run_tracks(uint32_t bits, bool keep)
{
  auto apply = [&](uint32_t bit, bool ran, bool answer) {
    if (keep && ran && !answer) keep_mask &= ~bit;
  };
  const double t = time, d = lifetime;
  if (bits & kTrackPosition) apply(kTrackPosition, true, run(position, &current.position, &initial.position, t, d));
  // The size and anchor tracks get the address of the first of two floats, so width and height,
  // and anchor_x and anchor_y, must stay adjacent in BillboardParam.
  if (bits & kTrackSize) apply(kTrackSize, true, run(size, &current.width, &initial.width, t, d));
  if (bits & kTrackAnchor) apply(kTrackAnchor, true, run(anchor, &current.anchor_x, &initial.anchor_x, t, d));
  if (bits & kTrackRoll) apply(kTrackRoll, true, run(roll, &current.roll, &initial.roll, t, d));
  // Without a callback the colour is not converted to floats and back, and its keep bit is not
  // cleared either.
  if ((bits & kTrackColour) && colour.callback != tween_none) {
    const float4_t from = argb_to_colour(initial.colour);
    float4_t value = argb_to_colour(current.colour);
    apply(kTrackColour, true, run(colour, &value, &from, t, d));
    current.colour = colour_to_argb(value);
  }
  // Opacity runs after colour because the colour track rewrites all four channels; here only the
  // alpha byte is replaced.
  if ((bits & kTrackOpacity) && opacity.callback != tween_none) {
    float value = float(current.colour >> 24) * 0.003921568859368563f;
    apply(kTrackOpacity, true, run(opacity, &value, &start_alpha, t, d));
    current.colour = (current.colour & 0x00FFFFFFu) | (alpha_byte(value) << 24);
  }
  if (bits & kTrackUv) apply(kTrackUv, true, run(uv, &current.uv, &initial.uv, t, d));
}

bool CBillboard::Update(double)
{
  // A negative time takes this branch too, so callbacks also run during a start delay.
  if (time < lifetime) {
    run_tracks(~0u, false);
    return true;
  }
  if (keep_mask == 0) return false;
  // The mask is passed by value, so bits cleared during the pass do not change which tracks run in
  // it.
  run_tracks(keep_mask, true);
  return keep_mask != 0;
}

uint32_t CBillboard::vertex_colour() const { return kind == 6 ? premultiply_argb(current.colour) : current.colour; }

uv_rect_t CBillboard::texture_rect() const
{
  uv_rect_t uv = current.uv;
  if (const D3DTexture* t = texture.get(); t != nullptr && t->width != 0 && t->height != 0) {
    // An image 100 wide in a texture 128 wide gives 0.78125, which keeps the unused margin out of
    // the quad.
    const float su = float(t->image_width) / float(t->width);
    const float sv = float(t->image_height) / float(t->height);
    uv = {uv.left * su, uv.top * sv, uv.right * su, uv.bottom * sv};
  }
  return uv;
}

void CBillboard::write_corners(billboard_vertex_t* v, float sx, float sy, float sz, float rhw, float hw, float hh,
                               uint32_t specular) const
{
  // The offsets are relative to the anchored point: with anchor_x -1 and hw 10 the quad runs from
  // 0 to 20. Roll therefore turns it about that point, not about its centre.
  const float left = -(1.0f + current.anchor_x) * hw, right = (1.0f - current.anchor_x) * hw;
  const float top = -(1.0f + current.anchor_y) * hh, bottom = (1.0f - current.anchor_y) * hh;
  const uv_rect_t uv = texture_rect();
  const uint32_t diffuse = vertex_colour();
  // The order is top left, top right, bottom left, bottom right, as Draw's two-triangle strip
  // needs.
  const float corners[4][4] = {
      {left, top, uv.left, uv.top},
      {right, top, uv.right, uv.top},
      {left, bottom, uv.left, uv.bottom},
      {right, bottom, uv.right, uv.bottom},
  };
  const float c = std::cos(current.roll), s = std::sin(current.roll);
  for (int i = 0; i < 4; ++i) {
    float dx = corners[i][0], dy = corners[i][1];
    if (current.roll != 0.0f) {
      const float rx = c * dx - s * dy;
      dy = s * dx + c * dy;
      dx = rx;
    }
    v[i] = {sx + dx, sy + dy, sz, rhw, diffuse, specular, corners[i][2], corners[i][3]};
  }
}

int CBillboard::BuildVertices(void* out) const
{
  const CEffectView& view = effect_view;
  const clip_point_t clip = project(current.position);
  // Only the position is tested against the near plane, before the divide by w; a quad beyond the
  // screen's sides still yields four vertices.
  if (clip.z < 0.0f) return 0;
  const uint32_t specular = view.fog.enabled ? fog_vertex_factor(view.fog, clip.w, 0) : 0;
  const float rhw = 1.0f / clip.w;
  // Clip y points up and screen y down, hence the subtraction. The half sizes are multiplied by
  // rhw, so quads shrink with distance.
  write_corners(static_cast<billboard_vertex_t*>(out), (clip.x * rhw + view.offset_x) * view.half_width,
                (view.offset_y - clip.y * rhw) * view.half_height, clip.z * rhw, rhw, view.scale * current.width * rhw,
                view.scale * current.height * rhw, specular);
  return 4;
}

bool CBillboard::Draw()
{
  // The buffer holds four plain billboard vertices, so a subclass that writes a larger vertex must
  // override Draw as well.
  billboard_vertex_t vertices[4];
  if (BuildVertices(vertices) == 0) return false;
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr) return true;
  device->SetFVF(GetFVF());
  set_effect_texture(texture.get());
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, GetStride());
  return true;
}

void CBillboard::GetScreenRect(float (&out)[4]) const
{
  const float x = current.position.x, y = current.position.y;
  const float w = current.width, h = current.height;
  // These are the position's own units, unprojected and without roll; y grows upwards here, so the
  // top edge is added.
  out[0] = x - (1.0f + current.anchor_x) * w;
  out[1] = y + (1.0f + current.anchor_y) * h;
  out[2] = x + (1.0f - current.anchor_x) * w;
  out[3] = y - (1.0f - current.anchor_y) * h;
}

int32_t sprite_animation_t::frame_at(double t) const
{
  const double s = (ease != nullptr ? ease : ease_linear)(t / duration);
  // The negated comparison also sends NaN to frame 0.
  if (frame_count <= 0 || !(s >= 0.0)) return 0;
  if (s > 1.0) {
    if (mode == 2) return frame_count - 1;
    // An infinite value must leave here, since fmod would turn it into NaN before the integer
    // conversion.
    if (mode != 1 || std::isinf(s)) return 0;
    const int32_t frame = int32_t(std::fmod(s, 1.0) * (frame_count - 0.5));
    return frame >= frame_count ? 0 : frame;
  }
  // The first pass is scaled differently from the loops: with 8 frames, s 0.5 gives 4.5 and frame
  // 4, while s 1.5 gives 3.75 and frame 3. The last frame holds from s 7/9 onwards.
  const double raw = s * (frame_count + 1);
  return raw >= double(frame_count - 1) ? frame_count - 1 : std::max(0, int32_t(raw));
}

uv_rect_t sprite_animation_t::frame_rect(double t) const
{
  const uint32_t index = uint32_t(frame_at(t) + first_frame);
  // At least one column avoids a division by zero. Frames run row by row: index 5 with 4 columns
  // is column 1, row 1.
  const uint32_t cols = std::max(1u, columns);
  const float x = float(index % cols) * frame_width;
  const float y = float(index / cols) * frame_height;
  return {x, y, x + frame_width, y + frame_height};
}

uv_rect_t sprite_animation_t::map(const uv_rect_t& inner, double t) const
{
  const uv_rect_t frame = frame_rect(t);
  const float w = frame.right - frame.left, h = frame.bottom - frame.top;
  return {frame.left + w * inner.left, frame.top + h * inner.top, frame.left + w * inner.right,
          frame.top + h * inner.bottom};
}

CBBSprite::CBBSprite(double lifetime_, const BillboardParam& param, int kind_, const sprite_animation_t& animation_)
    : CBillboard(lifetime_, param, kind_), animation(animation_)
{
}

bool CBBSprite::Update(double dt)
{
  // current.uv still holds last update's mapped rectangle; without this reset, a uv track that
  // leaves it alone would have it mapped a second time.
  current.uv = initial.uv;
  const bool alive = CBillboard::Update(dt);
  current.uv = animation.map(current.uv, time);
  return alive;
}

}  // namespace tobiro::effects
