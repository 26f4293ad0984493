/*
 * Copies the device record's viewport, matrices and camera into one shared global that passes read
 * afterwards. Derived values, the view × projection product and the unit forward vectors, are
 * computed once here. Without a device record nothing changes, so readers keep the last values.
 */
#include "backends/render_view_state.h"

#include <cstring>

#include "backends/d3d_app.h"

namespace tobiro::render {

view_state_t view_state;

namespace {

D3DXVECTOR3 unit(D3DXVECTOR3 v)
{
  // A zero-length vector stays zero, as when the eye sits on the look-at point.
  D3DXVECTOR3 out(0, 0, 0);
  if (D3DXVec3Length(&v) > 0.0f) D3DXVec3Normalize(&out, &v);
  return out;
}

}  // namespace

void refresh_view_state(float yaw, float pitch, float distance)
{
  if (!g_d3d_app) return;
  view_state_t& s = view_state;
  s.viewport = g_d3d_app->viewport;
  s.view = g_d3d_app->view;
  s.projection = g_d3d_app->projection;
  D3DXMatrixIdentity(&s.identity);
  s.view_projection = s.view * s.projection;
  // Stamp 0 means never filled, so the first refresh counts as a change.
  if (s.stamp == 0 || std::memcmp(&s.cached_viewport, &s.viewport, sizeof s.viewport) != 0 ||
      std::memcmp(&s.cached_view_projection, &s.view_projection, sizeof s.view_projection) != 0) {
    s.cached_viewport = s.viewport;
    s.cached_view_projection = s.view_projection;
    if (++s.stamp == 0) s.stamp = 1;
  }
  std::memcpy(s.perspective, g_d3d_app->perspective, sizeof s.perspective);
  s.look_at = g_d3d_app->look_at;
  s.yaw = yaw;
  s.pitch = pitch;
  s.distance = distance;
  s.eye = g_d3d_app->eye;
  s.up = g_d3d_app->up;
  s.forward = unit(s.look_at - s.eye);
  s.forward_horizontal = unit(D3DXVECTOR3(s.forward.x, 0.0f, s.forward.z));
}

}  // namespace tobiro::render
