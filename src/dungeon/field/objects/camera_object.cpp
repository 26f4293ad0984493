/*
 * Describes a scene camera by a target, two angles and a distance kept in the object's z scale.
 * Update glides the camera of the shared field settings towards these values, while SaveCamera and
 * LoadSceneCamera read that shared camera, so they see it where the glide has brought it.
 */
#include "dungeon/field/objects/camera_object.h"

#include <algorithm>
#include <cmath>

#include "backends/field_setting.h"
#include "dungeon/field/shared_field_settings.h"

namespace ferrow {

void CCameraObj::Update(double dt)
{
  if (!(flags & kUpdates)) return;
  const double t = GetTimeScale() * dt;
  RunOwnTrack(t);
  SFieldSetting& settings = shared_field_settings();
  const D3DXVECTOR3 at = GetTarget() + GetTargetOffset();
  const float4 rates = GetSmoothing();
  // The look-at rate serves all three look-at components.
  settings.camera_speed = {rates.r, rates.r, rates.r, rates.g, rates.b, rates.a};
  settings.GlideCamera({at.x, at.y, at.z, angles.y, angles.x, GetDistance()}, t);
}

void CCameraObj::SaveCamera()
{
  const SFieldSetting& s = shared_field_settings();
  const SFieldCamera& c = s.camera;
  const SFieldCamera& k = s.camera_speed;
  saved = {c.at_x, c.at_y, c.at_z, c.yaw, c.pitch, c.distance, k.at_x, k.at_y, k.at_z, k.yaw, k.pitch, k.distance};
}

void CCameraObj::RestoreCamera()
{
  SetTarget(saved[0], saved[1], saved[2]);
  SetRotation(saved[3], saved[4], 0.0f);
  SetDistance(saved[5]);
  // Entry 6 stands for all three look-at rates, so 7 and 8 are not read.
  SetSmoothing(saved[6], saved[9], saved[10], saved[11]);
}

void CCameraObj::SetFocusId(int focus)
{
  if (values.empty()) values.resize(1, 0);
  values[0] = focus;
}

int CCameraObj::GetFocusId() const { return values.empty() ? 0 : values[0]; }

void CCameraObj::SetEye(const D3DXVECTOR3& eye)
{
  const D3DXVECTOR3 d = GetTarget() - eye;
  SetDistance(D3DXVec3Length(&d));
  const float distance = GetDistance();
  // An eye on the target has no direction: the camera keeps its angles.
  if (!(distance > 0.0f)) return;
  // The clamp keeps rounding from pushing the ratio outside the range of asin. A target at the
  // origin and an eye at (0, 3, -4) give distance 5, yaw 0 and a pitch whose sine is 0.6; GetEye
  // turns these back into the same eye.
  SetRotation(std::atan2(d.x, d.z), std::asin(std::clamp(-d.y / distance, -1.0f, 1.0f)), 0.0f);
}

void CCameraObj::SetDistance(float d)
{
  const D3DXVECTOR3 s = GetScale();
  SetScale(s.x, s.y, d);
}

D3DXVECTOR3 CCameraObj::GetEye()
{
  const float distance = GetDistance(), pitch = angles.x, yaw = angles.y;
  return GetTarget() + D3DXVECTOR3(-distance * std::cos(pitch) * std::sin(yaw), distance * std::sin(pitch),
                                   -distance * std::cos(pitch) * std::cos(yaw));
}

void CCameraObj::LoadSceneCamera()
{
  const SFieldSetting& s = shared_field_settings();
  const SFieldCamera& c = s.camera;
  const SFieldCamera& k = s.camera_speed;
  SetTarget(c.at_x, c.at_y, c.at_z);
  SetRotation(c.yaw, c.pitch, 0.0f);
  SetDistance(c.distance);
  SetSmoothing(k.at_x, k.yaw, k.pitch, k.distance);
}

std::shared_ptr<CCameraObj> CreateCamera()
{
  auto camera = std::make_shared<CCameraObj>();
  // The scene list shares ownership, so the camera lives on when the caller drops its pointer.
  scene_objects().push_back(camera);
  return camera;
}

}  // namespace ferrow
