#pragma once
// An X-file model with skeletal animation standing in the field scene. It is
// loaded as a field map, so the field renderer draws it in its passes; the
// object places it every frame, tints it, switches its animation by name
// with a short cross-fade and advances it on the object's own time step.
#include <string>

#include "dungeon/field/objects/object_loading.h"
#include "dungeon/field/objects/scene_object.h"

namespace ferrow {

class CModelObj : public CObject {
 public:
  CModelObj() { info = ObjectInfo::ForKind(ObjectInfo::model); }

  void Release() override { model.reset(); }
  bool Load(const char16_t* path) override;
  void ClearAnimation() override { currentAnimation.clear(); }
  // Takes effect in the update this call runs with the step −start, which
  // jumps the new animation ahead by `start`.
  void PlayAnimation(const char* name, bool loop, double start) override;
  // Null: the current animation set; 0 for a name the model does not have.
  double GetAnimationLength(const char* name) override;
  bool HasAnimation(const char* name) override;
  void Update(double dt) override;

  FieldMapRef model;
  std::string currentAnimation;
  std::string requestedAnimation;
};

// The cross-fade between two animations, in seconds.
constexpr double kModelCrossFade = 0.2;
// The model's world matrix: scaled by size × scale, turned by yaw + π, pitch
// and roll about the pivot, and moved to position + offset + lift.
D3DXMATRIX ModelWorldMatrix(const CObject& object);

}  // namespace ferrow
