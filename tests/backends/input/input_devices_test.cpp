/*
 * Checks the keyboard and mouse state that DIApplication::Poll puts into g_input. Events delivered
 * through key() and deliver() gather until poll_at() sets the input clock and takes them over as
 * one frame. The repeat timers are judged against that clock, so the tests move it by hand. In the
 * state tables 0x80 means down, and a negative timer marks the frame of a press or repeat.
 */
#include "backends/input_fixture.h"

#include "platform/input/virtual_keys.h"

#include <cmath>

TEST_F(InputTest, KeypadReturnIsDistinctFromReturn)
{
  key(SDL_SCANCODE_KP_ENTER, true);
  poll_at(0.0);
  EXPECT_EQ(g_input->keys[vk::NUMPAD_RETURN], 0x80);
  EXPECT_EQ(g_input->keys[vk::RETURN], 0);
  key(SDL_SCANCODE_KP_ENTER, false);
  key(SDL_SCANCODE_RETURN, true);
  poll_at(0.1);
  EXPECT_EQ(g_input->keys[vk::NUMPAD_RETURN], 0);
  EXPECT_EQ(g_input->keys[vk::RETURN], 0x80);
  EXPECT_NE(DIApplication::GetKeyNameByVk(vk::NUMPAD_RETURN), DIApplication::GetKeyNameByVk(vk::RETURN));
}

TEST_F(InputTest, ModifierKeysAreTakenApartBySide)
{
  key(SDL_SCANCODE_RSHIFT, true);
  key(SDL_SCANCODE_LCTRL, true);
  poll_at(0.0);
  EXPECT_EQ(g_input->keys[vk::RSHIFT], 0x80);
  EXPECT_EQ(g_input->keys[vk::LSHIFT], 0);
  EXPECT_EQ(g_input->keys[vk::LCONTROL], 0x80);
  // The entry without a side stays clear even while a sided key is down.
  EXPECT_EQ(g_input->keys[vk::SHIFT], 0);
}

TEST_F(InputTest, KeyNames)
{
  // Side words are stripped from the system names of modifier keys.
  EXPECT_EQ(DIApplication::GetKeyNameByVk(vk::SHIFT), u"Shift");
  EXPECT_EQ(DIApplication::GetKeyNameByVk(vk::RCONTROL), u"Ctrl");
  EXPECT_EQ(DIApplication::GetKeyNameByVk('A'), u"A");
  // A key the layout does not know: scan code 0x59, no prefix.
  EXPECT_EQ(DIApplication::GetKeyName(0, 0x59u << 16), u"Sc59.00");
  // Without a scan code the name falls back to the virtual key in hex, and to an empty text when
  // that is 0 as well.
  EXPECT_EQ(DIApplication::GetKeyName(0, 0), u"");
  EXPECT_EQ(DIApplication::GetKeyName(0xE8, 0), u"VkE8");
  // Pad buttons are named by the interface texts, else by their number.
  EXPECT_EQ(DIApplication::GetPadButtonName(7, 2), u"Start");
  // Button 25 has no text and shows its number; a negative number stands for no button and gives
  // an empty name.
  EXPECT_EQ(DIApplication::GetPadButtonName(25, 1), u"25");
  EXPECT_EQ(DIApplication::GetPadButtonName(-1, 0), u"");
}

TEST_F(InputTest, HeldKeyRepeatsAfterTheDelayThenAtTheInterval)
{
  g_input->first_repeat_delay = 0.5;
  g_input->repeat_interval = 0.04;
  key(SDL_SCANCODE_Z, true);
  std::vector<double> events;
  for (int frame = 0; frame <= 120; ++frame) {
    const double now = frame / 60.0;
    poll_at(now);
    // Recording each frame with a negative timer yields the times of the press and of its repeats
    // over two seconds at 60 frames a second.
    if (g_input->key_timers[int{'Z'}] < 0) events.push_back(now);
  }
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], 0.0);
  EXPECT_NEAR(events[1], 0.5, 1.0 / 60 + 1e-9);
  // Repeats can only fall on frames. The interval of 0.04 s is 2.4 frames, so the gaps are uneven;
  // the bounds accept 0.03 to 0.07 s.
  for (size_t i = 2; i < events.size(); ++i) EXPECT_NEAR(events[i] - events[i - 1], 0.05, 0.02);
  key(SDL_SCANCODE_Z, false);
  poll_at(2.1);
  EXPECT_EQ(g_input->key_timers[int{'Z'}], 0.0);
}

TEST_F(InputTest, MouseButtonsMotionAndWheel)
{
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  e.button.button = SDL_BUTTON_RIGHT;
  deliver(e);
  // SDL_Event is a union, so it is cleared before the next type to keep old button fields from
  // being read as motion.
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = 5;
  e.motion.yrel = -3;
  deliver(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  deliver(e);
  poll_at(0.0);
  EXPECT_EQ(g_input->mouse.buttons[1], 0x80);
  EXPECT_EQ(g_input->mouse.dx, 5);
  EXPECT_EQ(g_input->mouse.dy, -3);
  // SDL counts wheel notches, whereas the record uses the Windows unit of 120 per notch.
  EXPECT_EQ(g_input->mouse.wheel, -120);
  poll_at(0.1);
  EXPECT_EQ(g_input->mouse.wheel, 0) << "accumulators restart each poll";
}

TEST_F(InputTest, ATapBetweenTwoPollsShowsAsPressedForOnePoll)
{
  key(SDL_SCANCODE_A, true);
  key(SDL_SCANCODE_A, false);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  e.button.button = SDL_BUTTON_LEFT;
  deliver(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  deliver(e);
  // From here the mouse is read from window messages. The left tap above went through raw input,
  // so buttons 0 and 1 tell the two paths apart.
  g_input->mouse_input->raw = 0;
  DIApplication::OnMessage({WM_RBUTTONDOWN, 0, 0});
  DIApplication::OnMessage({WM_RBUTTONUP, 0, 0});
  poll_at(0.0);
  EXPECT_EQ(g_input->keys[int{'A'}], 0x80);
  EXPECT_EQ(g_input->mouse.buttons[0], 0x80) << "raw input";
  EXPECT_EQ(g_input->mouse.buttons[1], 0x80) << "window messages";
  EXPECT_LT(g_input->key_timers[int{'A'}], 0.0) << "a fresh press";
  poll_at(0.016);
  EXPECT_EQ(g_input->keys[int{'A'}], 0);
  EXPECT_EQ(g_input->mouse.buttons[0], 0);
  EXPECT_EQ(g_input->mouse.buttons[1], 0);

  key(SDL_SCANCODE_A, true);
  key(SDL_SCANCODE_A, false);
  // The resync stands in place of a poll and takes the state as it is now, with the key up.
  DIApplication::SyncState(true);
  EXPECT_EQ(g_input->keys[int{'A'}], 0) << "a resync drops a tap it replaced";
}

TEST_F(InputTest, MessageModeSwapsThePhysicalButtons)
{
  g_input->mouse_input->raw = 0;
  g_input->swap_buttons = 1;
  DIApplication::OnMessage({WM_LBUTTONDOWN, 0, 0});
  // With swapped buttons, the logical left button of the message is the physical right one.
  // mouse_input keeps the physical index 1 and Poll swaps it back to 0.
  EXPECT_EQ(g_input->mouse_input->buttons[1], 0x80);
  poll_at(0.0);
  EXPECT_EQ(g_input->mouse.buttons[0], 0x80) << "the record shows the logical button again";
}

TEST_F(InputTest, AnInactiveWindowClearsAllInput)
{
  key(SDL_SCANCODE_A, true);
  poll_at(0.0);
  ASSERT_EQ(g_input->keys[int{'A'}], 0x80);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(window_);
  deliver(e);
  poll_at(0.1);
  EXPECT_EQ(g_input->keys[int{'A'}], 0);
  // No key-up was sent. The table of the previous frame still shows the key, so the loss of focus
  // reads as a release.
  EXPECT_EQ(g_input->previous_keys[int{'A'}], 0x80);
  EXPECT_EQ(g_input->key_timers[int{'A'}], 0.0);
  for (uint32_t pov : g_input->pad.js.rgdwPOV) EXPECT_EQ(pov, 0xFFFFFFFFu);
}

TEST(InputHelpers, OtherSideKey)
{
  EXPECT_EQ(other_side_key(vk::RSHIFT), vk::LSHIFT);
  EXPECT_EQ(other_side_key(vk::LWIN), vk::RWIN);
  // The bit above the low byte is ignored, so an extended key code finds its partner as well; a
  // key without sides gives 0.
  EXPECT_EQ(other_side_key(0x100 | vk::LMENU), vk::RMENU);
  EXPECT_EQ(other_side_key(vk::SHIFT), 0);
}
