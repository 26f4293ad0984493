// The live field settings at work: gliding toward targets and putting the
// camera, lights, ambient colour and fog on the device.
#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/field_setting.h"
#include "foundation/random.h"

namespace {

// Treats the three records as plain float arrays, so count must equal the number of consecutive
// floats from the first field on. The distance is measured after the step, so the call that
// arrives already returns false.
bool glide_all(float* current, const float* target, const float* speed, int count, double dt, double period)
{
  bool moving = false;
  for (int i = 0; i < count; ++i) {
    current[i] = field_glide(current[i], target[i], speed[i], dt, period);
    moving = moving || std::fabs(target[i] - current[i]) > kFieldSettled;
  }
  return moving;
}

// A value in [-|amplitude|, |amplitude|) from the global generator.
float shake_offset(float amplitude)
{
  const float a = std::fabs(amplitude);
  return float(-a + 2.0 * a * (double(xorshift128_next()) / 4294967296.0));
}

D3DCOLORVALUE scaled(D3DCOLORVALUE c, float scale) { return {c.r * scale, c.g * scale, c.b * scale, c.a * scale}; }

}  // namespace

// The divisor stays above 1, so a step cannot overshoot. With k = 10, a dt of one period covers
// 1/11 of the gap and a dt of two periods 1/6.
float field_glide(float current, float target, float k, double dt, double period)
{
  if (period == 0.0 || k <= 1.0f) return target;
  if (dt <= 0.0) return current;
  return current + float((target - current) / (k / (dt / period) + 1.0));
}

bool SFieldSetting::GlideCamera(const SFieldCamera& target, double dt, double period)
{
  // The 6 is the float count of SFieldCamera, and target and speed pair up by position: a field
  // added or moved there changes what this glides.
  return glide_all(&camera.at_x, &target.at_x, &camera_speed.at_x, 6, dt, period);
}

bool SFieldSetting::GlidePerspective(const SFieldPerspective& target, double dt, double period)
{
  return glide_all(&perspective.fov, &target.fov, &perspective_speed.fov, 4, dt, period);
}

D3DXVECTOR3 field_eye(const SFieldCamera& camera)
{
  D3DXMATRIX pitch, yaw;
  D3DXMatrixRotationX(&pitch, camera.pitch);
  D3DXMatrixRotationY(&yaw, camera.yaw);
  // Row vectors apply the left matrix first, so the pitch tilts about the x axis before the yaw
  // swings the result round. With yaw 0, pitch 30 degrees and distance 80 the offset is about (0,
  // 40, -69.3).
  const D3DXMATRIX turn = pitch * yaw;
  const D3DXVECTOR3 back(0.0f, 0.0f, -camera.distance);
  D3DXVECTOR3 offset;
  D3DXVec3TransformNormal(&offset, &back, &turn);
  return D3DXVECTOR3(camera.at_x, camera.at_y, camera.at_z) + offset;
}

uint32_t field_scaled_colour(uint32_t argb, float brightness)
{
  if (brightness == 1.0f) return argb;
  uint32_t colour = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const float x = float((argb >> shift) & 0xFF) / 255.0f * brightness;
    // Clamping comes before the conversion, since a float outside the range of uint32_t has no
    // defined result. Channel 128 at brightness 0.5 gives 64, at 2 it gives 255.
    const uint32_t channel = x >= 1.0f ? 255u : x <= 0.0f ? 0u : uint32_t(x * 255.0f + 0.5f);
    colour |= channel << shift;
  }
  return colour;
}

void SFieldSetting::ApplyView() const
{
  const D3DXVECTOR3 eye = Eye();
  // Offset and shake move the target but not the eye, so they turn the view instead of sliding it.
  D3DXVECTOR3 at(camera.at_x + camera_offset[0], camera.at_y + camera_offset[1], camera.at_z + camera_offset[2]);
  if (shake_amplitude != 0.0f) {
    at.x += shake_offset(shake_amplitude);
    at.y += shake_offset(shake_amplitude);
    at.z += shake_offset(shake_amplitude);
  }
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3D_SetLookAt(&eye, &at, &up);
}

void SFieldSetting::ApplyLights() const
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  const bool any = std::any_of(light_enable.begin(), light_enable.end(), [](int32_t on) { return on != 0; });
  device->SetRenderState(D3DRS_LIGHTING, any ? TRUE : FALSE);
  if (!any) return;
  for (uint32_t i = 0; i < 8; ++i) {
    if (light_enable[i]) {
      // Scaling works on a copy, so the record keeps its unscaled colours and repeated calls do
      // not compound the factor.
      D3DLIGHT9 light = lights[i];
      if (light_scale != 1.0f) {
        light.Diffuse = scaled(light.Diffuse, light_scale);
        light.Ambient = scaled(light.Ambient, light_scale);
      }
      device->SetLight(i, &light);
    }
    // Slots that are off are switched off explicitly, or a light enabled by an earlier setting
    // would keep shining.
    device->LightEnable(i, light_enable[i] ? TRUE : FALSE);
  }
}

void SFieldSetting::ApplyAmbient() const
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  device->SetRenderState(D3DRS_AMBIENT, field_scaled_colour(ambient, light_scale));
}

void SFieldSetting::ApplyFog() const
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  device->SetRenderState(D3DRS_FOGENABLE, fog_enable ? TRUE : FALSE);
  if (!fog_enable) return;
  // Vertex fog is preferred, with table fog as the fallback; the other mode is set to NONE so that
  // one of them is in force.
  if (FAILED(device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR))) {
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
  } else {
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
  }
  device->SetRenderState(D3DRS_FOGCOLOR, fog_color);
  device->SetRenderState(D3DRS_RANGEFOGENABLE, TRUE);
  float start = fog_start, end = fog_end;
  // An offset of 0 keeps the fog range fixed. Otherwise the range follows the camera distance:
  // offset 80, distance 120 and start 100 give 140.
  if (fog_offset != 0.0f) {
    const float shift = camera.distance - fog_offset;
    start = std::max(0.0f, start + shift);
    end = std::max(0.0f, end + shift);
  }
  device->SetRenderState(D3DRS_FOGSTART, float_state(start));
  device->SetRenderState(D3DRS_FOGEND, float_state(end));
}
