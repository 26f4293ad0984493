/*
 * Checks how joysticks reach g_input->pad, either through the XInput path or the DirectInput one.
 * The device tests attach a virtual joystick, mostly let SetPadDevice pick it up, then change its
 * axes, buttons or hat and poll. The joystick has to be attached before SetPadDevice is called.
 * Both paths fill the same DirectInput-shaped record, with axes from -1000 to 1000.
 */
#include "backends/input_fixture.h"
#include "platform/input/xinput.h"

// Pads are SDL virtual joysticks: a game controller becomes the
// XInput-shaped pad, any other joystick the DirectInput-shaped one.
class PadTest : public InputTest {
 protected:
  void TearDown() override
  {
    // The input object lets go of the pad before the device disappears, and the device is detached
    // while SDL is still running. InputTest::TearDown calls Terminate again, so it must bear a
    // second call.
    DIApplication::Terminate();
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    InputTest::TearDown();
  }

  void attach(SDL_JoystickType type, int axes, int buttons, int hats)
  {
    device_ = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr);
  }

  // SDL reads a virtual joystick's trigger axis over its whole range.
  static Sint16 trigger_raw(int controller_value) { return Sint16(controller_value * 2 - 32768); }

  // -1 means that nothing was attached, and TearDown then detaches nothing.
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(PadTest, GameControllerIsAnXInputPad)
{
  attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_TRUE(SDL_IsGameController(device_));
  ASSERT_EQ(DIApplication::SetPadDevice(nullptr, uint32_t(-1)), S_OK);
  ASSERT_NE(g_input->xinput, nullptr);
  EXPECT_EQ(g_input->range_min, -1000);
  EXPECT_EQ(g_input->range_max, 1000);

  // Trigger threshold: 30 is not pressed, 31 is.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger_raw(3870));
  poll_at(0.0);
  // 3870 of 32767 is about 30.1 on the scale of 255, and 4000 is about 31.1, so the two raw values
  // land on either side of the threshold.
  EXPECT_EQ(g_input->xinput->gamepad.bLeftTrigger, 30);
  EXPECT_EQ(DIApplication::GetTriggers(), 0u);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger_raw(4000));
  poll_at(0.05);
  EXPECT_EQ(g_input->xinput->gamepad.bLeftTrigger, 31);
  EXPECT_EQ(DIApplication::GetTriggers(), 1u);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  poll_at(0.1);
  // The value is a state and not a fresh press: it stays 1 while the trigger is held.
  EXPECT_EQ(DIApplication::GetTriggers(), 1u);
  // The left trigger drives the Z axis towards its positive end.
  EXPECT_EQ(g_input->pad.js.lZ, 1000);

  // Buttons in DirectInput form and their timers.
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_START, 1);
  poll_at(0.2);
  EXPECT_EQ(g_input->pad.js.rgbButtons[7], 0x80);
  EXPECT_LT(g_input->pad_timers[7], 0.0);
}

TEST_F(PadTest, StickSwingDoesNotGiveAFreshPress)
{
  attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_EQ(DIApplication::SetPadDevice(nullptr, uint32_t(-1)), S_OK);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, -26215);
  poll_at(0.0);
  // -26215 of 32768 is about -0.8, which is -800 on the range of 1000.
  EXPECT_EQ(g_input->pad.stick[0], -800);
  EXPECT_LT(g_input->stick_timers[0], 0.0) << "X negative pressed";
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 26215);
  // The stick crosses from one side to the other between two polls, so no position near the centre
  // is ever polled. Timer 0 belongs to the negative X side and timer 1 to the positive.
  poll_at(0.02);
  EXPECT_EQ(g_input->pad.stick[0], 800);
  EXPECT_EQ(g_input->stick_timers[0], 0.0);
  EXPECT_EQ(g_input->stick_timers[1], 0.0) << "no fresh press: the stick never passed the centre band";
}

TEST_F(PadTest, DpadMakesThePovAndOppositeSidesCancel)
{
  attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_EQ(DIApplication::SetPadDevice(nullptr, uint32_t(-1)), S_OK);
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  poll_at(0.0);
  // A hat is given in hundredths of a degree clockwise from up, so right is 9000, and 0xFFFFFFFF
  // means centred.
  EXPECT_EQ(g_input->pad.js.rgdwPOV[0], 9000u);
  EXPECT_EQ(g_input->pad.stick[0], 1000) << "the hat steers the merged stick";
  // Right is still held when left joins it, so the two cancel and the hat reads as centred.
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  poll_at(0.1);
  EXPECT_EQ(g_input->pad.js.rgdwPOV[0], 0xFFFFFFFFu);
}

TEST_F(PadTest, AButtonTappedBetweenTwoPollsShowsAsPressedForOnePoll)
{
  attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_EQ(DIApplication::SetPadDevice(nullptr, uint32_t(-1)), S_OK);
  // This poll records the button as up, so that the tap counts as a fresh press.
  poll_at(0.0);
  // The event loop runs between the frames' polls and sees both changes.
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  // SDL reads a virtual joystick when it is pumped. Without a pump between the changes, the
  // release would overwrite the press before anything saw it.
  SDL_PumpEvents();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_PumpEvents();
  poll_at(0.1);
  EXPECT_EQ(g_input->pad.js.rgbButtons[0], 0x80);
  EXPECT_LT(g_input->pad_timers[0], 0.0) << "a fresh press";
  poll_at(0.2);
  EXPECT_EQ(g_input->pad.js.rgbButtons[0], 0);

  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_PumpEvents();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_PumpEvents();
  DIApplication::SyncState(true);
  EXPECT_EQ(g_input->pad.js.rgbButtons[0], 0) << "a resync drops the tap";
}

TEST_F(PadTest, OtherJoystickIsADirectInputPad)
{
  attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 1);
  // With a mapping for this stick SDL would send it down the XInput path, and the expectations
  // below would not apply.
  if (SDL_IsGameController(device_)) GTEST_SKIP() << "SDL maps this virtual joystick as a game controller";
  ASSERT_EQ(DIApplication::SetPadDevice(nullptr, uint32_t(-1)), S_OK);
  // Exactly one of the two paths is in use: the DirectInput device is set and the XInput pad is
  // not.
  ASSERT_NE(g_input->pad_device, nullptr);
  EXPECT_EQ(g_input->xinput, nullptr);
  SDL_JoystickSetVirtualAxis(joystick_, 0, 32767);
  SDL_JoystickSetVirtualAxis(joystick_, 1, -32768);
  poll_at(0.0);
  EXPECT_EQ(g_input->pad.js.lX, 1000);
  EXPECT_EQ(g_input->pad.js.lY, -1000);
  EXPECT_EQ(g_input->pad.js.rgdwPOV[0], 0xFFFFFFFFu) << "a centred hat";
  SDL_JoystickSetVirtualHat(joystick_, 0, SDL_HAT_DOWN);
  poll_at(0.1);
  EXPECT_EQ(g_input->pad.js.rgdwPOV[0], 18000u);
  EXPECT_EQ(DIApplication::GetTriggers(), 0u) << "triggers come only from an XInput pad";
}

TEST_F(PadTest, OnlyGameControllersTakeXInputPortsAndADetachedOneFreesItsPort)
{
  using namespace platform::xinput;
  // The stick is attached before the controller, so ports handed out simply in device order would
  // give it port 0.
  attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 1);
  if (SDL_IsGameController(device_)) GTEST_SKIP() << "SDL maps this virtual joystick as a game controller";
  // This second device is kept in a local, because TearDown only detaches the one in device_.
  const int controller = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                   SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(controller, 0) << SDL_GetError();
  XINPUT_STATE state;
  // Repeated polls show that the controller keeps its port and that the stick does not slip into
  // the next one later.
  for (int poll = 0; poll < 3; ++poll) {
    EXPECT_EQ(XInputGetState(0, &state), ERROR_SUCCESS) << "poll " << poll;
    EXPECT_EQ(XInputGetState(1, &state), ERROR_DEVICE_NOT_CONNECTED) << "the stick is no XInput pad, poll " << poll;
  }
  SDL_JoystickDetachVirtual(controller);
  // The freed port stays empty and does not pass to the stick, which is still attached.
  EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
}

TEST(PadState, ResetCentresTheHats)
{
  DIApplication::pad_state pad;
  pad.js.lX = 5;
  pad.stick[1] = 7;
  reset_pad_state(pad);
  EXPECT_EQ(pad.js.lX, 0);
  EXPECT_EQ(pad.stick[1], 0);
  // Zero would mean a hat held up, so the hats need their own centred value while the other fields
  // checked here become 0.
  for (uint32_t pov : pad.js.rgdwPOV) EXPECT_EQ(pov, 0xFFFFFFFFu);
}
