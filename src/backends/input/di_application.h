#pragma once
// The one process-wide input object: keyboard and mouse from raw input (or
// window messages), one pad from the XInput-shaped or the DirectInput-shaped
// devices, and once per poll a snapshot with repeat timers for every key,
// button and stick direction.
#include "platform/input/joystick.h"
#include "platform/input/xinput.h"
#include "platform/win_types.h"
#include "platform/window_message.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Window;

struct DIApplication {
  // Keyboard block: key bytes fed by messages (0x80 down), the keys that
  // went down since the last poll (so a tap between two polls still shows
  // as pressed for one), and whether raw keyboard input is registered.
  struct keyboard_block {
    uint8_t keys[256] = {};
    uint8_t tapped[256] = {};
    uint8_t raw = 0;
  };
  // Mouse block: accumulated motion and wheel, button bytes, the buttons
  // that went down since the last poll, raw flag, and the lparam of the last
  // mouse-move message.
  struct mouse_block {
    int32_t dx = 0, dy = 0, wheel = 0;
    uint8_t buttons[8] = {};
    uint8_t tapped[8] = {};
    uint8_t raw = 0;
    intptr_t last_position = 0;
  };
  struct mouse_record {
    int32_t dx = 0, dy = 0, wheel = 0;
    uint8_t buttons[8] = {};
  };
  // Pad state in DirectInput form with the hat direction and the merged stick.
  struct pad_state {
    platform::dinput::DIJOYSTATE2 js{};
    int32_t hat[2] = {};
    int32_t stick[2] = {};
  };
  struct xinput_block {
    uint32_t user = 0;
    platform::xinput::XINPUT_GAMEPAD gamepad;
    uint32_t flags = 0;
    int32_t stick[2] = {};
    platform::xinput::XINPUT_GAMEPAD previous_gamepad;
    uint32_t previous_flags = 0;
    int32_t previous_stick[2] = {};
    double timers[32] = {};
  };

  std::unique_ptr<keyboard_block> keyboard;
  std::unique_ptr<mouse_block> mouse_input;
  std::unique_ptr<platform::dinput::joystick_device> pad_device;
  std::unique_ptr<xinput_block> xinput;
  int32_t poll_counter = 1;
  int32_t changed = 0;
  SDL_Window* window = nullptr;
  uint8_t keys[256] = {};
  uint8_t previous_keys[256] = {};
  double first_repeat_delay = 0.5;
  double repeat_interval = 0.04;
  double input_clock = 0.0;
  mouse_record mouse;
  mouse_record previous_mouse;
  int32_t swap_buttons = 0;
  int32_t wheel_step = 0, wheel_threshold = 0, wheel_restart = 0;
  pad_state pad;
  pad_state previous_pad;
  platform::dinput::DIDEVCAPS capabilities{};
  uint32_t button_count = 0;
  int32_t range_min = 0, range_max = 0;
  int32_t stick_threshold = 500;
  double key_timers[256] = {};
  double mouse_timers[8] = {};
  double pad_timers[128] = {};
  double stick_timers[4] = {};

  static HRESULT Initialize(SDL_Window* window);
  static void Terminate();
  // Registers raw input for the mouse and the keyboard and creates their
  // blocks, reads the button, wheel and repeat settings, and logs the
  // "Mouse:" and "Keyboard:" lines.
  static void SetUpMouseAndKeyboard();
  static HRESULT SetPadDevice(const platform::dinput::device_guid* guid, uint32_t user);
  static HRESULT SetPadRange();
  static HRESULT SetAcquire(uint32_t mask, bool acquire);
  static bool OnMessage(const platform::window_message& message);
  static HRESULT Poll(uint32_t mask);
  static void SyncState(bool clear);
  static void LogController();
  static uint32_t GetMouseKeyFlags();
  // Bit 0 while the XInput left trigger is beyond 30, bit 1 for the right.
  static uint32_t GetTriggers();

  // Key tables and names.
  static void BuildKeyTables();
  static int ScanToVk(uint32_t make_code, uint32_t prefix_flags);
  struct decoded_key {
    uint8_t prefix = 0;
    int vk = 0;
    uint32_t scan_key = 0;
  };
  static decoded_key DecodeKeyData(uint32_t key_data);
  static std::u16string GetKeyName(int vk, uint32_t key_data);
  static std::u16string GetKeyNameByVk(int vk);
  static std::u16string GetPadButtonName(int code, int kind);

  void SetKey(int vk, bool down, uint32_t scan, uint32_t prefix_flags);
};

// The current input object, null while there is none.
extern DIApplication* g_input;

// The input lock, taken by the device operations and the poll.
std::recursive_mutex& input_lock();

// Zeroes a DirectInput pad record and centres its four hats.
void reset_pad_state(DIApplication::pad_state& pad);

// The same modifier key on the other hand (left and right Windows, Shift,
// Control and Alt keys); 0 for every other key.
int other_side_key(int vk);
