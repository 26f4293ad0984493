// The pop-ups' frame: keys, pad, mouse and wheel for the active pop-up, the
// hover that selects and activates under the pointer, and the tooltip.
#include "backends/d3d_texture.h"
#include "backends/input/di_application.h"
#include "menu_toolkit/popup_menu.h"
#include "menu_toolkit/popup_menu_shared.h"
#include "platform/window_messages.h"
#include "shell/cursor_shape.h"
#include "shell/pointer_glide.h"
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The right and bottom edges lie outside, so rectangles that share an edge never both claim a
// point, and an empty rectangle contains none.
bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool over_scroll_area(const CMenu& m, POINT p)
{
  return inside(m.up_area, p) || inside(m.down_area, p) || inside(m.thumb_area, p);
}

// The first key of the table that fires; the later ones in the table only
// when no earlier one does.
popup_key read_keys(const DIApplication& in)
{
  // Table order is priority: with Up held, a decide pressed in the same frame is not reported,
  // because the loop returns at the first row that fires.
  struct key_t {
    int vk;
    popup_key key;
    bool on_press;  // fires in the frame it is pressed, else while held
  };
  static constexpr key_t kKeys[] = {
      {0x26, popup_key::up, false},        {0x68, popup_key::up, false},    {0x28, popup_key::down, false},
      {0x62, popup_key::down, false},      {0x25, popup_key::left, false},  {0x64, popup_key::left, false},
      {0x27, popup_key::right, false},     {0x66, popup_key::right, false}, {0x21, popup_key::page_up, false},
      {0x22, popup_key::page_down, false}, {0x0D, popup_key::decide, true}, {0xC3, popup_key::decide, true},
      {0x1B, popup_key::cancel, true},     {0x08, popup_key::cancel, true}, {0x20, popup_key::cancel, true},
  };
  for (const key_t& k : kKeys) {
    const bool down = in.keys[k.vk] != 0;
    if (down && (!k.on_press || in.previous_keys[k.vk] == 0)) return k.key;
  }
  return popup_key::none;
}

// The pad's stick and buttons over the keys; `moved` tells that a pad
// movement or page key set the key.
popup_key read_pad(const DIApplication& in, popup_key key, bool& moved)
{
  // With range_max 1000, t is 900: a deflection below 450 counts as zero, and an axis gives a key
  // only beyond 900.
  const std::int32_t t = in.range_max * 9 / 10;
  std::int32_t sx = in.pad.stick[0], sy = in.pad.stick[1];
  if (std::abs(sx) < t / 2) sx = 0;
  if (std::abs(sy) < t / 2) sy = 0;
  // A diagonal is reduced to its stronger axis, and a tie keeps the horizontal one: (950, -920)
  // becomes (950, 0) and reads as right.
  if (sx != 0 && sy != 0) (std::abs(sx) >= std::abs(sy) ? sy : sx) = 0;
  // Horizontal stick movement only fills in when the keyboard gave nothing, while vertical
  // movement and the buttons below replace a keyboard key.
  if (key == popup_key::none) {
    if (sx < -t)
      key = popup_key::left;
    else if (sx > t)
      key = popup_key::right;
  }
  if (sy < -t || sy > t) {
    key = sy < 0 ? popup_key::up : popup_key::down;
    moved = true;
  }
  // Buttons count only in the frame they go down, so holding one gives no repeated key.
  const auto pressed = [&in](int b) { return in.pad.js.rgbButtons[b] != 0 && in.previous_pad.js.rgbButtons[b] == 0; };
  if (pressed(0) || pressed(3)) {
    key = popup_key::decide;
  } else if (pressed(1) || pressed(2)) {
    key = popup_key::cancel;
  } else if (pressed(4) || pressed(6)) {
    key = popup_key::page_up;
    moved = true;
  } else if (pressed(5) || pressed(7)) {
    key = popup_key::page_down;
    moved = true;
  }
  return key;
}

bool is_arrow(popup_key k)
{
  return k == popup_key::up || k == popup_key::down || k == popup_key::left || k == popup_key::right;
}

void restart_glide(std::int32_t x, std::int32_t y)
{
  pointer_glide_t& glide = PointerGlide();
  glide.target_x = x;
  glide.target_y = y;
  glide.position_x = glide.position_y = -1.0;
  glide.foreign_moves = 0;
}

// Finds the pop-up under the pointer, tells it about the hover, then moves selection and
// activation to it. Notify and Activate may close pop-ups, so the serial taken beforehand is
// checked after these calls before hit is used again.
void hover(POINT p)
{
  popup_shared_t& s = PopupShared();
  CMenu* active = s.active;
  const auto over = [p](const CMenu& m) { return inside(m.frame_rect, p) || over_scroll_area(m, p); };
  CMenu* hit = nullptr;
  if (active && over(*active)) {
    hit = active;
  } else {
    // The active pop-up has first claim on the point. Otherwise the first match in list order
    // wins, and pop-ups of a lower level than the active one are left out; with none active,
    // INT_MIN admits every level.
    const std::int32_t level = active ? active->level : INT_MIN;
    for (CMenu* m : s.list) {
      if (m->level >= level && !(m->flags & (CMenu::kDisplayOnly | CMenu::kSuspended | CMenu::kHidden)) && over(*m)) {
        hit = m;
        break;
      }
    }
  }
  if (!hit) return;
  const std::uint64_t serial = hit->Serial();
  // y goes in the high 16 bits and x in the low 16: (300, 20) becomes 20 * 65536 + 300 = 1311020.
  // The mask keeps a negative x from spilling into y.
  const std::intptr_t packed =
      static_cast<std::intptr_t>((static_cast<std::uint32_t>(p.y) << 16) | (static_cast<std::uint32_t>(p.x) & 0xFFFF));
  hit->Notify(inside(hit->frame_rect, p) ? CMenu::kMsgHover : CMenu::kMsgHoverScroll, packed);
  if (!CMenu::StillOpen(hit, serial)) return;
  // Read again because the hover handler may have changed which pop-up is active.
  active = s.active;
  if (!active || (hit->flags & (CMenu::kSuspended | CMenu::kDisplayOnly))) return;
  // An active pop-up with this flag keeps activation; hovering over another one then ends here,
  // after its notification.
  if ((active->flags & CMenu::kHoldActivation) && hit != active) return;
  if (hit->items.empty() || !inside(hit->client_rect, p)) return;
  const auto selected_item = [hit]() -> const CMenu::SItem* {
    const int i = hit->selection;
    return i >= 0 && i < hit->GetItemCount() ? hit->items[static_cast<std::size_t>(i)].get() : nullptr;
  };
  // Remembered so that moving within one row neither sends another selection message nor restarts
  // the hold clock.
  const CMenu::SItem* before = selected_item();
  // With client top 100, scroll 60 and pitch 30, a pointer at y 175 gives (75 + 60) / 30 = row 4.
  // Below the last row the selection stays as it was, but the pop-up can still be activated.
  const int row = (p.y - hit->client_rect.top + hit->scroll) / hit->pitch;
  if (row >= 0 && row < hit->GetItemCount()) {
    if (hit->items[static_cast<std::size_t>(row)]->flags & CMenu::kItemUnselectable) return;
    hit->selection = row;
  }
  if (hit != active) {
    // The order matters: the old pop-up hears that its selection is gone (-1) before the new one
    // is activated and announces its own.
    active->Notify(CMenu::kMsgSelection, -1);
    if (!CMenu::StillOpen(hit, serial)) return;
    hit->Activate();
    if (!CMenu::StillOpen(hit, serial)) return;
    hit->Notify(CMenu::kMsgSelection, hit->selection);
    CMenu::ResetHold();
  } else if (selected_item() != before) {
    hit->Notify(CMenu::kMsgSelection, hit->selection);
    CMenu::ResetHold();
  }
}

}  // namespace

void CMenu::OnWindowMessage(UINT message, WPARAM, LPARAM)
{
  popup_shared_t& s = PopupShared();
  if (message == WM_DESTROY) {
    SetDefaultFrameImages(nullptr);
    return;
  }
  // The position comes from read_pointer, not from the message's parameters. Clicks and dragging
  // are handled per frame in HandleInput.
  if (message != WM_MOUSEMOVE || s.list.empty()) return;
  SetCursorShape(1);
  POINT p{};
  if (read_pointer(&p)) hover(p);
}

void CMenu::UpdateActive(double frame_step)
{
  popup_shared_t& s = PopupShared();
  if (s.list.empty()) return;
  // The hold clock counts seconds and the tooltip countdown whole milliseconds, so a step of
  // 0.0167 takes off 16. Both stand still while the list is empty.
  s.hold += frame_step;
  s.tooltip_countdown = std::max(0, s.tooltip_countdown - static_cast<std::int32_t>(std::trunc(frame_step * 1000)));
  // The flag is cleared on every pop-up, though only the active one handles input.
  for (CMenu* m : s.list) m->flags &= ~kDrawn;
  if (s.active) s.active->HandleInput(frame_step);
}

int CMenu::ThumbHeight() const
{
  if (!images[4] || content_height <= 0) return 0;
  // The image's lower half is not counted, and the size scales with the row pitch, 30 being scale
  // one: an image 64 high gives 32 at pitch 30 and 64 at pitch 60.
  const float k = static_cast<float>(pitch) / 30.0f;
  const auto kch = static_cast<std::int32_t>(std::trunc(static_cast<float>(images[4]->image_height / 2) * k));
  const std::int32_t h = client_rect.bottom - client_rect.top;
  // The full thumb is kept while the track left beside it has at least one pixel per row.
  // Otherwise the thumb shrinks to the visible share: h 90 and content 3000 at pitch 30 give 90 *
  // 90 / 3000 = 2.
  if (h < content_height / pitch + kch)
    return std::min(static_cast<std::int32_t>(std::int64_t(h) * h / content_height), kch);
  return kch;
}

void CMenu::HandleInput(double frame_step)
{
  popup_shared_t& s = PopupShared();
  // Taken before any handler runs, since a Notify can close this pop-up; StillOpen needs it to
  // tell whether the same one is still there.
  const std::uint64_t serial = serial_;
  const DIApplication* in = g_input;

  popup_key key = popup_key::none;
  if (in) {
    key = read_keys(*in);
    if (key == popup_key::up || key == popup_key::down) flags |= kMovedByKeys;
    if (in->pad_device || in->xinput) {
      bool moved = false;
      key = read_pad(*in, key, moved);
      if (moved) flags |= kMovedByKeys;
    }
  }
  // Keys held when a pop-up opened are ignored until everything is released.
  if (key == popup_key::none)
    s.wait_release = false;
  else if (s.wait_release)
    return;
  std::int32_t shape = key == popup_key::none ? 1 : 0;

  bool by_mouse = false;
  POINT p{};
  const bool pointer = read_pointer(&p);
  if (in) {
    if (settings::WheelEnable && in->wheel_threshold > 0) {
      if (flags & (kDisplayOnly | kHidden | kSuspended)) {
        wheel_mark = in->wheel_restart;
      } else {
        wheel_mark += in->mouse.wheel;
        // A mark of 240 gives (240 + 60) / 120 = 2 rows, and a smaller one that passes the
        // threshold still gives one. A positive mark scrolls towards the start. Afterwards the
        // mark restarts with the opposite sign.
        if (std::abs(wheel_mark) > in->wheel_threshold) {
          const int magnitude = std::max(1, (std::abs(wheel_mark) + 60) / 120);
          const int n = wheel_mark > 0 ? -magnitude : magnitude;
          wheel_mark = wheel_mark > 0 ? -in->wheel_restart : in->wheel_restart;
          const int answer = Notify(kMsgWheel, n);
          if (!StillOpen(this, serial)) return;
          // A zero answer asks for the default scrolling; ClampScroll further down brings the
          // result back into range.
          if (answer == 0) {
            scroll += n * pitch;
            flags |= kMovedByKeys;
          }
        }
      }
    }
    RECT row{};
    const bool has_row = GetRowRect(&row, -1);
    std::int32_t area = 0;
    if (pointer) {
      area = inside(up_area, p) ? 1 : inside(down_area, p) ? 2 : inside(thumb_area, p) ? 3 : 0;
      if (area != 0 || (has_row && inside(row, p))) shape = 2;
    }
    const bool left_down = in->mouse.buttons[0] != 0;
    // Only the press itself records the area and the grab distance. Pressing at y 150 on a thumb
    // whose top is 140 stores 10, which the drag subtracts so that the thumb does not jump.
    if (left_down && in->previous_mouse.buttons[0] == 0 && !items.empty()) {
      s.mouse_area = area;
      s.grab = p.y - thumb_area.top;
      if (pointer && has_row && inside(row, p) && Decidable(selection)) {
        key = popup_key::decide;
      } else {
        if ((flags & (kDisplayOnly | kHoldActivation)) && !(flags & kSuspended)) {
          const int answer = Notify(kMsgDecide, -1);
          if (!StillOpen(this, serial) || answer != 0) return;
        }
        if (area == 1 || area == 2) {
          key = area == 1 ? popup_key::up : popup_key::down;
          by_mouse = true;
        }
      }
    } else if (left_down && (s.mouse_area == 1 || s.mouse_area == 2) && area == s.mouse_area) {
      key = area == 1 ? popup_key::up : popup_key::down;
      by_mouse = true;
    }
    if (!left_down) s.mouse_area = 0;
    if (in->mouse.buttons[1] != 0 && in->previous_mouse.buttons[1] == 0) key = popup_key::cancel;
  }

  ClampScroll();
  if (s.mouse_area == 3 && pointer) {
    const std::int32_t h = client_rect.bottom - client_rect.top;
    const std::int32_t track = h - ThumbHeight();
    // Guards the division by track and skips content that already fits.
    if (track > 0 && content_height > h) {
      const float k = static_cast<float>(pitch) / 30.0f;
      const std::int32_t origin =
          client_rect.top +
          static_cast<std::int32_t>(std::trunc(k * float(PopupShared().metrics->scroll_along) + 0.5f));
      // With h 300, content 900 and a 32 pixel thumb, the track is 268; a thumb 134 pixels down
      // gives 134 * 600 / 268 = 300. Without smooth scrolling the offset snaps to the nearest row:
      // 100 becomes 90 at pitch 30.
      std::int64_t offset = std::int64_t(p.y - s.grab - origin) * (content_height - h) / track;
      if (!(flags & kSmoothScroll)) offset = (offset + pitch / 2) / pitch * pitch;
      scroll = static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, 0, content_height));
      ClampScroll();
      // First and last fully visible rows: scroll 45, h 300 and pitch 30 give 2 and 10. The
      // selection is pulled inside them, so it follows the drag.
      const int first = (scroll + pitch - 1) / pitch, last = (scroll + h) / pitch - 1;
      if (selection < first)
        MoveSelection(first - selection);
      else if (selection > last && last >= first)
        MoveSelection(last - selection);
      if (!StillOpen(this, serial)) return;
    }
  }

  // Repeat: a new key fires at once and again after the first delay, then
  // at every interval; a decision never repeats.
  popup_key fired = key;
  if (key != s.last_key) {
    s.last_key = key;
    s.repeat_countdown = in ? in->first_repeat_delay : 0.5;
  } else if (key != popup_key::none && key != popup_key::decide) {
    s.repeat_countdown -= frame_step;
    if (s.repeat_countdown > 0) {
      fired = popup_key::none;
    } else {
      // A long frame fires once, not once per missed interval: a countdown of -0.05 with interval
      // 0.04 ends at 0.03. The lower bound of 1e-3 guarantees that the loop ends.
      const double interval = std::max(in ? in->repeat_interval : 0.04, 1e-3);
      while (s.repeat_countdown <= 0) s.repeat_countdown += interval;
    }
  }

  SetCursorShape(shape);
  if ((flags & (kFollowKeys | kMovedByKeys)) && s.mouse_area == 0) {
    if (is_arrow(fired)) flags |= kPointerPending;
  } else if (fired != popup_key::none) {
    restart_glide(-1, -1);
  }

  int delta = 0;
  // For the movement keys a non-zero answer means the handler has dealt with the key, so the
  // default movement is dropped.
  const auto answered = [this](int message) { return Notify(message, selection); };
  switch (fired) {
    case popup_key::cancel:
      if (!(flags & kSuspended)) answered(kMsgCancel);
      break;
    case popup_key::decide:
      if (!items.empty() && Decidable(selection) && !(flags & kSuspended)) answered(kMsgDecide);
      break;
    case popup_key::page_up:
      delta = answered(kMsgPageUp) ? 0 : -VisibleRows();
      break;
    case popup_key::page_down:
      delta = answered(kMsgPageDown) ? 0 : VisibleRows();
      break;
    case popup_key::left:
      answered(kMsgLeft);
      break;
    case popup_key::right:
      answered(kMsgRight);
      break;
    case popup_key::up:
      if (by_mouse && (answered(kMsgArrowUp) != 0 || !StillOpen(this, serial))) return;
      // Page movement goes to the row just above the first visible one: scroll 300, pitch 30 and
      // selection 14 give 10 - 14 - 1 = -5, thus row 9. Down goes, with height 300, to row 20.
      delta = answered(kMsgUp) ? 0 : (flags & kPageMovement) ? scroll / pitch - selection - 1 : -1;
      break;
    case popup_key::down:
      if (by_mouse && (answered(kMsgArrowDown) != 0 || !StillOpen(this, serial))) return;
      delta = answered(kMsgDown) ? 0 : (flags & kPageMovement) ? scroll / pitch + height / pitch - selection : 1;
      break;
    case popup_key::none:
      break;
  }
  if (!StillOpen(this, serial)) return;
  if (delta != 0) {
    const int before = selection;
    MoveSelection(delta);
    if (!StillOpen(this, serial)) return;
    // When the selection cannot move, the content scrolls by the same number of rows instead.
    if (selection == before) {
      scroll += delta * pitch;
      ClampScroll();
    }
  }

  if (s.tooltip && (!settings::BalloonEnable || (flags & (kHidden | kSuspended)))) s.tooltip.reset();
  // One tooltip exists at a time, made only once the countdown has run out and the selected item
  // has help text.
  if (settings::BalloonEnable && !s.tooltip && !items.empty() && s.tooltip_countdown == 0 && selection >= 0 &&
      selection < GetItemCount() && !items[static_cast<std::size_t>(selection)]->help.empty() &&
      client_rect.right > client_rect.left && client_rect.bottom > client_rect.top &&
      !(flags & (kSuspended | kHidden))) {
    RECT row{};
    GetRowRect(&row, selection);
    s.tooltip.reset(CBalloon::Create((client_rect.left + client_rect.right) / 2, row.top,
                                     items[static_cast<std::size_t>(selection)]->help.c_str(), nullptr, 0x8000000u));
  }

  // The frame handler sees the step, which is zeroed afterwards unless the answer is non-zero.
  // Early returns above skip this message for the frame.
  step = frame_step;
  if (Notify(kMsgFrame, selection) == 0 && StillOpen(this, serial)) step = 0.0;
}
