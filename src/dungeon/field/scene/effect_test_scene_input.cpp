// The scene's input step: leaving the scene, steering the actor, the camera,
// the test animations and the developer word.
#include <cmath>
#include <cstdlib>
#include <string>

#include "backends/input/di_application.h"
#include "dungeon/field/scene/effect_test_scene.h"
#include "dungeon/field/scene/game_proc.h"
#include "dungeon/field/walk/walker.h"
#include "foundation/log.h"
#include "platform/input/virtual_keys.h"
#include "runtime/ui_sound.h"
#include "script/script_variables.h"
#include "shell/cursor_shape.h"
#include "shell/window_proc.h"

namespace ferrow {

namespace {

enum { kLeft = 0, kRight = 1 };
constexpr int kPadExitButton = 1;
// Largest stick deflection that still counts as rest: 499 is idle, 500 is not.
constexpr int kStickRest = 499;
constexpr float kWalkSpeed = 24.0f;  // world units a second
constexpr int kKeyC = 'C', kKeyZ = 'Z';
// Typed anywhere in the window, it flips the developer toggle.
constexpr const char* kDeveloperWord = "walkwise";

// The test animations of the digit keys 1 to 9 and 0 (index 10).
constexpr const char* kSpriteTests[11] = {nullptr,    "ATTACK0_%d", "ATTACK10_%d", "CAST0_%d",
                                          "CAST1_%d", "DAMAGE_%d",  "DEFENSE_%d",  "JUMP0_%d",
                                          "JUMP1_%d", "FAINT_%d",   "BASIC_%d"};
// Null entries play nothing: a model has no test for the keys 9 and 0.
constexpr const char* kModelTests[11] = {nullptr,  "ATTACK01", "ATTACK02", "ATTACK03", "ATTACK04", "CAST",
                                         "DAMAGE", "DEATH",    "THROW",    nullptr,    nullptr};

// Kept from the digit keys until the walk uses them, across scenes.
int requestedTest = 0;
// Set from the Z key at the moment a digit is pressed, so letting go of Z later does not end the
// request.
bool loopRequested = false;
bool developerToggle = false;

// DirectInput reports a key or button as down in the high bit of its byte.
bool Held(uint8_t state) { return (state & 0x80) != 0; }

// Compares this frame's state with the last one, so a press or release is seen for one frame only,
// however long the key is held.
struct Edges {
  bool now, before;
  bool pressed() const { return now && !before; }
  bool released() const { return !now && before; }
};

Edges Key(const DIApplication& in, int code) { return {Held(in.keys[code]), Held(in.previous_keys[code])}; }
Edges Button(const DIApplication& in, int i) { return {Held(in.mouse.buttons[i]), Held(in.previous_mouse.buttons[i])}; }
Edges PadButton(const DIApplication& in, int i)
{
  return {Held(in.pad.js.rgbButtons[i]), Held(in.previous_pad.js.rgbButtons[i])};
}

bool PadPresent(const DIApplication& in) { return in.pad_device || in.xinput; }

// No pointer use and, from the devices present, no navigation key, stick or
// pad button.
bool FrameIsIdle(const DIApplication& in)
{
  if (!IsPointerIdle()) return false;
  static constexpr int kNavigationKeys[] = {
      vk::UP,      vk::DOWN,    vk::LEFT,    vk::RIGHT,   vk::RETURN,  vk::ESCAPE,  vk::BACK,         vk::SPACE,
      vk::TAB,     vk::NEXT,    vk::PRIOR,   vk::HOME,    vk::END,     vk::NUMPAD1, vk::NUMPAD2,      vk::NUMPAD3,
      vk::NUMPAD4, vk::NUMPAD5, vk::NUMPAD6, vk::NUMPAD7, vk::NUMPAD8, vk::NUMPAD9, vk::NUMPAD_RETURN};
  if (in.keyboard)
    for (int key : kNavigationKeys)
      if (Held(in.keys[key])) return false;
  if (PadPresent(in)) {
    if (std::abs(in.pad.stick[0]) > kStickRest || std::abs(in.pad.stick[1]) > kStickRest) return false;
    for (uint8_t button : in.pad.js.rgbButtons)
      if (Held(button)) return false;
  }
  return true;
}

// The name ends in the number placeholder "%d".
bool EndsInPlaceholder(const char* name)
{
  const std::string text = name;
  return text.size() >= 2 && text.compare(text.size() - 2, 2, "%d") == 0;
}

bool TypedDeveloperWord()
{
  if (!typed_characters_end_with(kDeveloperWord)) return false;
  // Without clearing, the same word would match again next frame and flip the toggle back.
  clear_typed_characters();
  return true;
}

}  // namespace

// Handles one frame in a fixed order: leaving, steering, camera, digit keys, then movement and
// animation. The camera comes before movement because using it cancels the step. An early return
// skips all that follows, including the cursor shape.
void CEffTest::InputStep(double step, const std::shared_ptr<CObject>& actorObject)
{
  if (!g_input) return;
  const DIApplication& in = *g_input;
  const PointerView pointer = readPointer();

  int32_t shape = CurrentCursorShape();
  if (shape != 0 && IsPointerIdle()) shape = 1;
  if (waitRelease) {
    // Keeps a key or button still held from before from acting on the scene. Digits and letters
    // are not part of the idle test.
    if (!FrameIsIdle(in)) return;
    waitRelease = false;
  }
  const bool shift = Held(in.keys[vk::LSHIFT]) || Held(in.keys[vk::RSHIFT]);
  const bool control = Held(in.keys[vk::LCONTROL]) || Held(in.keys[vk::RCONTROL]);
  const Edges left = Button(in, kLeft), right = Button(in, kRight);
  const bool exitPressed = Key(in, vk::ESCAPE).pressed() || PadButton(in, kPadExitButton).pressed();

  // Escape and the pad button set the point in the frame that also tests it, so the distance is
  // zero and they leave at once. The right button is tested on release: pressed at (100,100), it
  // leaves when released at (102,99) but not at (103,100), which counts as a drag.
  if (right.pressed() || exitPressed) pressPoint = pointer.cursor;
  if (right.released() || exitPressed) {
    if (!left.now && std::abs(pointer.cursor.x - pressPoint.x) <= 2 && std::abs(pointer.cursor.y - pressPoint.y) <= 2) {
      BringProcessToTop("Script");
      SetScriptVariable("Result", 1);
      tobiro::ui_sound::play(u"se001");
    }
    if (actorObject) PlayStanding(*actorObject);
    return;
  }

  if (shape != 0 && shape != 2) shape = 1;
  const D3DXVECTOR3 from = actorObject ? actorObject->GetPosition() : D3DXVECTOR3(0, 0, 0);
  D3DXVECTOR3 move(0, 0, 0), facing(0, 0, 0);
  if (!shift) {
    // The latch outlives the right button while the left one is held. Ending a two-button drag by
    // lifting the right button first therefore does not start a walk; both must be up.
    if (right.now)
      rightLatch = true;
    else if (!left.now)
      rightLatch = false;
    if (left.now && !rightLatch) {
      GroundDirectionToCursor(move, from, pointer);
      facing = move;
    } else if (!left.now) {
      int stick[2];
      D3DXVECTOR3 world(0, 0, 0);
      if (ReadMoveInput(stick)) MoveInputToWorld(world, stick[0], stick[1]);
      if (world.x != 0 || world.y != 0 || world.z != 0) {
        move = facing = world;
        shape = 0;
      } else if (shape != 0 && MouseMovedBothAxes()) {
        GroundDirectionToCursor(facing, from, pointer);
      }
    }
  }
  if (!control) {
    const bool byMouse = OrbitFieldCamera(orbit, step, pointer);
    const bool byKeys = TurnFieldCameraByKeys(shift, shift, step);
    // Facing is kept, so the actor can still turn while the camera moves.
    if (byMouse || byKeys) move = D3DXVECTOR3(0, 0, 0);
    if (byKeys) shape = 0;
  }
  if (shift) {
    bool any = false;
    for (int digit = 1; digit <= 10; ++digit)
      if (Key(in, '0' + digit % 10).pressed()) {
        requestedTest = digit;
        any = true;
      }
    if (any) loopRequested = Held(in.keys[kKeyZ]);
  }
  const bool moving = move.x != 0 || move.z != 0;
  // A looping test gives way to walking, while a one-shot request is kept and played.
  if (moving && loopRequested) requestedTest = 0;

  // While a one-shot test runs, the actor neither moves nor turns. A digit pressed meanwhile stays
  // in requestedTest until the lock is exactly zero.
  if (actorObject && animLock == 0.0) {
    if (moving) {
      // For a move of length 1 at speed 1, a step of 0.05 seconds gives 24 * 0.05 = 1.2 units.
      move = move * (float(speed) * kWalkSpeed * float(step));
      if (collision && !Held(in.keys[kKeyC])) {
        if (offArea) {
          // Walking with C held moves the actor but not the walker, whose position is then stale.
          // Without placing it again, the next step would jump back to where the walker was left.
          Collision_Place(collision, &walker, actorObject->GetPosition());
          offArea = false;
        }
        Collision_MoveStepped(collision, &walker, move);
        actorObject->SetPosition(walker.position);
      } else {
        actorObject->SetPosition(actorObject->GetPosition() + move);
        if (collision) offArea = true;
      }
    }
    // Yaw 0 looks along +z, and facing (1,0,0) gives a quarter turn. A zero facing keeps the old
    // yaw.
    if (facing.x != 0 || facing.z != 0) actorObject->SetYaw(std::atan2(facing.x, facing.z));

    const bool sprite = actorObject->info.kind == ObjectInfo::sprite;
    const char* animation = requestedTest == 0
                                ? (moving ? (sprite ? "RUN_%d" : "MOVE") : (sprite ? "STAND_%d" : "STAND"))
                                : (sprite ? kSpriteTests : kModelTests)[requestedTest];
    if (animation) {
      // "RUN_%d" is looked up as "RUN_1": the first variant stands for all when testing existence
      // and length, while PlayAnimation gets the name with its placeholder.
      const std::string test = EndsInPlaceholder(animation)
                                   ? std::string(animation, std::string(animation).size() - 2) + "1"
                                   : std::string(animation);
      if (actorObject->HasAnimation(test.c_str())) {
        if (requestedTest != 0) actorObject->ClearAnimation();
        actorObject->PlayAnimation(animation, requestedTest != 0 ? loopRequested : true, 0.0);
        if (requestedTest != 0 && !loopRequested) {
          animLock = actorObject->GetAnimationLength(test.c_str());
          debug_log("Animation : %s : %f", test.c_str(), animLock);
        }
      }
    }
    // Dropped even when the actor lacks the animation, so a request is tried once.
    requestedTest = 0;
  }
  SetCursorShape(shape);

  if (TypedDeveloperWord()) {
    developerToggle = !developerToggle;
    tobiro::ui_sound::play(developerToggle ? u"se001" : u"se002");
  }
}

}  // namespace ferrow
