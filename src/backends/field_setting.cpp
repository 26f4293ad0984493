/*
 * Gives a scene record its defaults, which stand wherever a definition text sets nothing else:
 * open look-at ranges, a pitch of 20 to 40 degrees and one white directional light that is not
 * enabled.
 */
#include "backends/field_setting.h"

#include <limits>

#include "backends/d3d_app.h"

SFieldSetting::SFieldSetting()
{
  constexpr float lowest = std::numeric_limits<float>::lowest();
  constexpr float largest = std::numeric_limits<float>::max();
  constexpr float two_pi = 6.2831855f;
  camera_min = {lowest, lowest, lowest, 0.0f, 20.0f * kFieldDegree, 80.0f};
  camera_max = {largest, largest, largest, two_pi, 40.0f * kFieldDegree, 240.0f};
  // field_glide returns the target for factors up to 1, so by default a glide arrives in one step.
  camera_speed = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  perspective_speed = {1.0f, 1.0f, 1.0f, 1.0f};
  camera = {0.0f, 0.0f, 0.0f, 0.0f, 20.0f * kFieldDegree, 80.0f};
  const bool sized = g_d3d_app && g_d3d_app->present.BackBufferWidth && g_d3d_app->present.BackBufferHeight;
  const float aspect = sized ? float(g_d3d_app->present.BackBufferWidth) / float(g_d3d_app->present.BackBufferHeight)
                             : kFieldDefaultAspect;
  perspective = {3.1415927f / 16.0f, aspect, 1.0f, 2000.0f};
  D3DLIGHT9& light = lights[0];
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {0.7f, 0.7f, 0.7f, 1.0f};
  light.Direction = {1.0f, 1.0f, 1.0f};
}
