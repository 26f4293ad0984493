/*
 * Translates one tick of keyboard, mouse and pad state into the key and mouse messages the title
 * handles, and returns the time step, ten times longer while fast-forwarding. Presses and releases
 * are found by comparing the current state with the previous one, so TranslateTitleInput should
 * run once per input update. The stick has its own repeat timer, kept between calls.
 * LockTitleInput holds back all messages until everything watched is up, so a press that is still
 * held cannot act on what follows.
 */
#include "system_menus/title/title_input.h"

#include <algorithm>
#include <cstdlib>

#include "backends/input/di_application.h"
#include "foundation/registry.h"
#include "platform/input/virtual_keys.h"
#include "platform/window_messages.h"
#include "shell/settings.h"
#include "system_menus/title/title_pointer.h"
#include "system_menus/title/title_state.h"

namespace {

constexpr int kSkipKeyEntry = 6;
constexpr int kGamepadAKey = 0xC3;
constexpr double kFastForward = 10.0;

struct repeat_state {
  int direction = -1;  // 0 left, 1 up, 2 right, 3 down
  double timer = 0.0;
};

bool g_lock = false;
repeat_state g_repeat;

bool key_down(const DIApplication& in, int vk) { return (in.keys[vk] & 0x80) != 0; }
bool key_pressed(const DIApplication& in, int vk) { return key_down(in, vk) && !(in.previous_keys[vk] & 0x80); }
// Button numbers here start at 1, as in the callers, while the array starts at 0.
bool pad_down(const DIApplication& in, int button) { return (in.pad.js.rgbButtons[button - 1] & 0x80) != 0; }
bool pad_pressed(const DIApplication& in, int button)
{
  return pad_down(in, button) && !(in.previous_pad.js.rgbButtons[button - 1] & 0x80);
}
bool mouse_pressed(const DIApplication& in, int b) { return in.mouse.buttons[b] && !in.previous_mouse.buttons[b]; }
bool mouse_released(const DIApplication& in, int b) { return !in.mouse.buttons[b] && in.previous_mouse.buttons[b]; }

// The stick's direction beyond 90 % of its range; of a diagonal the weaker
// axis is dropped, on equal values the vertical one wins.
int stick_direction(const DIApplication& in)
{
  // With a range of 1000 the stick must pass 900; exactly 900 is still at rest. The lower bound of
  // 1 keeps a range of 0 from giving a zero threshold.
  const int32_t threshold = std::max<int32_t>(1, static_cast<int32_t>(in.range_max * 0.9));
  const int32_t x = in.pad.js.lX, y = in.pad.js.lY;
  const bool out_x = std::abs(x) > threshold, out_y = std::abs(y) > threshold;
  if (out_y && (!out_x || std::abs(y) >= std::abs(x))) return y < 0 ? 1 : 3;
  if (out_x) return x < 0 ? 0 : 2;
  return -1;
}

constexpr UINT kArrowKeys[4] = {vk::LEFT, vk::UP, vk::RIGHT, vk::DOWN};

void post_stick(const DIApplication& in, double step)
{
  // While the timer runs the stick is not read, so letting go and pushing again within the wait
  // goes unnoticed.
  if (g_repeat.timer > 0.0) {
    g_repeat.timer -= step;
    if (g_repeat.timer > 0.0) return;
  }
  const int direction = stick_direction(in);
  if (direction < 0) {
    // Back at rest the direction is forgotten, so the next push acts at once and then waits the
    // first delay again.
    g_repeat = repeat_state{};
    return;
  }
  // With a first delay of 0.5 and an interval of 0.1, a held stick posts at once, after about 0.5
  // seconds, then about every 0.1.
  g_repeat.timer = direction == g_repeat.direction ? in.repeat_interval : in.first_repeat_delay;
  g_repeat.direction = direction;
  TitleIo().post_key(kArrowKeys[direction]);
}

bool decide_pressed(const DIApplication& in)
{
  return pad_pressed(in, 1) || pad_pressed(in, 4) || key_pressed(in, kGamepadAKey);
}
bool cancel_pressed(const DIApplication& in)
{
  return pad_pressed(in, 2) || pad_pressed(in, 3) || key_pressed(in, vk::BACK) || key_pressed(in, vk::SPACE);
}
bool page_up_pressed(const DIApplication& in)
{
  return mouse_pressed(in, 3) || pad_pressed(in, 5) || pad_pressed(in, 7);
}
bool page_down_pressed(const DIApplication& in)
{
  return mouse_pressed(in, 4) || pad_pressed(in, 6) || pad_pressed(in, 8);
}

bool everything_up(const DIApplication& in)
{
  for (int b = 0; b < 5; ++b)
    if (in.mouse.buttons[b]) return false;
  for (int button = 1; button <= 8; ++button)
    if (pad_down(in, button)) return false;
  for (int key : {kGamepadAKey, int(vk::BACK), int(vk::SPACE)})
    if (key_down(in, key)) return false;
  return stick_direction(in) < 0;
}

}  // namespace

double TranslateTitleInput(double step)
{
  const DIApplication* in = g_input;
  if (in == nullptr) return step;
  const bool ctrl = key_down(*in, vk::CONTROL) || key_down(*in, vk::LCONTROL) || key_down(*in, vk::RCONTROL);
  // Control and pad button 3 speed up for as long as they are held, the custom key only in the
  // tick it goes down.
  const bool fast = ctrl || key_pressed(*in, static_cast<int>(GetKeyCustom(kSkipKeyEntry) & 0xFF)) || pad_down(*in, 3);
  const double effective = fast ? step * kFastForward : step;
  if (g_lock) {
    // The tick that lifts the lock still returns without posting, so messages resume with the next
    // call. Clearing the held marks keeps a button pressed before the lock from counting as held
    // afterwards.
    if (everything_up(*in)) g_lock = false;
    if (title_state* state = TitleState()) state->left_held = state->right_held = 0;
    return effective;
  }
  post_stick(*in, step);
  // One key is posted per tick whatever the size of the wheel movement; only its sign matters.
  if (settings::WheelEnable && in->mouse.wheel != 0) TitleIo().post_key(in->mouse.wheel > 0 ? vk::UP : vk::DOWN);
  const struct {
    int button;
    UINT down, up;
  } buttons[] = {{0, WM_LBUTTONDOWN, WM_LBUTTONUP}, {1, WM_RBUTTONDOWN, WM_RBUTTONUP}};
  for (const auto& b : buttons) {
    if (mouse_pressed(*in, b.button)) PostTitleMouse(b.down);
    if (mouse_released(*in, b.button)) PostTitleMouse(b.up);
  }
  if (decide_pressed(*in)) TitleIo().post_key(vk::RETURN);
  if (cancel_pressed(*in)) TitleIo().post_key(vk::ESCAPE);
  if (page_up_pressed(*in)) TitleIo().post_key(vk::PRIOR);
  if (page_down_pressed(*in)) TitleIo().post_key(vk::NEXT);
  return effective;
}

void LockTitleInput() { g_lock = true; }

bool TitleInputLocked() { return g_lock; }

// Clears the stick's repeat only and leaves the lock as it is.
void ResetTitleInput() { g_repeat = repeat_state{}; }
