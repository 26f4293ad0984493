/*
 * Checks how mouse, keys and stick turn and distance the field camera, and how movement on the
 * screen becomes a direction on the ground. The first fixture feeds a local input object through
 * the global g_input and reads the camera from the shared settings, frame by frame, with the drag
 * state kept between frames. The second sets up a real view, because the ground directions depend
 * on where the camera looks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/d3d_fixture.h"
#include "backends/field_setting.h"
#include "backends/input/di_application.h"
#include "dungeon/field/objects/view_controls.h"
#include "dungeon/field/shared_field_settings.h"
#include "platform/input/virtual_keys.h"

using namespace ferrow;

namespace {

constexpr uint8_t kHeld = 0x80;
enum { kLeft = 0, kRight = 1, kMiddle = 2 };

class ViewControls : public ::testing::Test {
 protected:
  void SetUp() override
  {
    g_input = &input_;
    shared_field_settings() = SFieldSetting();
    // The last three values are yaw 0, pitch 0.5 and distance 100, the start that the expectations
    // below build on.
    shared_field_settings().camera = {0, 0, 0, 0, 0.5f, 100.0f};
  }
  // The input object is a member of the fixture and dies with it, so the global pointer must not
  // outlast the test.
  void TearDown() override { g_input = nullptr; }

  // One frame: the buttons held now (the last frame's become the previous
  // ones), the wheel, and the cursor.
  bool Frame(std::initializer_list<int> held, int x, int y, int wheel = 0, double dt = 1.0 / 60.0)
  {
    // The copy has to come before the reset: a press is seen by comparing this frame's buttons
    // with the last frame's.
    input_.previous_mouse = input_.mouse;
    input_.mouse = {};
    for (int b : held) input_.mouse.buttons[b] = kHeld;
    input_.mouse.wheel = wheel;
    return OrbitFieldCamera(state_, dt, {{x, y}, 1280, 720});
  }

  DIApplication input_;
  OrbitState state_;
};

TEST_F(ViewControls, ARightDragTurnsAndOnlyPressesInsideTheWindowStartOne)
{
  const SFieldCamera& camera = shared_field_settings().camera;
  EXPECT_FALSE(Frame({kRight}, 1300, 100)) << "pressed outside the client area";
  // Still held from a press at x = 1300, beyond the width of 1280, so this is no new press. The
  // empty frame below releases the button before the real drag begins.
  EXPECT_FALSE(Frame({kRight}, 1340, 100));
  EXPECT_FALSE(state_.dragging);
  Frame({}, 100, 100);

  Frame({kRight}, 100, 100);
  EXPECT_TRUE(Frame({kRight}, 140, 100));
  // 40 pixels turned the camera by 10 degrees, or 0.25 degrees a pixel. The pitch below moves at
  // half that rate.
  EXPECT_NEAR(camera.yaw, 0.1745f, 1e-4f);
  EXPECT_FLOAT_EQ(camera.pitch, 0.5f);
  Frame({kRight}, 140, 108);
  EXPECT_NEAR(camera.pitch, 0.5f + 8 * 0.125f * float(M_PI / 180), 1e-6f);

  Frame({}, 140, 108);
  EXPECT_FALSE(state_.dragging) << "releasing ends the drag";
  EXPECT_FALSE(Frame({}, 400, 400));
}

TEST_F(ViewControls, MiddleOrBothButtonsDistanceTheCamera)
{
  Frame({kMiddle}, 10, 10);
  Frame({kMiddle}, 10, 20);
  // Ten pixels downward add 10 * 64 * pi / 180, about 11.2 units.
  EXPECT_NEAR(shared_field_settings().camera.distance, 100.0f + 10 * 64 * float(M_PI / 180), 1e-3f);
}

TEST_F(ViewControls, AWheelNotchZoomsFiveUnitsOverAFiftiethOfASecond)
{
  // Five units in 1/50 second is 250 a second, about 4.2 in a frame of 1/60. The notch therefore
  // needs two frames, and the third must add nothing.
  Frame({}, 10, 10, -1);
  Frame({}, 10, 10);
  Frame({}, 10, 10);
  EXPECT_NEAR(shared_field_settings().camera.distance, 105.0f, 1e-3f);
  EXPECT_NEAR(state_.pendingZoom, 0.0f, 1e-3f);
  Frame({}, 10, 10, 1);
  EXPECT_LT(shared_field_settings().camera.distance, 105.0f);
}

TEST_F(ViewControls, MoveInputSumsStickAndKeys)
{
  // A stick at (400, 600) passes unchanged, while (400, 300) is too weak to count. Each key adds
  // 1000 along its axes: NUMPAD9 gives (1000, -1000) and LEFT (-1000, 0), together (0, -1000).
  // Opposite keys cancel and count as no input.
  const struct {
    int stick_x, stick_y;
    std::vector<int> keys;
    bool any;
    int x, y;
  } cases[] = {
      {400, 600, {}, true, 400, 600},           {400, 300, {}, false, 0, 0},
      {0, 0, {vk::UP, vk::DOWN}, false, 0, 0},  {0, 0, {vk::NUMPAD9, vk::LEFT}, true, 0, -1000},
      {0, 0, {vk::NUMPAD1}, true, -1000, 1000},
  };
  for (const auto& c : cases) {
    input_ = DIApplication();
    input_.pad.stick[0] = c.stick_x;
    input_.pad.stick[1] = c.stick_y;
    for (int key : c.keys) input_.keys[key] = kHeld;
    // The 7s show that zeros are written even when the result is null.
    int out[2] = {7, 7};
    EXPECT_EQ(ReadMoveInput(out) != nullptr, c.any);
    EXPECT_EQ(out[0], c.x);
    EXPECT_EQ(out[1], c.y);
  }
}

TEST_F(ViewControls, NoMovementStaysZeroAndTheMouseTests)
{
  D3DXVECTOR3 out(1, 1, 1);
  MoveInputToWorld(out, 0, 0);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.y, 0.0f);
  EXPECT_EQ(out.z, 0.0f);

  EXPECT_TRUE(IsPointerIdle()) << "no mouse";
  input_.mouse_input = std::make_unique<DIApplication::mouse_block>();
  EXPECT_TRUE(IsPointerIdle());
  // Buttons beyond the three named ones also count as use of the mouse.
  input_.mouse.buttons[5] = kHeld;
  EXPECT_FALSE(IsPointerIdle());
  input_.mouse.buttons[5] = 0;
  input_.mouse.wheel = 1;
  EXPECT_FALSE(IsPointerIdle());

  input_.mouse.dx = 3;
  EXPECT_FALSE(MouseMovedBothAxes());
  input_.mouse.dy = -1;
  EXPECT_TRUE(MouseMovedBothAxes());
}

}  // namespace

namespace {

// The view looks along +x from the side: screen right is world -z, screen
// up (away from the viewer) world +x.
TEST_F(ViewControls, KeysTurnAndDistanceTheCameraOnlyWhenAsked)
{
  struct Case {
    int key;
    bool turn, zoom;
    float yaw, pitch, distance;
  };
  // Half a second at each key's rate: 25 degrees a second of pitch, 90 of yaw and 100 units of
  // distance. The last two rows hold a key whose kind of change was not asked for, so nothing
  // moves.
  const Case cases[] = {
      {vk::UP, true, false, 0.0f, 0.5f + 0.4363323f / 2, 100.0f},
      {vk::DOWN, true, false, 0.0f, 0.5f - 0.4363323f / 2, 100.0f},
      {vk::LEFT, true, false, float(M_PI / 4), 0.5f, 100.0f},
      {vk::RIGHT, true, false, float(-M_PI / 4), 0.5f, 100.0f},
      {vk::PRIOR, false, true, 0.0f, 0.5f, 50.0f},
      {vk::NEXT, false, true, 0.0f, 0.5f, 150.0f},
      {vk::UP, false, true, 0.0f, 0.5f, 100.0f},
      {vk::NEXT, true, false, 0.0f, 0.5f, 100.0f},
  };
  for (const Case& c : cases) {
    // Changes add up in the shared camera, so each case starts from the same one.
    shared_field_settings().camera = {0, 0, 0, 0, 0.5f, 100.0f};
    input_.keys[c.key] = kHeld;
    const bool changed = TurnFieldCameraByKeys(c.turn, c.zoom, 0.5);
    input_.keys[c.key] = 0;
    const SFieldCamera& camera = shared_field_settings().camera;
    EXPECT_NEAR(camera.yaw, c.yaw, 1e-6f) << c.key;
    EXPECT_NEAR(camera.pitch, c.pitch, 1e-6f) << c.key;
    EXPECT_NEAR(camera.distance, c.distance, 1e-4f) << c.key;
    EXPECT_EQ(changed, camera.yaw != 0.0f || camera.pitch != 0.5f || camera.distance != 100.0f) << c.key;
  }
}

class ViewDirections : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    shared_field_settings() = SFieldSetting();
    const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0, 1};
    D3D_SetViewport(&viewport);
    D3D_SetPerspective(float(M_PI / 4), 16.0f / 9.0f, 1.0f, 100.0f);
    // The eye sits above the ground and looks down at the origin, so a ground direction must drop
    // the tilt of the view and keep its heading.
    const D3DXVECTOR3 eye(-10, 5, 0), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
  }
  static void ExpectGround(const D3DXVECTOR3& v, float x, float z)
  {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_NEAR(v.z, z, 1e-4f);
  }
};

TEST_F(ViewDirections, ScreenMovementsTurnWithTheViewsHeading)
{
  D3DXVECTOR3 out;
  MoveInputToWorld(out, 1000, 0);
  // A full deflection of 1000 gives a direction of length 1.
  ExpectGround(out, 0, -1);
  MoveInputToWorld(out, 0, -1000);
  ExpectGround(out, 1, 0);

  // The cursor right of the point's place on the screen (the origin shows
  // at the centre) points along screen right; above it, away from the eye.
  GroundDirectionToCursor(out, D3DXVECTOR3(0, 0, 0), {{1200, 360}, 1280, 720});
  ExpectGround(out, 0, -1);
  GroundDirectionToCursor(out, D3DXVECTOR3(0, 0, 0), {{640, 20}, 1280, 720});
  ExpectGround(out, 1, 0);
}

}  // namespace
