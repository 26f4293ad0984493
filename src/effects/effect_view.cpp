/*
 * Takes one shared snapshot of fog, viewport and camera, and converts depths and colours to the
 * packed bytes that vertices carry. Begin reads fog from the device render states, then viewport
 * and camera from the application record, and raises both flags; End lowers the flags and leaves
 * the captured values in place. The fog function reads no device state, so its result depends only
 * on the fog record it is handed.
 */
#include "effects/effect_view.h"

#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"

namespace tobiro::effects {

CEffectView effect_view;

namespace {

bool read_state(IDirect3DDevice9Ex* device, D3DRENDERSTATETYPE state, uint32_t& value)
{
  return device->GetRenderState(state, &value) == S_OK;
}

float as_float(uint32_t bits)
{
  float f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void capture_fog(effect_fog_t& fog)
{
  // Reset first, so that an early return leaves fog disabled with mode 0, for which
  // fog_vertex_factor returns the colour unchanged.
  fog = {};
  IDirect3DDevice9Ex* device = d3d_device();
  uint32_t value = 0;
  if (device == nullptr || !read_state(device, D3DRS_FOGENABLE, value) || value == 0) return;
  uint32_t range = 0;
  read_state(device, D3DRS_RANGEFOGENABLE, range);
  // Range-based fog exists only for vertex fog, so that flag decides which of the two mode states
  // is read.
  fog.mode_state = range == 1 ? D3DRS_FOGVERTEXMODE : D3DRS_FOGTABLEMODE;
  uint32_t mode = 0;
  read_state(device, D3DRENDERSTATETYPE(fog.mode_state), mode);
  fog.mode = int32_t(mode);
  if (fog.mode == 1 || fog.mode == 2) {
    if (read_state(device, D3DRS_FOGDENSITY, value)) fog.density_or_start = as_float(value);
  } else if (fog.mode == 3) {
    if (read_state(device, D3DRS_FOGSTART, value)) fog.density_or_start = as_float(value);
    if (read_state(device, D3DRS_FOGEND, value)) fog.end = as_float(value);
  }
  fog.enabled = true;
}

uint32_t alpha_byte(double f)
{
  // The negated test sends NaN to 0 as well, before the cast could see it.
  if (!(f > 0.0)) return 0;
  if (f > 1.0) return 255;
  return uint32_t(255.0 * f);
}

}  // namespace

bool CEffectView::Begin()
{
  CEffectView& view = effect_view;
  capture_fog(view.fog);
  // Without an application record the viewport and camera keep their previous values, though the
  // flags are still set.
  if (g_d3d_app != nullptr) {
    const D3DVIEWPORT9& vp = g_d3d_app->viewport;
    view.half_width = float(vp.Width) * 0.5f;
    view.half_height = float(vp.Height) * 0.5f;
    // Viewport centre in half-widths: X = 320 with a width of 640 gives 320 / 320 + 1 = 2, and 2 *
    // 320 is pixel 640.
    view.offset_x = view.half_width != 0.0f ? float(vp.X) / view.half_width + 1.0f : 1.0f;
    view.offset_y = view.half_height != 0.0f ? float(vp.Y) / view.half_height + 1.0f : 1.0f;
    view.capture_camera();
  }
  view.active = true;
  view.pending = true;
  return true;
}

void CEffectView::End()
{
  effect_view.active = false;
  effect_view.pending = false;
}

void CEffectView::capture_camera()
{
  if (g_d3d_app == nullptr) return;
  const D3DApplication& app = *g_d3d_app;
  D3DXVECTOR3 dir = app.look_at - app.eye;
  distance = D3DXVec3Length(&dir);
  yaw = std::atan2(dir.x, dir.z);
  // Positive when looking down; coincident eye and look-at points would divide by zero, so they
  // give 0.
  pitch = distance != 0.0f ? std::asin(-dir.y / distance) : 0.0f;
  roll = 0.0f;
  D3DXVec3Normalize(&direction, &dir);
  D3DXVec3Cross(&right, &app.up, &direction);
  const D3DXMATRIX& p = app.projection;
  // A projection without perspective (P34 = 0) has no depth scale.
  scale = p._34 == 0.0f ? 0.0f
                        : (p._11 + p._21 + p._31 / p._34 + p._41) / (p._14 + p._24 + 1.0f + p._44) *
                              float(app.viewport.Width) * 0.5f;
  D3DXMatrixMultiply(&view_projection, &app.view, &app.projection);
}

uint32_t fog_vertex_factor(const effect_fog_t& fog, float depth, uint32_t colour)
{
  constexpr float e = 2.7182819843292236f;
  double f = 0.0;
  switch (fog.mode) {
    case 1:
      f = 1.0 / std::pow(e, double(depth) * fog.density_or_start);
      break;
    case 2:
      f = 1.0 / std::pow(e, std::pow(double(depth) * fog.density_or_start, 2.0));
      break;
    case 3:
      // Start 10, end 20 and depth 15 give 0.5, which alpha_byte truncates to 127. Equal start and
      // end yield an infinity or NaN, which alpha_byte turns into 255 or 0.
      f = double(fog.end - depth) / double(fog.end - fog.density_or_start);
      break;
    default:
      return colour;
  }
  return (colour & 0x00FFFFFFu) | (alpha_byte(f) << 24);
}

uint32_t colour_to_argb(const float4_t& c)
{
  // Out-of-range and NaN channels give 0 rather than an undefined conversion.
  auto byte = [](float v) {
    const float scaled = v * 255.0f;
    return std::fabs(scaled) < 2147483648.0f ? uint32_t(int32_t(scaled)) & 0xFFu : 0u;
  };
  return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

float4_t argb_to_colour(uint32_t argb)
{
  constexpr float k = 0.003921568859368563f;
  return {float((argb >> 16) & 0xFF) * k, float((argb >> 8) & 0xFF) * k, float(argb & 0xFF) * k, float(argb >> 24) * k};
}

uint32_t premultiply_argb(uint32_t argb)
{
  const uint32_t a = argb >> 24;
  // Multiplying before dividing keeps the precision: 100 at alpha 128 is 12800 / 255 = 50.
  const uint32_t r = ((argb >> 16) & 0xFF) * a / 255;
  const uint32_t g = ((argb >> 8) & 0xFF) * a / 255;
  const uint32_t b = (argb & 0xFF) * a / 255;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace tobiro::effects
