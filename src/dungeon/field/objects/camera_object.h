#pragma once
// An orbit camera in the scene object list: a look-at target (the pivot), a
// pitch and a yaw (the angles), a distance (the scale's z) and four
// smoothing rates (the colour). Each update pushes these, with the target
// offset, to the scene camera of the shared field settings, which glides
// toward them. Its position is the eye point.
#include <array>
#include <memory>

#include "dungeon/field/objects/scene_object.h"

namespace ferrow {

class CCameraObj : public CObject {
 public:
  CCameraObj() { info = ObjectInfo::ForKind(ObjectInfo::camera); }

  using CObject::SetPosition;
  void SetPosition(float x, float y, float z) override { SetEye(x, y, z); }
  void SetPosition(const D3DXVECTOR3& eye) override { SetEye(eye); }
  D3DXVECTOR3 GetPosition() override { return GetEye(); }
  void Update(double dt) override;
  // The scene camera's look-at, yaw, pitch, distance and six rates.
  void SaveCamera() override;
  void RestoreCamera() override;

  void SetFocusId(int id);
  int GetFocusId() const;
  void SetEye(float x, float y, float z) { SetEye(D3DXVECTOR3(x, y, z)); }
  // Keeps the target and turns and distances the camera so that the eye
  // lands on the point.
  void SetEye(const D3DXVECTOR3& eye);
  void SetTarget(float x, float y, float z) { SetTarget(D3DXVECTOR3(x, y, z)); }
  void SetTarget(const D3DXVECTOR3& target) { SetPivot(target); }
  void SetDistance(float d);
  void SetSmoothing(float lookAt, float yaw, float pitch, float distance)
  {
    SetSmoothing({lookAt, yaw, pitch, distance});
  }
  void SetSmoothing(const float4& rates) { SetColor(rates); }
  D3DXVECTOR3 GetEye();
  D3DXVECTOR3 GetTarget() { return GetPivot(); }
  float GetDistance() { return GetScale().z; }
  float4 GetSmoothing() { return GetColor(); }
  void SetTargetOffset(float x, float y, float z) { SetTargetOffset(D3DXVECTOR3(x, y, z)); }
  void SetTargetOffset(const D3DXVECTOR3& v) { targetOffset = v; }
  D3DXVECTOR3 GetTargetOffset() const { return targetOffset; }
  // Takes over the scene camera's current values.
  void LoadSceneCamera();

  // Look-at x, y, z, yaw, pitch, distance, then the scene camera's rates in
  // the same order.
  std::array<float, 12> saved{};
  D3DXVECTOR3 targetOffset;
};

// A new camera, listed.
std::shared_ptr<CCameraObj> CreateCamera();

}  // namespace ferrow
