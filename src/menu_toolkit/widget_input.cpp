// The input half of the root list's frame: device state into menu events,
// auto-repeat, hold-to-cancel, dispatch to the front group, the pointer
// shape and the pointer's move onto a new menu.
#include "backends/input/di_application.h"
#include "menu_toolkit/advancable.h"
#include "menu_toolkit/toolkit_lock.h"
#include "menu_toolkit/widgets.h"
#include "platform/pointer.h"
#include "shell/cursor_shape.h"
#include "shell/main_window.h"
#include "shell/settings.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <mutex>
#include <numbers>

namespace menu2 {

namespace {

// Guards the shared hold-to-cancel object. UpdateInput takes it while holding GetLock(), so that
// is the order to keep. It is not recursive: code running under it must not call SetLongCancel or
// SuppressLongCancel.
std::mutex& long_cancel_lock()
{
  static std::mutex lock;
  return lock;
}

// Weak, so the object lives only as long as some menu holds it; the next menu to attach after that
// starts with a fresh one.
std::weak_ptr<CWidget::CLongCancel>& shared_long_cancel()
{
  static std::weak_ptr<CWidget::CLongCancel> shared;
  return shared;
}

constexpr int kCancel = static_cast<int>(Input_ID::Cancel);
constexpr int kPointerRight = static_cast<int>(Input_ID::PointerRight);

// Which key, pad button (1..8) or mouse button (1..5) presses which id.
struct binding_t {
  Input_ID id;
  int keys[3];  // virtual-key codes, 0 ends
  int pad[2];   // pad buttons counted from 1, 0 ends
  int mouse;    // mouse button counted from 1, 0 none
  int shift;    // 1 only with Shift, -1 only without, 0 either
};

// A key may appear twice with opposite Shift rules: 0x09 presses PrevWidget with Shift and
// NextWidget without. Pad and mouse entries ignore the Shift column.
constexpr binding_t kBindings[] = {
    {Input_ID::Up, {0x26, 0x68}, {}, 0, 0},
    {Input_ID::Down, {0x28, 0x62}, {}, 0, 0},
    {Input_ID::Left, {0x25, 0x64}, {}, 0, 0},
    {Input_ID::Right, {0x27, 0x66}, {}, 0, 0},
    {Input_ID::PageUp, {0x21}, {5}, 5, -1},
    {Input_ID::PageDown, {0x22}, {6}, 4, -1},
    {Input_ID::PageLeft, {0x21}, {}, 0, 1},
    {Input_ID::PageRight, {0x22}, {}, 0, 1},
    {Input_ID::Top, {0x24}, {}, 0, -1},
    {Input_ID::Bottom, {0x23}, {}, 0, -1},
    {Input_ID::LeftEnd, {0x24}, {}, 0, 1},
    {Input_ID::RightEnd, {0x23}, {}, 0, 1},
    {Input_ID::PrevWidget, {0x09}, {7}, 0, 1},
    {Input_ID::NextWidget, {0x09}, {8}, 0, -1},
    {Input_ID::Decide, {0x0D, 0xC3}, {1, 4}, 0, 0},
    {Input_ID::Cancel, {0x1B, 0x08, 0x20}, {2, 3}, 0, 0},
    {Input_ID::PointerLeft, {}, {}, 1, 0},
    {Input_ID::PointerRight, {}, {}, 2, 0},
};

// Pairs that cancel each other when pressed together.
constexpr int kOpposites[][2] = {{3, 4}, {1, 2}, {19, 20}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}, {21, 22}};

bool key_down(const DIApplication& in, int vk) { return in.keys[vk & 0xFF] != 0; }

// Keys bound with a Shift rule count only with (or without) Shift held;
// pad and mouse buttons always count.
void read_pressed(const DIApplication& in, bool shift, bool pressed[25])
{
  for (int i = 0; i < 25; ++i) pressed[i] = false;
  for (const binding_t& b : kBindings) {
    bool down = false;
    if (b.shift == 0 || (b.shift == 1) == shift)
      for (int vk : b.keys)
        if (vk != 0 && key_down(in, vk)) down = true;
    for (int button : b.pad)
      if (button != 0 && in.pad.js.rgbButtons[button - 1] != 0) down = true;
    if (b.mouse != 0 && in.mouse.buttons[b.mouse - 1] != 0) down = true;
    if (down) pressed[static_cast<int>(b.id)] = true;
  }
  const double X = in.pad.stick[0], Y = in.pad.stick[1];
  // Each side is scaled by its own limit, so both ends reach length 1 even when the range is
  // lopsided. With a range of -1000 to 1000, -500 becomes -0.5.
  const double x = X >= 0 ? X / in.range_max : X / -double(in.range_min);
  const double y = Y >= 0 ? Y / in.range_max : Y / -double(in.range_min);
  // The stick counts from half deflection on. The circle is cut into four quarters centred on the
  // axes, so one direction at most is pressed. Stick y grows downward: x = 0, y = -1 gives -pi/2,
  // wrapped to 3pi/2, which lands in the quarter of index 1.
  if (std::hypot(x, y) >= 0.5) {
    constexpr double pi = std::numbers::pi;
    double a = std::atan2(y, x);
    while (a < 0) a += 2 * pi;
    a = std::fmod(a, 2 * pi);
    if (a >= 5 * pi / 4 && a < 7 * pi / 4) pressed[1] = true;
    if (a >= pi / 4 && a < 3 * pi / 4) pressed[2] = true;
    if (a >= 3 * pi / 4 && a < 5 * pi / 4) pressed[3] = true;
    if (a >= 7 * pi / 4 || a < pi / 4) pressed[4] = true;
  }
  // Runs after keys, pad, mouse and stick are merged, so opposites cancel even when they come from
  // different devices.
  for (const auto& pair : kOpposites)
    if (pressed[pair[0]] && pressed[pair[1]]) pressed[pair[0]] = pressed[pair[1]] = false;
}

std::uint32_t read_modifiers(const DIApplication& in)
{
  std::uint32_t m = 0;
  if (key_down(in, 0xA0) || key_down(in, 0xA1)) m |= kEventShift;
  if (key_down(in, 0xA2) || key_down(in, 0xA3)) m |= kEventCtrl;
  if (key_down(in, 0xA4) || key_down(in, 0xA5)) m |= kEventAlt;
  if (in.mouse.buttons[0]) m |= kEventMouse1;
  if (in.mouse.buttons[1]) m |= kEventMouse2;
  if (in.mouse.buttons[2]) m |= kEventMouse3;
  return m;
}

}  // namespace

// On failure (no window, window not active, cursor unreadable) *out is left untouched. UpdateInput
// then uses an INT_MIN point, so losing the pointer shows up as one pointer move off every menu.
bool ReadMenuPointer(POINT* out)
{
  SDL_Window* window = main_window::window_sdl();
  POINT p{};
  if (!window || GetActiveWindow() != window || !GetCursorPos(&p) || !ScreenToClient(window, &p)) return false;
  *out = ClientToBuffer(window, main_window::screen_width, main_window::screen_height, p);
  return true;
}

// The inverse of ReadMenuPointer's mapping: SDL wants window coordinates, the menus work in buffer
// coordinates.
void WarpMenuPointer(POINT buffer_point)
{
  SDL_Window* window = main_window::window_sdl();
  if (!window) return;
  const POINT p = BufferToClient(window, main_window::screen_width, main_window::screen_height, buffer_point);
  SDL_WarpMouseInWindow(window, p.x, p.y);
}

void SetLongCancel(std::shared_ptr<CWidget::CLongCancel>& holder, bool attach)
{
  std::lock_guard guard(long_cancel_lock());
  if (!attach) {
    holder.reset();
    return;
  }
  if (holder) return;
  // Joins the object another menu already holds, so a hold under way carries over from one menu to
  // the next.
  holder = shared_long_cancel().lock();
  if (holder) return;
  holder = std::make_shared<CWidget::CLongCancel>();
  shared_long_cancel() = holder;
}

void SuppressLongCancel()
{
  std::lock_guard guard(long_cancel_lock());
  if (const auto object = shared_long_cancel().lock()) {
    // Held with an infinite deadline is the disarmed state. UpdateLongCancel leaves it only when
    // it sees both buttons up and sets the state to -1.
    object->state = 1;
    object->deadline = std::numeric_limits<double>::infinity();
  }
}

// Runs once after the list has become empty: UpdateInput sets reset_pending again on each frame
// with widgets.
void CWidgets::ResetInput()
{
  if (!input.reset_pending) return;
  std::lock_guard guard(GetLock());
  input.reset_pending = false;
  input.wheel = g_input ? g_input->wheel_restart : 0;
  // 0 is neither up (1) nor down (2): a button still held when the next menu opens sends nothing
  // until it has been released.
  for (std::int32_t& s : input.button_state) s = 0;
  input.queue.clear();
  // Makes the next UpdateInput send a pointer event even if the pointer has not moved, so a new
  // menu learns what lies under it.
  input.force_pointer_event = true;
  if (input.pointer_over_widget) {
    input.pointer_over_widget = false;
    if (CurrentCursorShape() == 2) ReleasePointerShape();
  }
}

// Input comes before the balloon, so a list change made by a key press closes the balloon in the
// same frame. Advancables run last, whether or not any widget exists.
void CWidgets::Update(double seconds)
{
  if (elements.empty())
    ResetInput();
  else if (g_input)
    UpdateInput();
  UpdateBalloon(seconds);
  CAdvancables& advancables = GetAdvancables();
  if (!advancables.elements.empty()) advancables.AdvanceAll(seconds);
}

// Offers the pointer to the active widgets of the front group that were drawn in the last finished
// frame, until one accepts. Join sets the countdown to 2. It stands still while nothing has been
// drawn, falls by one per frame if no drawn widget asks, and drops to 0 once one has asked. At 0
// all requests are cleared, so a later frame cannot pull the pointer away.
void CWidgets::PlacePointer()
{
  if (order_stale) Sort();
  if (elements.empty()) return;
  const std::uint32_t g = elements.front().item->GetGroup();
  bool offer = true, drawn = false, found = false;
  Pass([&](CWidget* w) {
    if (offer && w->drawn_frame == previous_draw_frame) {
      drawn = true;
      if (w->pointer_request != 0 && w->IsActive() && w->GetGroup() == g) {
        found = true;
        if (w->MovePointerToCursor(w->pointer_request == 2, w->pointer_request_by_key)) offer = false;
      }
    }
    return false;
  });
  if (found)
    input.pointer_countdown = 0;
  else if (drawn)
    --input.pointer_countdown;
  if (input.pointer_countdown <= 0) ClearPointerRequests();
}

// Times the hold of Cancel or the right button and queues the event when half a second is over.
// The result tells QueuePresses whether Cancel must wait for its release, so that a short press
// can be told from a hold. Needs both locks held, as in UpdateInput.
bool CWidgets::UpdateLongCancel(CWidget::CLongCancel& object, const bool pressed[25], std::uint32_t modifiers,
                                std::int32_t x, std::int32_t y)
{
  if (order_stale) Sort();
  CWidget* first = elements.empty() ? nullptr : elements.front().item;
  // Worked out before the state changes below, so on the frame of release it still describes the
  // hold that is ending.
  const bool disarmed = object.state > 0 && (std::isinf(object.deadline) || std::isnan(object.deadline));
  const bool active = first && first->HasLongCancel() && !disarmed;
  if (first && (pressed[kCancel] || pressed[kPointerRight])) {
    const double now = clock();
    // Only a press that starts from idle (-1) gets a deadline. A fresh object (0) met with the
    // button already down keeps its infinite one and cannot trigger until a release.
    if (object.state < 0) object.deadline = now + 0.5;
    object.state = 1;
    if (now >= object.deadline) {
      if (pressed[kCancel]) {
        input.queue.push_back({Input_ID::Cancel, modifiers | kEventDown, x, y});
      } else {
        input.queue.push_back({Input_ID::PointerRight, modifiers | kEventDown, x, y});
        input.queue.push_back({Input_ID::PointerRight, modifiers, x, y});
      }
      // Puts both buttons in the "ignore until released" state, so letting go after a completed
      // hold does not also count as a short press.
      input.button_state[kCancel] = input.button_state[kPointerRight] = 0;
    }
  } else {
    if (object.state > 0) object.deadline = std::numeric_limits<double>::infinity();
    object.state = -1;
  }
  return active;
}

// Turns button levels into events. State 1 is up, 2 is down, 0 is held but ignored. Releases are
// handled in a first loop, so they are queued ahead of the same frame's presses.
void CWidgets::QueuePresses(const bool pressed[25], std::uint32_t modifiers, std::int32_t x, std::int32_t y,
                            bool long_cancel)
{
  for (int id = 1; id <= 24; ++id) {
    std::int32_t& state = input.button_state[id];
    if (pressed[id] || state == 1) continue;
    if (state == 2) {
      // While hold-to-cancel is active the press itself was not queued, so a short Cancel is
      // delivered here, on release, as a down event.
      const std::uint32_t down = id == kCancel && long_cancel ? std::uint32_t(kEventDown) : 0u;
      input.queue.push_back({Input_ID(id), modifiers | down, x, y});
    }
    state = 1;
  }
  for (int id = 1; id <= 24; ++id) {
    if (!pressed[id]) continue;
    std::int32_t& state = input.button_state[id];
    if (id == kCancel && long_cancel) {
      // Only remembers the press; UpdateLongCancel or the release loop sends the event.
      if (state == 1) state = 2;
    } else if (state == 1) {
      state = 2;
      input.next_repeat[id] = clock() + g_input->first_repeat_delay;
      input.queue.push_back({Input_ID(id), modifiers | kEventDown, x, y});
    } else if (state == 2) {
      const double now = clock();
      if (now >= input.next_repeat[id]) {
        const double t = input.next_repeat[id];
        // Schedules from the due time plus half the lateness, which softens the effect of slow
        // frames without a burst to catch up. Due at 10.0, seen at 10.1, interval 0.05: the next
        // repeat is due at 10.10.
        input.next_repeat[id] = t + (now - t) * 0.5 + g_input->repeat_interval;
        input.queue.push_back({Input_ID(id), modifiers | kEventDown | kEventRepeat, x, y});
      }
    }
  }
}

// Collects wheel travel and sends a step once it passes the threshold. The total then restarts on
// the opposite side, so going on in the same direction takes more travel than the first step. With
// T = 60 and R = 60, a down step leaves +60, and the next needs over 120 more.
void CWidgets::QueueWheel(std::uint32_t modifiers, std::int32_t x, std::int32_t y)
{
  const std::int32_t T = g_input->wheel_threshold, R = g_input->wheel_restart;
  if (settings::WheelEnable == 0 || T <= 0) return;
  auto step = [&](Input_ID id) {
    if (input.button_state[static_cast<int>(id)] == 2) {
      input.queue.push_back({id, modifiers | kEventDown | kEventRepeat, x, y});
      return;
    }
    // A wheel step has no held phase, so press and release are queued together.
    input.queue.push_back({id, modifiers | kEventDown, x, y});
    input.queue.push_back({id, modifiers, x, y});
  };
  input.wheel += g_input->mouse.wheel;
  if (input.wheel < -T) {
    input.wheel = R;
    step(Input_ID::WheelDown);
  }
  if (input.wheel > T) {
    input.wheel = -R;
    step(Input_ID::WheelUp);
  }
}

void CWidgets::UpdateInput()
{
  std::lock_guard guard(GetLock());
  input.reset_pending = true;
  // Comes before the pointer is read, so a pointer moved onto a menu is seen at its new place in
  // this same frame.
  if (input.pointer_countdown > 0) PlacePointer();
  const std::uint32_t modifiers = read_modifiers(*g_input);

  POINT p{INT_MIN, INT_MIN};
  if (!read_pointer(&p)) p = {INT_MIN, INT_MIN};
  const std::int32_t x = p.x, y = p.y;
  if (x != input.last_x || y != input.last_y) {
    input.last_x = x;
    input.last_y = y;
    // Queued ahead of presses, so widgets know what the pointer is over before a click arrives.
    // pointer_over_widget is cleared only here and below; a resting pointer keeps last frame's
    // answer.
    input.queue.push_back({Input_ID::PointerMove, modifiers, x, y});
    input.pointer_over_widget = false;
  } else if (input.force_pointer_event) {
    input.queue.push_back({Input_ID::PointerMove, modifiers | kEventForced, x, y});
    input.pointer_over_widget = false;
  }
  input.force_pointer_event = false;

  bool pressed[25];
  read_pressed(*g_input, (modifiers & kEventShift) != 0, pressed);
  bool long_cancel = false;
  {
    std::lock_guard lc(long_cancel_lock());
    if (const auto object = shared_long_cancel().lock())
      long_cancel = UpdateLongCancel(*object, pressed, modifiers, x, y);
  }
  QueuePresses(pressed, modifiers, x, y, long_cancel);
  QueueWheel(modifiers, x, y);

  // Owning pointer: the widget stays alive until ClaimPointerShape has called it, even if a later
  // event closes it. Stays empty on frames whose events find no such widget.
  std::shared_ptr<CHasChangeMouseCursor> holder;
  while (!input.queue.empty()) {
    // The front group is looked up anew for each event, since the previous one may have closed or
    // reordered menus. With the list empty, the remaining events are dropped.
    if (order_stale) Sort();
    const SInputEvent event = input.queue.front();
    input.queue.pop_front();
    if (elements.empty()) continue;
    Dispatch(event, elements.front().item->GetGroup(), holder);
  }
  if (input.pointer_over_widget)
    ClaimPointerShape(holder);
  else
    ReleasePointerShape();
}

// Passes one event along the widgets of the given group, handing each the flags the previous one
// returned. Only widgets drawn in the last finished frame take part, so a menu opened by an
// earlier event in the queue does not react before it has been seen.
void CWidgets::Dispatch(const SInputEvent& event, std::uint32_t group, std::shared_ptr<CHasChangeMouseCursor>& holder)
{
  std::uint32_t flags = 0;
  Pass([&](CWidget* w) {
    // Keeps the widget alive if its own Input drops the last owner. A widget already being
    // destroyed cannot be locked and is skipped.
    const std::shared_ptr<CWidget> keep = w->weak_from_this().lock();
    if (!keep) return false;
    if (w->IsActive() && w->GetGroup() == group && w->drawn_frame == previous_draw_frame)
      flags = w->Input(event, flags) | kInputOffered;
    if (flags & kInputPointerOver) {
      input.pointer_over_widget = true;
      if (!holder)
        if (auto* changer = dynamic_cast<CHasChangeMouseCursor*>(w); changer && changer->change_mouse_cursor)
          holder = std::shared_ptr<CHasChangeMouseCursor>(keep, changer);
    }
    return (flags & kInputConsumed) != 0;
  });
}

// The previous owner is told it lost the shape before the new holder is asked. Without a holder
// the present owner is asked again, which covers frames where the pointer rests. Shape 2 is the
// fallback when nobody sets one.
void CWidgets::ClaimPointerShape(const std::shared_ptr<CHasChangeMouseCursor>& holder)
{
  const std::shared_ptr<CHasChangeMouseCursor> owner = input.pointer_owner.lock();
  if (holder) {
    if (owner && owner != holder && owner->change_mouse_cursor) owner->change_mouse_cursor(false);
    input.pointer_owner.reset();
    if (holder->change_mouse_cursor) {
      input.pointer_owner = holder;
      if (holder->change_mouse_cursor(true)) return;
    }
  } else if (owner && owner->change_mouse_cursor && owner->change_mouse_cursor(true)) {
    return;
  }
  SetCursorShape(2);
}

void CWidgets::ReleasePointerShape()
{
  if (const std::shared_ptr<CHasChangeMouseCursor> owner = input.pointer_owner.lock()) {
    // Cleared before the call, so the owner is told of the loss once, though this runs on each
    // frame the pointer is over no widget.
    input.pointer_owner.reset();
    if (owner->change_mouse_cursor && owner->change_mouse_cursor(false)) return;
  }
  SetCursorShape(1);
}

}  // namespace menu2
