#pragma once
// The effect-test scene: one actor (a sprite, else a model) standing on a
// field map and walking on the field's walk area under keyboard, mouse or
// pad, playing its animations on request, under a free orbiting camera. A
// right-click without dragging, Escape or pad button 1 hands control back to
// the scenario with "Result" 1.
#include <memory>

#include "dungeon/field/objects/camera_object.h"
#include "dungeon/field/objects/scene_object.h"
#include "dungeon/field/scene/game_main.h"
#include "dungeon/field/walk/walker.h"

struct Collision;

namespace ferrow {

class CEffTest : public CGameMain {
 public:
  // Object ids the scene gives its objects.
  enum : int32_t { kFieldId = -1, kActorId = -10, kCameraId = -20 };

  CEffTest() : CGameMain("EffTest") {}
  // Empties the scene object list and the tween tracks, ends every effect
  // and lets go of the walk area.
  ~CEffTest() override;

  // Loads the field model and its walk area (the field's name followed by
  // "wayB") from the model folder, makes the actor from the sprite folder,
  // else from the model folder, and a camera following it, then runs the
  // scene for one second without input. False when there is no actor.
  bool Create(const char16_t* field, const char16_t* actor);
  // A static model placed into the field by scaling, then yaw-pitch-roll
  // rotation (radians), then translation; false without a field object or
  // when the model does not load.
  bool AddObject(const char16_t* name, float x, float y, float z, float scaleX, float scaleY, float scaleZ, float pitch,
                 float yaw, float roll);

  void Update(double dt) override;
  void Draw() override;
  // A mouse move over the scene on top shows a hidden cursor.
  int32_t OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

  POINT pressPoint{-1, -1};  // the cursor when an exit input went down
  bool rightLatch = false;   // the right button is held: the left one does not walk
  bool live = true;          // false while the scene runs ahead without input
  bool waitRelease = false;  // input is ignored until a frame without any
  double animLock = 0.0;     // time left of a one-shot test animation
  Collision* collision = nullptr;
  CollisionWalker walker;
  bool offArea = false;  // moved through walls: placed again before the next walk
  std::weak_ptr<CObject> field;
  std::weak_ptr<CObject> actor;
  std::weak_ptr<CCameraObj> camera;
  double speed = 1.0;
  // Where the pointer is read; tests place it.
  PointerView (*readPointer)() = ReadPointerView;

 private:
  bool OnTop() const;
  void InputStep(double step, const std::shared_ptr<CObject>& actor);
  void FollowActor(const std::shared_ptr<CObject>& actor);
  void PlayStanding(CObject& actor);
};

}  // namespace ferrow
