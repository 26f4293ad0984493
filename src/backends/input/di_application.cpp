/*
 * Gathers keyboard, mouse and game-pad input into one object and turns it into snapshots with
 * press and repeat timers. Initialize comes first; SetUpMouseAndKeyboard and SetPadDevice then add
 * the devices. Between polls OnMessage and SetKey collect levels, taps and motion in the keyboard
 * and mouse blocks. Poll keeps the last snapshot as the previous one, takes over the collected
 * input and the pad's state, and updates the timers from the difference. XInput pads are converted
 * to DirectInput's layout, so the stick, hat and button code after that serves both kinds.
 */
#include "backends/input/di_application.h"

#include "foundation/log.h"
#include "platform/active_window.h"
#include "platform/hresult.h"
#include "platform/input/input_events.h"
#include "platform/input/keyboard_layout.h"
#include "platform/input/pad_taps.h"
#include "platform/input/raw_input.h"
#include "platform/input/virtual_keys.h"
#include "shell/input_devices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The single input object, created by Initialize and deleted by Terminate. It is null outside that
// span, and the methods that use it then return early.
DIApplication* g_input = nullptr;

namespace {

namespace xi = platform::xinput;
namespace di = platform::dinput;
namespace raw = platform::raw_input;

// A value counts when it lies beyond a third of the range.
int32_t merge_axis(int32_t a, int32_t b, int32_t minimum, int32_t maximum)
{
  auto counts = [&](int32_t v) { return v < minimum / 3 || v > maximum / 3; };
  // Two counting values are averaged, in 64 bits so that the sum cannot overflow; otherwise a wins
  // if it counts, and b is taken even when small. In -1000..1000 the limit is 333: 1000 and 500
  // give 750, 500 and 0 give 500, 200 and 0 give 0.
  int32_t merged = counts(a) && counts(b) ? static_cast<int32_t>((int64_t{a} + b) / 2) : counts(a) ? a : b;
  return std::clamp(merged, minimum, maximum);
}

void merge_directions(const int32_t a[2], const int32_t b[2], int32_t minimum, int32_t maximum, int32_t out[2])
{
  out[0] = merge_axis(a[0], b[0], minimum, maximum);
  out[1] = merge_axis(a[1], b[1], minimum, maximum);
}

int32_t thumb_to_range(int32_t v, int32_t minimum, int32_t maximum)
{
  // Each side is scaled by its own end because the thumb range is lopsided, and both round towards
  // zero: -32768 gives -1000 and 32767 gives 1000. The minimum has to be negative for the floor to
  // act on a positive product.
  if (v < 0) return static_cast<int32_t>(-std::floor(double(v) * minimum / 32768.0));
  if (v > 0) return static_cast<int32_t>(int64_t{v} * maximum / 32767);
  return 0;
}

uint32_t pov_of_dpad(uint16_t buttons)
{
  // Opposite directions cancel to 0, so left and right together count as neither.
  int x = ((buttons & xi::XINPUT_GAMEPAD_DPAD_RIGHT) ? 1 : 0) - ((buttons & xi::XINPUT_GAMEPAD_DPAD_LEFT) ? 1 : 0);
  int y = ((buttons & xi::XINPUT_GAMEPAD_DPAD_DOWN) ? 1 : 0) - ((buttons & xi::XINPUT_GAMEPAD_DPAD_UP) ? 1 : 0);
  // Hundredths of a degree clockwise from up, with rows running from up to down and columns from
  // left to right; the middle entry means centred. Up with right is row 0, column 2: 4500.
  static constexpr uint32_t kPov[3][3] = {{31500, 0, 4500}, {27000, 0xFFFFFFFFu, 9000}, {22500, 18000, 13500}};
  return kPov[y + 1][x + 1];
}

// The DirectInput form of an XInput gamepad.
void fill_from_gamepad(const xi::XINPUT_GAMEPAD& g, int32_t minimum, int32_t maximum, di::DIJOYSTATE2& js)
{
  js.lX = thumb_to_range(g.sThumbLX, minimum, maximum);
  // XInput counts up as positive and DirectInput counts down as positive, so both Y axes are
  // negated. A thumb at -32768 becomes 32768, which still scales to 1000.
  js.lY = thumb_to_range(-int32_t{g.sThumbLY}, minimum, maximum);
  js.lRx = thumb_to_range(g.sThumbRX, minimum, maximum);
  js.lRy = thumb_to_range(-int32_t{g.sThumbRY}, minimum, maximum);
  // Both triggers share one axis: the left alone gives the maximum, the right alone its negative,
  // and both fully pulled cancel to 0.
  js.lZ = (int32_t{g.bLeftTrigger} - int32_t{g.bRightTrigger}) * maximum / 255;
  js.rgdwPOV[0] = pov_of_dpad(g.wButtons);
  // The position in this table is the DirectInput button number, so reordering it renumbers the
  // buttons that readers of rgbButtons see.
  static constexpr uint16_t kButtonFlags[10] = {xi::XINPUT_GAMEPAD_A,
                                                xi::XINPUT_GAMEPAD_B,
                                                xi::XINPUT_GAMEPAD_X,
                                                xi::XINPUT_GAMEPAD_Y,
                                                xi::XINPUT_GAMEPAD_LEFT_SHOULDER,
                                                xi::XINPUT_GAMEPAD_RIGHT_SHOULDER,
                                                xi::XINPUT_GAMEPAD_BACK,
                                                xi::XINPUT_GAMEPAD_START,
                                                xi::XINPUT_GAMEPAD_LEFT_THUMB,
                                                xi::XINPUT_GAMEPAD_RIGHT_THUMB};
  for (int b = 0; b < 10; ++b) js.rgbButtons[b] = (g.wButtons & kButtonFlags[b]) ? 0x80 : 0;
}

// Fresh press, repeat or held: the timer rule shared by every input.
void update_timer(double& timer, bool down, bool fresh, double now, double fresh_value, double repeat_value)
{
  // The sign carries the event: 0 is up, negative means pressed or repeated in this poll, positive
  // means held until the stored time. With a delay of 0.5 and an interval of 0.04, a press at 10
  // stores -10.5, the next poll turns it into 10.5, and a poll at 10.5 stores -10.54.
  if (!down) {
    timer = 0.0;
    return;
  }
  timer = fresh ? fresh_value : std::fabs(timer);
  if (timer > 0.0 && timer <= now) timer = repeat_value;
}

}  // namespace

// Recursive because locked methods call each other: Initialize calls Terminate, and SetPadDevice
// calls SetAcquire and SetPadRange.
std::recursive_mutex& input_lock()
{
  static std::recursive_mutex lock;
  return lock;
}

void reset_pad_state(DIApplication::pad_state& pad)
{
  pad = {};
  // A hat value of 0 means up, so a zeroed state alone would read as a pressed hat.
  for (auto& pov : pad.js.rgdwPOV) pov = 0xFFFFFFFFu;
}

// Maps a sided modifier key to its twin on the other side of the keyboard, looking at the low byte
// only; any other key gives 0.
int other_side_key(int code)
{
  switch (code & 0xFF) {
    case vk::LWIN:
      return vk::RWIN;
    case vk::RWIN:
      return vk::LWIN;
    case vk::LSHIFT:
      return vk::RSHIFT;
    case vk::RSHIFT:
      return vk::LSHIFT;
    case vk::LCONTROL:
      return vk::RCONTROL;
    case vk::RCONTROL:
      return vk::LCONTROL;
    case vk::LMENU:
      return vk::RMENU;
    case vk::RMENU:
      return vk::LMENU;
    default:
      return 0;
  }
}

HRESULT DIApplication::Initialize(SDL_Window* window)
{
  std::lock_guard guard(input_lock());
  // Drops an earlier object first, so its devices are unregistered before the new one takes its
  // place.
  Terminate();
  auto* input = new DIApplication;
  // Both snapshots start with centred hats. The keyboard and mouse blocks stay empty until
  // SetUpMouseAndKeyboard, and OnMessage skips the devices whose block is missing.
  reset_pad_state(input->pad);
  reset_pad_state(input->previous_pad);
  g_input = input;
  BuildKeyTables();
  input->window = window;
  return S_OK;
}

void DIApplication::Terminate()
{
  std::lock_guard guard(input_lock());
  if (!g_input) return;
  // Devices are let go while their blocks still exist, then the object is deleted. A second call
  // finds null and does nothing.
  if (g_input->keyboard) raw::unregister_device(raw::USAGE_PAGE_GENERIC, raw::USAGE_KEYBOARD);
  if (g_input->mouse_input) raw::unregister_device(raw::USAGE_PAGE_GENERIC, raw::USAGE_MOUSE);
  if (g_input->pad_device) g_input->pad_device->unacquire();
  delete g_input;
  g_input = nullptr;
}

void DIApplication::SetUpMouseAndKeyboard()
{
  std::lock_guard guard(input_lock());
  if (!g_input) return;
  DIApplication& in = *g_input;
  in.mouse_input = std::make_unique<mouse_block>();
  // The raw flag decides which messages OnMessage listens to: 1 takes WM_INPUT, 0 falls back to
  // the ordinary window messages, so a failed registration still leaves a working device.
  in.mouse_input->raw = raw::register_device(raw::USAGE_PAGE_GENERIC, raw::USAGE_MOUSE) ? 1 : 0;
  if (!in.mouse_input->raw)
    debug_log("%s: RawInput initialize error. 0x%08x", "DIApplication::SetMouseDevice", unsigned(E_FAIL));
  in.swap_buttons = platform::input::swap_mouse_buttons();
  if (platform::input::mouse_has_wheel()) {
    in.wheel_step = 120;
    in.wheel_threshold = 60;
    in.wheel_restart = 59;
  }
  in.keyboard = std::make_unique<keyboard_block>();
  in.keyboard->raw = raw::register_device(raw::USAGE_PAGE_GENERIC, raw::USAGE_KEYBOARD) ? 1 : 0;
  if (!in.keyboard->raw)
    debug_log("%s: RawInput initialize error. 0x%08x", "DIApplication::SetKeyboardDevice", unsigned(E_FAIL));
  int delay = 0, speed = 0;
  if (platform::keyboard::query_repeat_settings(delay, speed)) {
    // Converts the system's repeat settings to seconds: delay 1 gives 0.5, speed 31 gives 1.2 / 30
    // = 0.04 and speed 0 gives 1.2 / 2.5 = 0.48. The fallback below equals delay 1 with speed 31.
    in.first_repeat_delay = (delay + 1) * 0.25;
    in.repeat_interval = 1.2 / (speed * 27.5 / 31 + 2.5);
  } else {
    in.first_repeat_delay = 0.5;
    in.repeat_interval = 0.04;
  }
  debug_log("Mouse: %s", in.mouse_input->raw ? "RawInput" : "WindowsMessage");
  if (in.swap_buttons) debug_log("  Swap the left and right buttons.");
  debug_log("Keyboard: %s", in.keyboard->raw ? "RawInput" : "WindowsMessage");
}

// Picks the pad in this order: the given XInput user, the given DirectInput device, the first
// connected XInput user, then the joystick with the lowest id. A valid user number wins over a
// guid. Returns S_FALSE when no joystick is found.
HRESULT DIApplication::SetPadDevice(const di::device_guid* guid, uint32_t user)
{
  std::lock_guard guard(input_lock());
  if (!g_input) return E_FAIL;
  DIApplication& in = *g_input;
  // The old pad is released before the search, so a failure below leaves no pad selected rather
  // than the previous one.
  in.capabilities = {};
  if (in.pad_device) in.pad_device->unacquire();
  in.pad_device.reset();
  in.xinput.reset();

  bool use_xinput = user < xi::XUSER_MAX_COUNT;
  if (!use_xinput && !guid) {
    for (uint32_t u = 0; u < xi::XUSER_MAX_COUNT; ++u) {
      xi::XINPUT_CAPABILITIES caps;
      if (xi::XInputGetCapabilities(u, xi::XINPUT_FLAG_GAMEPAD, &caps) == ERROR_SUCCESS) {
        use_xinput = true;
        user = u;
        break;
      }
    }
  }

  if (use_xinput) {
    in.xinput = std::make_unique<xinput_block>();
    in.xinput->user = user;
    xi::XINPUT_CAPABILITIES caps;
    const uint32_t result = xi::XInputGetCapabilities(user, xi::XINPUT_FLAG_GAMEPAD, &caps);
    // An unconnected user is accepted too, only without the attached flag; Poll asks for its state
    // each time and so picks the pad up once it is plugged in.
    if (result == ERROR_SUCCESS || result == xi::ERROR_DEVICE_NOT_CONNECTED) {
      in.capabilities.dwSize = sizeof in.capabilities;
      in.capabilities.dwFlags = result == ERROR_SUCCESS ? di::DIDC_ATTACHED : 0;
      // The low byte 0x15 is what LogController prints as a game pad. The counts below match what
      // fill_from_gamepad writes: five axes, ten buttons and one hat.
      in.capabilities.dwDevType = 0x215;
      in.capabilities.dwAxes = 5;
      in.capabilities.dwButtons = 10;
      in.capabilities.dwPOVs = 1;
      in.button_count = 10;
    }
    return SetPadRange();
  }

  di::device_guid chosen{};
  if (guid) {
    chosen = *guid;
  } else {
    const auto found = di::enumerate_joysticks();
    if (found.empty()) return S_FALSE;
    chosen = std::min_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
               return a.joystick_id < b.joystick_id;
             })->guid;
  }
  // The device stays local until its capabilities are read, so a half-opened one never reaches
  // pad_device.
  std::unique_ptr<di::joystick_device> device;
  HRESULT hr = di::joystick_device::create(chosen, device);
  if (SUCCEEDED(hr)) hr = device->get_capabilities(in.capabilities);
  if (FAILED(hr)) {
    log_hresult("DIApplication::SetPadDevice", hr);
    return hr;
  }
  in.button_count = in.capabilities.dwButtons;
  in.pad_device = std::move(device);
  // Has to follow the move, because SetAcquire works on pad_device. A failure here is not final:
  // Poll acquires again when polling fails.
  SetAcquire(kInputPad, true);
  return SetPadRange();
}

HRESULT DIApplication::SetPadRange()
{
  std::lock_guard guard(input_lock());
  if (!g_input) return E_FAIL;
  DIApplication& in = *g_input;
  // XInput has no range to set on the device; fill_from_gamepad scales to these limits instead.
  if (in.xinput) {
    in.range_min = -1000;
    in.range_max = 1000;
    return S_OK;
  }
  if (!in.pad_device) return E_FAIL;
  di::joystick_device& device = *in.pad_device;
  // The old ranges are kept so that a failure on one axis puts all of them back and no axis is
  // left with a different scale. There is room for eight axes.
  std::pair<int32_t, int32_t> before[8];
  for (int a = 0; a < device.axis_count(); ++a) before[a] = device.axis_range(a);
  HRESULT hr = S_OK;
  for (int a = 0; a < device.axis_count() && SUCCEEDED(hr); ++a) hr = device.set_axis_range(a, -1000, 1000);
  if (FAILED(hr)) {
    log_hresult("DIApplication::SetPadRange", hr);
    for (int a = 0; a < device.axis_count(); ++a) device.set_axis_range(a, before[a].first, before[a].second);
    return hr;
  }
  in.range_min = -1000;
  in.range_max = 1000;
  return S_OK;
}

HRESULT DIApplication::SetAcquire(uint32_t mask, bool acquire)
{
  std::lock_guard guard(input_lock());
  if (!g_input) return E_FAIL;
  // Only the pad is acquired explicitly; a mask without its bit, or no DirectInput pad, counts as
  // success.
  if (!g_input->pad_device || !(mask & kInputPad)) return S_OK;
  HRESULT hr;
  // Repeats for as long as the device reports its input as lost. Access denied is returned without
  // a log line, since DirectInput gives it when another program has priority.
  do {
    hr = acquire ? g_input->pad_device->acquire() : g_input->pad_device->unacquire();
  } while (hr == di::DIERR_INPUTLOST);
  if (FAILED(hr) && hr != E_ACCESSDENIED) log_hresult("DIApplication::SetAcquire", hr);
  return hr;
}

// Records one key change in the keyboard block, which must exist; OnMessage checks that before it
// calls.
void DIApplication::SetKey(int code, bool down, uint32_t scan, uint32_t prefix_flags)
{
  if (code < 1 || code > 254) return;
  // Mouse buttons have key codes too but are tracked in the mouse block, so they are kept out of
  // the key table.
  if (code == vk::LBUTTON || code == vk::RBUTTON || code == vk::MBUTTON || code == vk::XBUTTON1 ||
      code == vk::XBUTTON2 || (code >= 0xC3 && code <= 0xDA))
    return;
  // These codes do not tell left from right or main block from keypad, so the scan code and prefix
  // settle it. A result of 0 keeps the general code, and one above 255 drops the event.
  if (code == vk::RETURN || code == vk::SHIFT || code == vk::CONTROL || code == vk::MENU) {
    const int resolved = ScanToVk(scan, prefix_flags);
    if (resolved > 255) return;
    if (resolved != 0) code = resolved;
  }
  const uint8_t value = down ? 0x80 : 0;
  // The tap mark outlives the release, so a key pressed and let go between two polls still shows
  // as down in the next one. The changed flag moves only when the level does, not on auto-repeat.
  if (down) keyboard->tapped[code] = 0x80;
  if (keyboard->keys[code] != value) {
    keyboard->keys[code] = value;
    changed = 1;
  }
}

// Feeds one window message into the keyboard and mouse blocks. It returns true for WM_INPUT alone;
// after any other message the result is false, even when the message was used.
bool DIApplication::OnMessage(const platform::window_message& m)
{
  DIApplication* in = g_input;
  if (!in) return false;
  auto set_button = [in](mouse_block& mb, int button, bool down) {
    // Same scheme as in SetKey: the tap mark keeps a short click visible until the next poll.
    const uint8_t value = down ? 0x80 : 0;
    if (down) mb.tapped[button] = 0x80;
    if (mb.buttons[button] != value) {
      mb.buttons[button] = value;
      in->changed = 1;
    }
  };
  switch (m.message) {
    case WM_INPUTLANGCHANGE:
      BuildKeyTables();
      return false;
    case WM_INPUT: {
      raw::report r;
      if (!raw::get_data(m.lparam, r)) return true;
      if (r.type == raw::RIM_TYPEMOUSE && r.size >= raw::MOUSE_REPORT_SIZE && in->mouse_input && in->mouse_input->raw) {
        mouse_block& mb = *in->mouse_input;
        // Motion adds up over all reports until Poll takes it and sets it back to zero.
        mb.dx += r.mouse.last_x;
        mb.dy += r.mouse.last_y;
        struct pair_flags {
          uint16_t down, up;
        };
        static constexpr pair_flags kPairs[5] = {{raw::RI_MOUSE_LEFT_DOWN, raw::RI_MOUSE_LEFT_UP},
                                                 {raw::RI_MOUSE_RIGHT_DOWN, raw::RI_MOUSE_RIGHT_UP},
                                                 {raw::RI_MOUSE_MIDDLE_DOWN, raw::RI_MOUSE_MIDDLE_UP},
                                                 {raw::RI_MOUSE_BUTTON4_DOWN, raw::RI_MOUSE_BUTTON4_UP},
                                                 {raw::RI_MOUSE_BUTTON5_DOWN, raw::RI_MOUSE_BUTTON5_UP}};
        for (int b = 0; b < 5; ++b) {
          // Release is tested first, so a report that carries both flags for one button leaves it
          // up.
          if (r.mouse.button_flags & kPairs[b].up)
            set_button(mb, b, false);
          else if (r.mouse.button_flags & kPairs[b].down)
            set_button(mb, b, true);
        }
        if (r.mouse.button_flags & raw::RI_MOUSE_WHEEL) mb.wheel += r.mouse.button_data;
      } else if (r.type == raw::RIM_TYPEKEYBOARD && r.size >= raw::KEYBOARD_REPORT_SIZE && in->keyboard &&
                 in->keyboard->raw) {
        // Gives the prefix in the form SetKey passes to ScanToVk: 2 for E0, 4 for E1. The
        // key-message path below builds the same 2 from the extended-key bit.
        const uint32_t prefix = (r.keyboard.flags & raw::RI_KEY_E0) ? 2 : (r.keyboard.flags & raw::RI_KEY_E1) ? 4 : 0;
        in->SetKey(r.keyboard.vkey, !(r.keyboard.flags & raw::RI_KEY_BREAK), r.keyboard.make_code, prefix);
      }
      return true;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Skipped while raw input works, otherwise each press would be recorded from two sources.
      if (in->keyboard && !in->keyboard->raw) {
        const auto data = static_cast<uint32_t>(m.lparam);
        in->SetKey(static_cast<int>(m.wparam), m.message == WM_KEYDOWN, (data >> 16) & 0xFF, (data >> 24) & 1 ? 2 : 0);
      }
      return false;
    default:
      break;
  }
  // From here on only the fallback for a mouse without raw input remains.
  if (!in->mouse_input || in->mouse_input->raw) return false;
  mouse_block& mb = *in->mouse_input;
  // Window messages arrive with the buttons already swapped, while the block holds physical
  // positions. With swapping on, WM_LBUTTONDOWN therefore sets button 1, and the swap in Poll
  // brings it back to 0.
  const int primary = in->swap_buttons ? 1 : 0;
  switch (m.message) {
    case WM_MOUSEMOVE:
      mb.dx += platform::low_word(m.lparam) - platform::low_word(mb.last_position);
      mb.dy += platform::high_word(m.lparam) - platform::high_word(mb.last_position);
      mb.last_position = m.lparam;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      set_button(mb, primary, m.message != WM_LBUTTONUP);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      set_button(mb, 1 - primary, m.message != WM_RBUTTONUP);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      set_button(mb, 2, m.message != WM_MBUTTONUP);
      break;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_XBUTTONUP: {
      const int which = (m.wparam >> 16) & 0xFFFF;
      // The high word names the extra button: 1 goes to index 3 and 2 to index 4, the same places
      // the raw path uses.
      if (which == 1 || which == 2) set_button(mb, 2 + which, m.message != WM_XBUTTONUP);
      break;
    }
    case WM_MOUSEWHEEL:
      // The cast keeps the sign, so 0xFF88 counts as -120, a turn the other way.
      mb.wheel += static_cast<int16_t>((m.wparam >> 16) & 0xFFFF);
      break;
    default:
      break;
  }
  return false;
}

// Takes one snapshot of every device; the argument is not used. Returns S_FALSE when the XInput
// pad is unplugged.
HRESULT DIApplication::Poll(uint32_t)
{
  std::lock_guard guard(input_lock());
  if (!g_input) return E_FAIL;
  DIApplication& in = *g_input;
  // The counter skips 0 when it wraps round.
  if (++in.poll_counter == 0) in.poll_counter = 1;
  HRESULT result = S_OK;
  // Without a window the input always counts as active.
  const bool active = in.window == nullptr || platform::input::active_window() == in.window;

  if (!active) {
    // An inactive window reads as everything released. The old state still moves to the previous
    // snapshot, so the change shows as a release, and the blocks are cleared as well because
    // key-up messages may go to another window.
    std::memcpy(in.previous_keys, in.keys, sizeof in.keys);
    std::memset(in.keys, 0, sizeof in.keys);
    if (in.keyboard) {
      std::memset(in.keyboard->keys, 0, sizeof in.keyboard->keys);
      std::memset(in.keyboard->tapped, 0, sizeof in.keyboard->tapped);
    }
    in.previous_mouse = in.mouse;
    in.mouse = {};
    if (in.mouse_input) {
      in.mouse_input->dx = in.mouse_input->dy = in.mouse_input->wheel = 0;
      std::memset(in.mouse_input->buttons, 0, sizeof in.mouse_input->buttons);
      std::memset(in.mouse_input->tapped, 0, sizeof in.mouse_input->tapped);
      in.mouse_input->last_position = 0;
    }
    if (in.xinput) {
      in.xinput->previous_gamepad = in.xinput->gamepad;
      in.xinput->previous_flags = in.xinput->flags;
      std::copy(in.xinput->stick, in.xinput->stick + 2, in.xinput->previous_stick);
      in.xinput->gamepad = {};
      in.xinput->flags = 0;
      in.xinput->stick[0] = in.xinput->stick[1] = 0;
    }
    in.previous_pad = in.pad;
    reset_pad_state(in.pad);
    platform::pad_taps::forget_all();
  } else {
    if (in.keyboard) {
      std::memcpy(in.previous_keys, in.keys, sizeof in.keys);
      // A key is down if it is held now or was tapped since the last poll; clearing the marks
      // afterwards limits a tap to one snapshot.
      for (int k = 0; k < 256; ++k) in.keys[k] = in.keyboard->keys[k] | in.keyboard->tapped[k];
      std::memset(in.keyboard->tapped, 0, sizeof in.keyboard->tapped);
    }
    if (in.mouse_input) {
      in.previous_mouse = in.mouse;
      mouse_block& mb = *in.mouse_input;
      in.mouse.dx = mb.dx;
      in.mouse.dy = mb.dy;
      in.mouse.wheel = mb.wheel;
      for (int b = 0; b < 8; ++b) in.mouse.buttons[b] = mb.buttons[b] | mb.tapped[b];
      std::memset(mb.tapped, 0, sizeof mb.tapped);
      mb.dx = mb.dy = mb.wheel = 0;
      // Done on the snapshot only, after the copy, so the block keeps physical positions and
      // button 0 is the primary one for readers.
      if (in.swap_buttons) std::swap(in.mouse.buttons[0], in.mouse.buttons[1]);
    }
    auto hat_merge = [&in] {
      pad_state& p = in.pad;
      // Sets the combined stick from the axes alone when there is no hat or it is centred; only
      // the low word is compared, as DirectInput's own rule for a centred hat has it.
      if (in.capabilities.dwPOVs == 0 || (p.js.rgdwPOV[0] & 0xFFFF) == 0xFFFF) {
        p.stick[0] = p.js.lX;
        p.stick[1] = p.js.lY;
        p.hat[0] = p.hat[1] = 0;
        return;
      }
      // Adding 270 degrees turns clockwise-from-up into an angle whose cosine is x and whose sine
      // is y, with down positive. Up (0) gives (0, -1000), right (9000) gives (1000, 0), and 4500
      // gives (707, -707).
      const float theta = ((float(p.js.rgdwPOV[0]) / 100.0f + 270.0f) / 360.0f) * 6.2831855f;
      const float c = std::cos(theta), s = std::sin(theta);
      p.hat[0] = static_cast<int32_t>(c >= 0 ? c * float(in.range_max) : c * float(-in.range_min));
      p.hat[1] = static_cast<int32_t>(s >= 0 ? s * float(in.range_max) : s * float(-in.range_min));
      const int32_t axes[2] = {p.js.lX, p.js.lY};
      merge_directions(axes, p.hat, in.range_min, in.range_max, p.stick);
    };
    if (in.xinput) {
      xinput_block& x = *in.xinput;
      x.previous_gamepad = x.gamepad;
      x.previous_flags = x.flags;
      std::copy(x.stick, x.stick + 2, x.previous_stick);
      xi::XINPUT_STATE state;
      const uint32_t error = xi::XInputGetState(x.user, &state);
      in.previous_pad = in.pad;
      reset_pad_state(in.pad);
      if (error == ERROR_SUCCESS) {
        x.gamepad = state.Gamepad;
        // The low 16 bits are the pad's buttons; bits 16 and 17 are the left and right trigger
        // pulled past 30 of 255. GetTriggers and the 32 XInput timers rely on this layout.
        x.flags = x.gamepad.wButtons | (x.gamepad.bLeftTrigger > 30 ? 0x10000u : 0u) |
                  (x.gamepad.bRightTrigger > 30 ? 0x20000u : 0u);
        x.stick[0] = x.gamepad.sThumbLX;
        x.stick[1] = x.gamepad.sThumbLY;
        const uint16_t dpad = x.gamepad.wButtons & 0x000F;
        // This stick keeps XInput's units with up positive, unlike the one in the pad snapshot.
        // Thumb x 20000 with right pressed gives (20000 + 32767) / 2 = 26383.
        if (dpad) {
          const int32_t direction[2] = {
              ((dpad & xi::XINPUT_GAMEPAD_DPAD_RIGHT) ? 32767 : 0) +
                  ((dpad & xi::XINPUT_GAMEPAD_DPAD_LEFT) ? -32768 : 0),
              ((dpad & xi::XINPUT_GAMEPAD_DPAD_UP) ? 32767 : 0) + ((dpad & xi::XINPUT_GAMEPAD_DPAD_DOWN) ? -32768 : 0)};
          const int32_t thumb[2] = {x.gamepad.sThumbLX, x.gamepad.sThumbLY};
          merge_directions(thumb, direction, -32768, 32767, x.stick);
        }
        // The ranges come from SetPadRange, and hat_merge reads the axes and hat written here, so
        // it has to run second.
        fill_from_gamepad(x.gamepad, in.range_min, in.range_max, in.pad.js);
        hat_merge();
      } else {
        x.gamepad = {};
        x.flags = 0;
        x.stick[0] = x.stick[1] = 0;
        // An unplugged pad is no failure; other codes are wrapped as a Win32 HRESULT, which counts
        // as failed and is logged at the end.
        result = error == xi::ERROR_DEVICE_NOT_CONNECTED ? S_FALSE : static_cast<HRESULT>(0x80070000u | error);
      }
    } else if (in.pad_device) {
      in.previous_pad = in.pad;
      HRESULT hr = in.pad_device->poll();
      // A device that has been lost is acquired again and read within the same poll. If the
      // reading still fails, the pad is centred; access denied and unplugged leave the result at
      // S_OK, while other errors are logged and returned.
      if (FAILED(hr)) hr = in.pad_device->acquire();
      if (SUCCEEDED(hr)) hr = in.pad_device->get_state(in.pad.js);
      if (SUCCEEDED(hr)) {
        hat_merge();
      } else {
        reset_pad_state(in.pad);
        if (hr != E_ACCESSDENIED && hr != di::DIERR_UNPLUGGED) {
          log_hresult("DIApplication::Poll", hr);
          return hr;
        }
      }
    }
  }

  // Computed once, so all inputs that fire in this poll get the same next time. The values are
  // negative to mark the event, as update_timer expects.
  const double now = in.input_clock;
  const double fresh = -(now + in.first_repeat_delay);
  const double repeat = -(now + in.repeat_interval);
  for (int k = 0; k < 256; ++k) {
    const bool down = in.keys[k] & 0x80, was = in.previous_keys[k] & 0x80;
    update_timer(in.key_timers[k], down, !was, now, fresh, repeat);
  }
  for (int b = 0; b < 8; ++b) {
    const bool down = in.mouse.buttons[b] & 0x80, was = in.previous_mouse.buttons[b] & 0x80;
    update_timer(in.mouse_timers[b], down, !was, now, fresh, repeat);
  }
  for (int b = 0; b < 128; ++b) {
    const bool down = in.pad.js.rgbButtons[b] & 0x80, was = in.previous_pad.js.rgbButtons[b] & 0x80;
    update_timer(in.pad_timers[b], down, !was, now, fresh, repeat);
  }
  if (in.xinput) {
    for (int b = 0; b < 32; ++b) {
      const bool down = (in.xinput->flags >> b) & 1, was = (in.xinput->previous_flags >> b) & 1;
      update_timer(in.xinput->timers[b], down, !was, now, fresh, repeat);
    }
  }
  // Each axis has two timers, the negative side first: left, right, up, down. A push is fresh only
  // if the stick was inside the threshold in the previous snapshot; the 64-bit abs also holds for
  // the lowest int32 value.
  const int32_t t = in.stick_threshold;
  for (int axis = 0; axis < 2; ++axis) {
    const int32_t v = in.pad.stick[axis], previous = in.previous_pad.stick[axis];
    const bool was_inside = std::abs(int64_t{previous}) < t;
    update_timer(in.stick_timers[axis * 2], v <= -t, was_inside, now, fresh, repeat);
    update_timer(in.stick_timers[axis * 2 + 1], v >= t, was_inside, now, fresh, repeat);
  }
  if (FAILED(result)) log_hresult("DIApplication::Poll", result);
  return result;
}

// Replaces the collected input with the keys and buttons the system reports as down right now, or
// with all up when `clear` is set. Motion, wheel and taps are thrown away.
void DIApplication::SyncState(bool clear)
{
  if (!g_input) return;
  DIApplication& in = *g_input;
  auto set = [&in](uint8_t& byte, uint8_t value) {
    if (byte != value) {
      byte = value;
      in.changed = 1;
    }
  };
  if (in.mouse_input) {
    mouse_block& mb = *in.mouse_input;
    mb.dx = mb.dy = mb.wheel = 0;
    std::memset(mb.tapped, 0, sizeof mb.tapped);
    static constexpr int kButtons[5] = {vk::LBUTTON, vk::RBUTTON, vk::MBUTTON, vk::XBUTTON1, vk::XBUTTON2};
    for (int b = 0; b < 8; ++b) {
      // Bit 0x8000 means down at this moment. Only the first five buttons have a key code, so the
      // other three are set to up.
      const bool down = !clear && b < 5 && (platform::input::async_key_state(kButtons[b]) & 0x8000);
      set(mb.buttons[b], down ? 0x80 : 0);
    }
  }
  platform::pad_taps::forget_all();
  if (in.keyboard) {
    std::memset(in.keyboard->tapped, 0, sizeof in.keyboard->tapped);
    for (int k = 0; k < 256; ++k) {
      const bool down = !clear && k != 0 && (platform::input::async_key_state(k) & 0x8000);
      set(in.keyboard->keys[k], down ? 0x80 : 0);
    }
  }
  // Polls at once, so the snapshot and the timers already follow the new levels on return.
  Poll(kAllInputDevices);
}

void DIApplication::LogController()
{
  if (!g_input) return;
  DIApplication& in = *g_input;
  // XInput pads keep this text; for DirectInput the low byte of the device type replaces it.
  const char* type_text = "game pad";
  if (in.xinput) {
    debug_log("Game Controller: XInput");
    debug_log("  User index: %d", int(in.xinput->user));
  } else if (!in.pad_device) {
    debug_log("Game Controller: No devices.");
    return;
  } else {
    debug_log("Game Controller: DirectInput");
    const auto& info = in.pad_device->info();
    debug_log("  Device name: %s(%s)", info.product_name.c_str(), info.instance_name.c_str());
    debug_log("  Firmware Revision: %d", int(in.capabilities.dwFirmwareRevision));
    debug_log("  Hardware Revision: %d", int(in.capabilities.dwHardwareRevision));
    debug_log("  Driver Version: %d", int(in.capabilities.dwFFDriverVersion));
    switch (in.capabilities.dwDevType & 0xFF) {
      case 0x12:
        type_text = "mouse";
        break;
      case 0x13:
        type_text = "keyboard";
        break;
      case 0x14:
        type_text = "joystick";
        break;
      case 0x15:
        type_text = "game pad";
        break;
      case 0x16:
        type_text = "steering type";
        break;
      case 0x17:
        type_text = "for Flight Simulator";
        break;
      case 0x18:
        type_text = "for 1st person";
        break;
      case 0x1A:
        type_text = "screen pointer";
        break;
      case 0x1B:
        type_text = "remote control device";
        break;
      case 0x1C:
        type_text = "supplemental";
        break;
      default:
        type_text = "unknown";
        break;
    }
  }
  // The type sits in the low byte and the subtype in the next one: 0x215 prints as 0x15 with sub
  // 0x02.
  debug_log("  Device Type: %s (0x%02x, sub:0x%02x)", type_text, unsigned(in.capabilities.dwDevType & 0xFF),
            unsigned((in.capabilities.dwDevType >> 8) & 0xFF));
  debug_log("  Axes: %d", int(in.capabilities.dwAxes));
  debug_log("  Buttons: %d", int(in.capabilities.dwButtons));
  debug_log("  POVs: %d", int(in.capabilities.dwPOVs));
}

uint32_t DIApplication::GetMouseKeyFlags() { return platform::input::mouse_key_flags(); }

uint32_t DIApplication::GetTriggers()
{
  if (!g_input || !g_input->xinput) return 0;
  // Bit 0 is the left trigger and bit 1 the right, as of the last poll; both pulled give 3.
  return (g_input->xinput->flags >> 16) & 3;
}
