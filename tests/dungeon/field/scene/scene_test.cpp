// The effect-test scene under injected input and stepped time: what it
// makes, how it is left, how the actor walks on the walk area, the fast
// forward, the test animations, and what a player sees of it.
#include <gtest/gtest.h>

#include <cmath>

#include "dungeon/field/objects/model_object.h"
#include "platform/input/virtual_keys.h"
#include "platform/window_messages.h"
#include "shell/cursor_shape.h"
#include "scene_fixture.h"

using namespace ferrow;

namespace {

// A listed object that adds up the steps it is given.
class TimedObject : public CObject {
 public:
  // Adds up time, not calls: one step of 1/30 s and two of 1/60 s look the same.
  void Update(double dt) override { elapsed += dt; }
  double elapsed = 0.0;
};

class EffTestScene : public SceneFixture {
 protected:
  // Looks the actor up by its id on each call, so no pointer outlives a scene that is made again.
  std::shared_ptr<CObject> Actor() { return FindObjectById(CEffTest::kActorId); }
  D3DXVECTOR3 Where() { return Actor()->GetPosition(); }
  // The cast is unchecked, so this is for scenes whose actor is a model, not a sprite.
  std::string Animation() { return static_cast<CModelObj&>(*Actor()).currentAnimation; }

  // The walker sprite with a damage animation in every direction.
  std::u16string DamageSprite(SpriteFiles& files)
  {
    std::string source = demo_source("sprite/walker.spr.json");
    const size_t picture = source.find("walker.png");
    EXPECT_NE(picture, std::string::npos);
    // 10 is the length of "walker.png". The replacement may change the length of the text, so the
    // list is searched for only afterwards.
    source.replace(picture, 10, files.Picture("walker", 96, 192, std::vector<uint32_t>(96 * 192, 0xFF808080u)));
    const size_t list = source.find("\"animations\": [");
    EXPECT_NE(list, std::string::npos);
    std::string damage;
    for (int i = 0; i < 4; ++i) damage += "{\"name\": \"DAMAGE_" + std::to_string(i) + "\", \"text\": \"s250p1,2\"},";
    // 15 is the length of the searched text, so the entries land right behind the bracket. Each
    // ends in a comma, which needs an existing entry to follow.
    source.insert(list + 15, damage);
    return files.Write("walker", source);
  }
};

TEST_F(EffTestScene, CreateListsItsObjectsBelowTheScenarioAfterOneSecondAhead)
{
  SpriteFiles files;
  const std::u16string sprite = DamageSprite(files);
  // A model of the sprite's name too: the sprite is preferred.
  CopyDemo("actor.x", sprite + u".x");
  struct Case {
    std::u16string actor;
    int32_t kind, directions;
    float radius;
  };
  for (const Case& c : {Case{model_, ObjectInfo::model, 0, 1.0f}, Case{sprite, ObjectInfo::sprite, 4, 2.0f}}) {
    // Listed before the scene is made, so that it receives the steps Create runs ahead: 30 × 1/30
    // s = 1 s.
    auto timed = std::make_shared<TimedObject>();
    scene_objects().push_back(timed);
    bool created = false;
    Make(c.actor, &created);
    EXPECT_TRUE(created);
    EXPECT_NEAR(timed->elapsed, 1.0, 1e-9) << "thirty steps of 1/30 s";
    ASSERT_TRUE(FindObjectById(CEffTest::kFieldId));
    ASSERT_TRUE(FindObjectById(CEffTest::kCameraId));
    ASSERT_TRUE(Actor());
    EXPECT_EQ(FindObjectById(CEffTest::kFieldId)->info.kind, ObjectInfo::field);
    EXPECT_EQ(FindObjectById(CEffTest::kCameraId)->info.kind, ObjectInfo::camera);
    EXPECT_EQ(Actor()->info.kind, c.kind);
    EXPECT_EQ(Actor()->info.directions, c.directions);
    EXPECT_EQ(Actor()->info.radius, c.radius);
    EXPECT_EQ(Actor()->info.height, 8.0f);
    // The camera looks at a point a third of the actor's height above its feet: 8 / 3, about 2.67
    // units.
    EXPECT_NEAR(shared_field_settings().camera.at_y, Where().y + 8.0f / 3.0f, 1e-5f) << "the camera follows";
    const std::vector<CProcess*>& stack = CProcess::Stack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack.back(), script_.get());
    // The scene sits directly below the scenario, which keeps the top.
    EXPECT_EQ(stack[stack.size() - 2], process_);
    // Deleting the process nulls process_ through the address it was given and empties the object
    // list, the timed object included. The next case therefore starts from nothing.
    delete process_;
    EXPECT_EQ(process_, nullptr) << "the holder is cleared";
    EXPECT_TRUE(scene_objects().empty());
  }
}

TEST_F(EffTestScene, ARightClickEscapeOrPadButtonLeavesADragDoesNot)
{
  MakeOnTop(model_);
  Frame({});
  // Press, move 10 pixels, release: that is far enough to count as a drag.
  Frame({}, {kRight}, {640, 360});
  Frame({}, {kRight}, {650, 360});
  Frame({}, {}, {650, 360});
  EXPECT_EQ(CProcess::Top(), process_) << "a drag turns the camera only";
  Frame({vk::ESCAPE}, {kLeft});
  EXPECT_EQ(CProcess::Top(), process_) << "not while the left button is held";
  EXPECT_TRUE(sounds_.empty());
  EXPECT_EQ(GetScriptVariable("Result"), 0);

  struct Exit {
    const char* name;
    std::function<void()> frames;
  };
  const Exit exits[] = {
      {"click",
       [&] {
         // The cursor moves 2 pixels on each axis between press and release, and this still counts
         // as a click.
         Frame({}, {kRight}, {640, 360});
         Frame({}, {}, {642, 358});
       }},
      {"escape", [&] { Frame({vk::ESCAPE}); }},
      {"pad",
       [&] {
         input_.pad.js.rgbButtons[1] = kHeld;
         Frame({});
         // Frame shifts only keys and mouse into the previous state, so the pad's button is moved
         // there by hand and then let go.
         input_.previous_pad.js.rgbButtons[1] = kHeld;
         input_.pad.js.rgbButtons[1] = 0;
       }},
  };
  for (const Exit& exit : exits) {
    CProcess::BringToTop(process_);
    // Input is ignored after leaving until an idle frame has passed. Without these frames the
    // second and third exits could be swallowed.
    Frame({});
    Frame({});
    // Sounds and result are reset for each exit, so each must play its one sound and set the
    // result itself.
    sounds_.clear();
    SetScriptVariable("Result", 0);
    exit.frames();
    EXPECT_EQ(CProcess::Top(), script_.get()) << exit.name;
    EXPECT_EQ(GetScriptVariable("Result"), 1) << exit.name;
    EXPECT_EQ(sounds_, std::vector<std::u16string>{u"se001"}) << exit.name;
  }
}

TEST_F(EffTestScene, AfterLeavingHeldInputIsIgnoredUntilAnIdleFrame)
{
  MakeOnTop(model_);
  Frame({vk::ESCAPE});
  ASSERT_EQ(CProcess::Top(), script_.get());
  CProcess::BringToTop(process_);
  const D3DXVECTOR3 start = Where();
  // The key is held from the first frame after the return, so no idle frame comes between and the
  // actor stays put.
  for (int i = 0; i < 3; ++i) Frame({vk::RIGHT});
  EXPECT_EQ(Where().x, start.x);
  Frame({});
  Frame({vk::RIGHT});
  EXPECT_GT(Where().x, start.x);
}

TEST_F(EffTestScene, TheActorWalksOnTheWalkAreaAndThroughWallsWithC)
{
  CEffTest* scene = MakeOnTop(model_);
  Frame({vk::RIGHT});
  // One frame of 1/60 s gives 24 / 60 = 0.4 units.
  EXPECT_NEAR(Where().x, 24.0f / 60.0f, 1e-4f) << "24 units a second";
  EXPECT_NEAR(Where().z, 0.0f, 1e-4f);
  EXPECT_NEAR(Actor()->GetYaw(), float(M_PI / 2), 1e-4f) << "facing the way it walks";
  // Sixty more frames would cover 24 units, but the edge at x = 8 stops the actor at 8 - 0.1 =
  // 7.9.
  for (int i = 0; i < 60; ++i) Frame({vk::RIGHT});
  EXPECT_NEAR(Where().x, 8.0f - 0.1f, 1e-3f) << "kept a radius from the field's edge";
  EXPECT_NEAR(Where().y, 0.0f, 1e-5f);

  // Five frames of 0.4 units add 2 to 7.9, giving about 9.9, which is well past the edge.
  for (int i = 0; i < 5; ++i) Frame({vk::RIGHT, 'C'});
  EXPECT_GT(Where().x, 9.0f) << "through the wall";
  EXPECT_TRUE(scene->offArea);
  // The first frame without C puts the actor back on the area, although the arrow key still pushes
  // outwards.
  Frame({vk::RIGHT});
  EXPECT_LE(Where().x, 8.0f - 0.1f + 1e-3f) << "placed on the area again";
  EXPECT_FALSE(scene->offArea);
}

TEST_F(EffTestScene, WalkingByKeysHidesTheCursorAndAMouseMoveOnTopShowsIt)
{
  MakeOnTop(model_);
  // Starts from a shape other than 0, so that the hiding can be seen.
  SetCursorShape(1);
  Frame({vk::RIGHT});
  EXPECT_EQ(CurrentCursorShape(), 0);
  CProcess::BringToTop(script_.get());
  // The message goes straight to the scene's process, so the scene itself has to check that it is
  // on top.
  process_->OnMessage(nullptr, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(CurrentCursorShape(), 0) << "not while the scenario is on top";
  CProcess::BringToTop(process_);
  EXPECT_EQ(process_->OnMessage(nullptr, WM_MOUSEMOVE, 0, 0), 1) << "left to others";
  EXPECT_EQ(CurrentCursorShape(), 1);
}

TEST_F(EffTestScene, ControlRunsTheSceneFourTimesAsFastWithoutTheCamera)
{
  MakeOnTop(model_);
  auto timed = std::make_shared<TimedObject>();
  scene_objects().push_back(timed);
  // At 1/60 s the scene gets four times the frame's time. At 1/30 s it gets 1/12 s, which is only
  // 2.5 times: long frames are not multiplied by four.
  const std::pair<double, double> steps[] = {{1.0 / 60.0, 4.0 / 60.0}, {1.0 / 30.0, 1.0 / 12.0}};
  for (const auto& [dt, expected] : steps) {
    timed->elapsed = 0.0;
    Frame({vk::LCONTROL}, {}, {640, 360}, dt);
    EXPECT_NEAR(timed->elapsed, expected, 1e-12) << dt;
  }
  // Read once for both passes. The pass with control comes first and must leave the yaw alone, so
  // the value still holds for the second.
  const float yaw = shared_field_settings().camera.yaw;
  for (const bool control : {true, false}) {
    const std::vector<int> keys = control ? std::vector<int>{vk::RCONTROL} : std::vector<int>{};
    Frame(keys);
    Frame(keys, {kRight}, {100, 100});
    // The drag covers 40 pixels to the right, which turns the camera by 0.1745 radians, about 10
    // degrees.
    Frame(keys, {kRight}, {140, 100});
    Frame(keys);
    EXPECT_NEAR(shared_field_settings().camera.yaw, control ? yaw : yaw + 0.1745f, 1e-4f) << control;
  }
}

TEST_F(EffTestScene, ShiftAndADigitPlayATestAnimation)
{
  CEffTest* scene = MakeOnTop(model_);
  Frame({});
  log_lines log;
  Frame({vk::LSHIFT, '9'});
  EXPECT_EQ(Animation(), "STAND") << "key 9 has no model animation";

  Frame({vk::LSHIFT, '6'});
  EXPECT_EQ(Animation(), "DAMAGE");
  const double length = Actor()->GetAnimationLength("DAMAGE");
  // With a length of 0 there would be no lock, and the checks below would mean nothing.
  ASSERT_GT(length, 0.0);
  // After the frame that starts the animation, one step of 1/60 s is already gone from the lock.
  EXPECT_NEAR(scene->animLock, length - 1.0 / 60.0, 1e-9);
  EXPECT_NE(log.take().find("Animation : DAMAGE : " + std::to_string(length)), std::string::npos);
  const D3DXVECTOR3 start = Where();
  Frame({vk::RIGHT});
  EXPECT_EQ(Where().x, start.x) << "locked while it plays";
  while (scene->animLock > 0.0) Frame({});
  Frame({vk::RIGHT});
  EXPECT_GT(Where().x, start.x);

  Frame({});
  // Z makes the animation loop. It has no end to wait for, so the actor must stay free to walk.
  Frame({vk::LSHIFT, 'Z', '6'});
  EXPECT_EQ(Animation(), "DAMAGE");
  EXPECT_EQ(scene->animLock, 0.0) << "a looping one does not lock";
  Frame({vk::RIGHT});
  EXPECT_EQ(Animation(), "MOVE") << "walking ends it";
}

TEST_F(EffTestScene, ShiftFiveOnASpritePlaysItsDamageOnce)
{
  SpriteFiles files;
  CEffTest* scene = MakeOnTop(DamageSprite(files));
  Frame({});
  log_lines log;
  // The right shift key works like the left one. On a sprite, damage is under 5, while the model
  // has it under 6, and the logged name carries a direction.
  Frame({vk::RSHIFT, '5'});
  EXPECT_GT(scene->animLock, 0.0);
  EXPECT_NE(log.take().find("Animation : DAMAGE_1 : "), std::string::npos);
}

TEST_F(EffTestScene, OnTopItDrawsTheScenarioThenTheFieldWithTheWalker)
{
  SpriteFiles files;
  std::string source = demo_source("sprite/walker.spr.json");
  const size_t picture = source.find("walker.png");
  ASSERT_NE(picture, std::string::npos);
  // The whole picture is plain opaque red, so a pixel of the walker can be compared exactly.
  source.replace(picture, 10, files.Picture("walker", 96, 192, std::vector<uint32_t>(96 * 192, 0xFFFF0000u)));
  MakeOnTop(files.Write("walker", source));
  auto draw = [&] {
    dev()->BeginScene();
    process_->Draw();
    dev()->EndScene();
  };
  // The pixel where the scene's camera shows a point.
  auto shown = [&](D3DXVECTOR3 at, int raise = 0) {
    const D3DXMATRIX view_projection = g_d3d_app->view * g_d3d_app->projection;
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, &at, &view_projection);
    // Maps -1..1 on both axes to 1280 × 720 with Y turned over: (0, 0) becomes pixel (640, 360).
    // raise moves the point up the screen, from the walker's feet onto its body.
    const int x = int((clip.x + 1) * 640), y = int((1 - clip.y) * 360) - raise;
    EXPECT_TRUE(x >= 0 && x < 1280 && y >= 0 && y < 720) << x << "," << y;
    // Points off the screen give 0 instead of a read outside the target.
    return x >= 0 && x < 1280 && y >= 0 && y < 720 ? pixel(x, y) : 0u;
  };
  auto channel = [](uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); };

  Frame({});
  draw();
  EXPECT_EQ(script_->draws, std::vector<bool>{false}) << "the scenario drew once, with the scene hidden";
  EXPECT_EQ(process_->visible, 1);
  const uint32_t grass = shown(D3DXVECTOR3(-5, 0, -5)), stone = shown(D3DXVECTOR3(3, 3, 3));
  // Shift 8 picks green and 16 red. The grass must be clearly greener than red, while the stone is
  // redder than green.
  EXPECT_GT(channel(grass, 8), channel(grass, 16) + 40) << std::hex << grass;
  EXPECT_GT(channel(stone, 16), channel(stone, 8)) << std::hex << stone;
  EXPECT_EQ(shown(Where(), 10), 0xFFFF0000u) << "the walker stands on the grass";

  // At 24 units a second, ten frames carry the walker 4 units, enough to clear the origin checked
  // last.
  for (int i = 0; i < 10; ++i) Frame({vk::LEFT});
  draw();
  EXPECT_EQ(shown(Where(), 10), 0xFFFF0000u) << "and is seen where it walked";
  EXPECT_NE(shown(D3DXVECTOR3(0, 0, 0), 10), 0xFFFF0000u);
}

}  // namespace
