/*
 * Animates and draws one procedural model. Update works out each animated value from its start
 * value and the effect's time, not from the previous frame, so errors do not build up and changing
 * `time` moves the whole animation. Colour and alpha are pushed into the mesh only when their
 * bytes change, while position, scale, angle and texture window are read by Draw to build its
 * matrices.
 */
#include "effects/effect_model.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/geometry_helpers.h"
#include "backends/render_guards.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"

namespace tobiro::effects {

namespace {

template <int N>
void run(const billboard_track_t<N>& track, void* dst, const void* start, double time, double lifetime)
{
  track.callback(dst, start, time, lifetime, track.ease, track.p1, track.p2);
}

// trunc(byte * k) within 0..255; NaN gives 0.
int32_t scaled_alpha(uint32_t argb, float k)
{
  const float a = std::trunc(float(argb >> 24) * k);
  return a >= 255.0f ? 255 : (a > 0.0f ? int32_t(a) : 0);
}

uint32_t with_alpha(uint32_t argb, int32_t alpha) { return uint32_t(alpha) << 24 | (argb & 0x00FFFFFFu); }

// The rotation that turns the unit direction `from` onto `to`.
D3DXQUATERNION turning(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
  D3DXVECTOR3 unit, axis;
  // Only `to` is normalised here; `from` must already have unit length.
  D3DXVec3Normalize(&unit, &to);
  float angle = 0.0f;
  AxisAngleBetween(from, unit, &axis, &angle);
  D3DXQUATERNION q;
  D3DXQuaternionRotationAxis(&q, &axis, angle);
  return q;
}

}  // namespace

CEffectModel::CEffectModel(double lifetime_, const ModelParam& param, int layer_)
    : CEffect(layer_),
      start(param),
      lifetime(lifetime_),
      position(param.position),
      scale(param.scale),
      angle(param.angle),
      colour(param.colour),
      colour2(param.colour2),
      uv_rect(param.uv_rect)
{
  model.base_colour = param.colour;
}

bool CEffectModel::Update(double)
{
  // Once the lifetime is reached the tracks no longer run, so on_end finds the values of the last
  // update before it. Its true keeps the effect alive, and it is asked again on the next update if
  // the time is still at or past the lifetime.
  if (time >= lifetime) return on_end != nullptr && on_end(this);
  run(position_track, &position, &start.position, time, lifetime);
  run(scale_track, &scale, &start.scale, time, lifetime);
  run(angle_track, &angle, &start.angle, time, lifetime);
  run(uv_track, &uv_rect, &start.uv_rect, time, lifetime);
  if (colour_track.callback != tween_none || colour2_track.callback != tween_none) update_colours();
  // Must follow the colour step, which writes alpha too: this one replaces it with the start alpha
  // times the track's factor.
  if (alpha_track.callback != tween_none) update_alpha();
  return true;
}

void CEffectModel::update_colours()
{
  // A colour whose track is unset stays at its start value.
  const float4_t from = argb_to_colour(start.colour), from2 = argb_to_colour(start.colour2);
  float4_t to = from, to2 = from2;
  run(colour_track, &to, &from, time, lifetime);
  run(colour2_track, &to2, &from2, time, lifetime);
  const uint32_t c = colour_to_argb(to), c2 = colour_to_argb(to2);
  // Compared as packed bytes, so a change too small to alter a byte leaves the mesh alone.
  if (c == colour && c2 == colour2) return;
  colour = c;
  colour2 = c2;
  if (c == c2)
    model.SetColor(c);
  else
    model.SetColorGradient(argb_to_colour(c), argb_to_colour(c2), colour_gradient_ease);
}

void CEffectModel::update_alpha()
{
  const float one = 1.0f;
  float k = one;
  run(alpha_track, &k, &one, time, lifetime);
  // Start alphas of 200 and 100 with a factor of 0.5 give 100 and 50, which differ and so need the
  // gradient.
  const int32_t alpha = scaled_alpha(start.colour, k), alpha2 = scaled_alpha(start.colour2, k);
  if (alpha == int32_t(colour >> 24) && alpha2 == int32_t(colour2 >> 24)) return;
  if (alpha == alpha2)
    model.SetAlpha(uint8_t(alpha));
  else
    model.SetAlphaGradient(alpha, alpha2, alpha_gradient_ease);
  colour = with_alpha(colour, alpha);
  colour2 = with_alpha(colour2, alpha2);
}

D3DXMATRIX CEffectModel::WorldMatrix() const
{
  const D3DXVECTOR3 up(0, 1, 0);
  D3DXQUATERNION q;
  if (align_to_axis) {
    // The spin about the model's own up comes first, then the turn that stands up along the axis;
    // the product applies its left factor first.
    D3DXQuaternionRotationAxis(&q, &up, angle);
    const D3DXQUATERNION stand = turning(up, axis);
    D3DXQuaternionMultiply(&q, &q, &stand);
  } else {
    D3DXQuaternionRotationAxis(&q, &axis, angle);
  }
  if (face_camera) {
    // The view direction points away from the viewer, so its negative points back. Multiplied in
    // last, it tilts the model after its own turn.
    const D3DXQUATERNION toward_viewer = turning(up, effect_view.direction * -1.0f);
    D3DXQuaternionMultiply(&q, &q, &toward_viewer);
  }
  D3DXMATRIX m;
  D3DXMatrixTransformation(&m, nullptr, nullptr, &scale, nullptr, &q, &position);
  return m;
}

bool CEffectModel::Draw()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr) return true;
  const D3DXMATRIX world = WorldMatrix();
  D3D_SetTransform(D3DTS_WORLD, &world);

  const ScopedTextureStageState transform_flags(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  // A window from 0.25 to 0.75 gives a scale of 0.5 and an offset of 0.25, so a coordinate of 1
  // reads the texture at 0.75.
  const D3DXVECTOR3 window(uv_rect.right - uv_rect.left, uv_rect.bottom - uv_rect.top, 0.0f);
  const D3DXVECTOR3 offset(uv_rect.left, uv_rect.top, 0.0f);
  D3DXMATRIX texture_matrix;
  D3DXMatrixTransformation(&texture_matrix, nullptr, nullptr, &window, nullptr, nullptr, &offset);
  // Two-component coordinates take their offset from the third row.
  texture_matrix._31 = texture_matrix._41;
  texture_matrix._32 = texture_matrix._42;
  texture_matrix._33 = texture_matrix._43;
  device->SetTransform(D3DTS_TEXTURE0, &texture_matrix);
  set_effect_texture(texture.get());

  const ScopedRenderState culling(D3DRS_CULLMODE, cull ? D3DCULL_CCW : D3DCULL_NONE);
  const ScopedRenderState depth(D3DRS_ZENABLE, depth_test);
  const ScopedSamplerState address_u(D3DSAMP_ADDRESSU, address_mode);
  const ScopedSamplerState address_v(D3DSAMP_ADDRESSV, address_mode);
  if (clip_enable) {
    device->SetClipPlane(0, clip_plane);
    // This guard ends with its block, so the model has to be drawn inside it.
    const ScopedRenderState clipping(D3DRS_CLIPPLANEENABLE, 1);
    model.Draw();
  } else {
    model.Draw();
  }
  return true;
}

}  // namespace tobiro::effects
