#pragma once
// A 2D animated sprite standing in the field scene. Every update compares
// the object's yaw with the scene camera's, snaps the difference with some
// hysteresis so that the picture does not flicker at sector borders, and
// picks the directional variant (image index and mirroring) of the
// requested animation.
#include <memory>
#include <string>

#include "dungeon/field/objects/scene_object.h"

class ISprite;

namespace ferrow {

class CSpriteObj : public CObject {
 public:
  CSpriteObj() { info = ObjectInfo::ForKind(ObjectInfo::sprite); }

  void Release() override;
  bool Load(const char16_t* path) override;
  void ClearAnimation() override { currentAnimation.clear(); }
  // A name may end in a placeholder ("RUN_%d") for the direction index. The
  // change takes effect in the update this call runs with the step −start.
  void PlayAnimation(const char* name, bool loop, double start) override;
  // Null: the current animation.
  double GetAnimationLength(const char* name) override;
  bool HasAnimation(const char* name) override;
  void Update(double dt) override;
  void Draw(int pass, int layer) override;

  std::shared_ptr<ISprite> sprite;
  float lastRelativeAngle = 0.0f;
  std::string currentAnimation;
  std::string requestedAnimation;
};

// The longest resolved animation name.
constexpr size_t kSpriteAnimationNameLimit = 31;

// The relative angle (radians) snapped with hysteresis against the angle
// chosen before; angles between the bands stay as they are.
float SnapRelativeAngle(float rel, float last);
// The image index for a view direction of d degrees, and whether the image
// is mirrored, by the sprite's count of directions.
struct DirectionImage {
  int index;
  bool mirrored;
};
DirectionImage ImageForDirection(int32_t directions, float degrees);

}  // namespace ferrow
