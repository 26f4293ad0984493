#pragma once
// Menu input events: what the root list makes of keys, pad, mouse and wheel.
#include <cstdint>

namespace menu2 {

enum class Input_ID : std::int32_t {
  None = 0,
  Up,
  Down,
  Left,
  Right,
  ScrollUp,
  ScrollDown,
  ScrollLeft,
  ScrollRight,
  PageUp,
  PageDown,
  PageLeft,
  PageRight,
  Top,
  Bottom,
  LeftEnd,
  RightEnd,
  PrevWidget,
  NextWidget,
  Decide,
  Cancel,
  PointerLeft,
  PointerRight,
  WheelUp,
  WheelDown,
  PointerMove,
};

// Event flags: modifiers and held mouse buttons in the low bits.
enum : std::uint32_t {
  kEventShift = 0x1,
  kEventCtrl = 0x2,
  kEventAlt = 0x4,
  kEventMouse1 = 0x8,
  kEventMouse2 = 0x10,
  kEventMouse3 = 0x20,
  kEventDown = 0x10000,
  kEventRepeat = 0x20000,
  kEventForced = 0x40000,
};

// The pointer in back-buffer pixels, or both INT32_MIN while the main window
// is not active.
struct SInputEvent {
  Input_ID id;
  std::uint32_t flags;
  std::int32_t x, y;
};

}  // namespace menu2
