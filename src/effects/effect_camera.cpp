/*
 * Plays the shared camera track and places the view from its current key. Effects hold the track
 * while they need it; each advance evaluates a running move, then sets the camera if there is a
 * holder and keys.
 */
#include "effects/effect_camera.h"

#include "backends/d3d_app.h"
#include "effects/effect_view.h"

namespace tobiro::effects {

void effect_camera_track_t::release()
{
  // Extra releases are ignored, so the count never drops below zero.
  if (users == 0) return;
  if (--users == 0) {
    track.keys.clear();
    track.times.clear();
    track.length = 0.0;
  }
}

effect_camera_track_t& effect_camera_track()
{
  static effect_camera_track_t camera;
  return camera;
}

void advance_effect_camera(double dt)
{
  effect_camera_track_t& camera = effect_camera_track();
  if (camera.duration != 0.0) {
    camera.elapsed += dt;
    double f = camera.elapsed / camera.duration;
    if (camera.ease != nullptr) f = camera.ease(f);
    keyframe_track_eval(camera.track, f, camera.current);
    // A zero duration ends the move, but the last key keeps placing the camera.
    if (f >= 1.0) camera.duration = 0.0;
  }
  if (camera.users == 0 || camera.track.keys.empty() || g_d3d_app == nullptr) return;
  const keyframe_key_t& k = camera.current;
  D3DXMATRIX back, pitch, yaw, target;
  D3DXMatrixTranslation(&back, 0.0f, 0.0f, -k[12]);
  D3DXMatrixRotationX(&pitch, k[10]);
  D3DXMatrixRotationY(&yaw, k[9]);
  D3DXMatrixTranslation(&target, k[0], k[1], k[2]);
  // The leftmost matrix applies first: back off by the distance, pitch, yaw, then shift to the
  // target.
  const D3DXMATRIX m = back * pitch * yaw * target;
  const D3DXVECTOR3 origin;
  D3DXVECTOR3 eye;
  D3DXVec3TransformCoord(&eye, &origin, &m);
  const D3DXVECTOR3 at(k[0], k[1], k[2]);
  const D3DXVECTOR3 up(k[6], k[7], k[8]);
  D3D_SetLookAt(&eye, &at, &up);
  effect_view.capture_camera();
}

void reset_effect_camera()
{
  effect_camera_track_t& camera = effect_camera_track();
  camera.track = {};
  camera.duration = 0.0;
  camera.users = 0;
}

}  // namespace tobiro::effects
