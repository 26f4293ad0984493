/*
 * Turns keyboard, wheel and pointer events into cursor moves, scrolling and decide or cancel
 * callbacks. Input is the way in: pointer moves go to ThumbDrag or PointerMove, while buttons go
 * to PointerButton, which either finishes the event or rewrites it into a command. Commands then
 * pass the repeat filter, the remap hook, the wheel rules and the final hook before ExecInput
 * carries them out. The shared state is the press record: it is created on button down with the
 * cursor and scroll of that moment, and is dropped on release, when the menu is no longer on top,
 * or when the event was already taken.
 */
#include "backends/input/di_application.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "platform/gtk_display.h"
#include "shell/main_window.h"
#include "shell/pointer_glide.h"
#include "shell/settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace menu2 {

namespace {

// A thumb drag follows the pointer only this close to the bar's axis.
constexpr float kThumbReach = 96.0f;
// Wheel steps closer together than this stop at the end of the list.
constexpr double kWheelPause = 0.3;

// A negative column means the hit is not a list cell. For scroll bar parts the row then holds the
// index of the bar or arrow instead of a list row.
bool IsCell(Cell hit) { return hit.column >= 0; }

void ForcePointerEventNextFrame()
{
  // No real pointer position equals INT_MIN, so a comparison with the last position cannot match,
  // even if the pointer stood still.
  CWidgets& root = GetRootWidgets();
  root.input.last_x = INT_MIN;
  root.input.last_y = INT_MIN;
}

}  // namespace

void CMenu2::Decide(bool decide, const Cell* cell, bool by_pointer)
{
  if (!OnDecide) return;
  if (cell) {
    // An item can ask for the callback without a cell, through one flag for decide and another for
    // cancel; the handler then gets null although the cursor is on that item.
    const CMenu2Item* item = FindItem(*cell);
    if (item && (item->flags & (decide ? kItemDecideWithoutCell : kItemCancelWithoutCell))) cell = nullptr;
  }
  // The handler may drop the last outside reference to this menu, so a shared reference is held
  // until the callback returns.
  auto keep = weak_from_this().lock();
  OnDecide(*this, decide, cell, by_pointer);
}

bool CMenu2::ExecInput(Input_ID id, bool repeat, bool by_pointer)
{
  // Keyboard commands take the pointer along to the new cell; commands given by the pointer leave
  // it where the user holds it.
  const bool warp = !by_pointer;
  switch (id) {
    case Input_ID::Up:
    case Input_ID::Down:
      // Wrapping is allowed only for a first press, so a held key stops at the end of the list
      // instead of running round it.
      return MoveVertical(id == Input_ID::Up ? -1 : 1, false, !repeat, warp, true);
    case Input_ID::Left:
    case Input_ID::Right:
      return MoveHorizontal(id == Input_ID::Left ? -1 : 1, false, !repeat, warp, true);
    case Input_ID::ScrollUp:
    case Input_ID::ScrollDown:
      // Scrolling passes true for keeping the place: the view moves by the same distance as the
      // cursor, and it does not wrap.
      return MoveVertical(id == Input_ID::ScrollUp ? -1 : 1, true, false, warp, true);
    case Input_ID::ScrollLeft:
    case Input_ID::ScrollRight:
      return MoveHorizontal(id == Input_ID::ScrollLeft ? -1 : 1, true, false, warp, true);
    case Input_ID::PageUp:
    case Input_ID::PageDown: {
      const int rows = GetPageSize().y;
      return MoveVertical(id == Input_ID::PageUp ? -rows : rows, true, false, warp, true);
    }
    case Input_ID::PageLeft:
    case Input_ID::PageRight: {
      const int cols = GetPageSize().x;
      return MoveHorizontal(id == Input_ID::PageLeft ? -cols : cols, true, false, warp, true);
    }
    case Input_ID::Top:
      return JumpVertical(-GetRowNum(), warp);
    case Input_ID::Bottom:
      return JumpVertical(GetRowNum(), warp);
    case Input_ID::LeftEnd:
      return JumpHorizontal(-GetColumnNum(), warp);
    case Input_ID::RightEnd:
      return JumpHorizontal(GetColumnNum(), warp);
    case Input_ID::PrevWidget:
    case Input_ID::NextWidget: {
      CWidgets& root = GetRootWidgets();
      CWidget* found = id == Input_ID::PrevWidget ? root.FocusPrevious(this) : root.FocusNext(this);
      // The widget that receives the focus need not be a list menu. In that case the cast gives
      // null, the pointer stays put and the result is false.
      auto* menu = dynamic_cast<CMenu2*>(found);
      if (menu && !by_pointer) menu->MovePointerToCursor(false, true);
      return menu != nullptr;
    }
    case Input_ID::Decide: {
      // The handler gets the address of this local copy, so the cell it reads stays the same even
      // if it moves the cursor.
      const Cell c = GetCursor();
      Decide(true, decide_without_cell ? nullptr : &c, by_pointer);
      return false;
    }
    case Input_ID::Cancel: {
      const Cell c = GetCursor();
      Decide(false, cancel_without_cell ? nullptr : &c, by_pointer);
      return false;
    }
    default:
      return false;
  }
}

// Finds a point inside the visible part of the cursor cell and either puts the pointer there at
// once or sets it as the target of a glide. The result is true even when nothing was moved.
bool CMenu2::MovePointerToCursor(bool force, bool by_key)
{
  const bool auto_move = settings::CursorAutoMove != 0;
  // With automatic movement switched off, only a call made for a key may touch the pointer.
  if (!by_key && !auto_move) return true;
  AutoSize();
  Validate();
  SFloatRect r{};
  bool visible = false;
  const SFloatRect whole = GetVisibleCellRect(cursor, &r, &visible);
  if (!visible) r = whole;
  ValidateLayoutAndScroll();
  const SFloatRect& v = visible_rect;
  // Clamping both edges keeps the rectangle inside the view. A cell that lies wholly outside
  // collapses to zero width or height, which the next two checks catch.
  r = SFloatRect{std::max(std::min(r.left, v.right), v.left), std::max(std::min(r.top, v.bottom), v.top),
                 std::max(std::min(r.right, v.right), v.left), std::max(std::min(r.bottom, v.bottom), v.top)};
  // A collapsed rectangle is replaced by the first column's width at the view's left edge, so the
  // point still falls inside the view.
  if (!(r.left < r.right)) {
    r.left = v.left;
    r.right = std::min(v.left + pitch.x, v.right);
  }
  if (!(r.top < r.bottom)) {
    r.top = v.top;
    r.bottom = std::min(v.top + pitch.y, v.bottom);
  }
  // The point sits 6 pixels from the right edge and 3 from the bottom, or at the middle if the
  // cell is too small for that. A cell from 100 to 300 across and 40 to 60 down gives x = max(200,
  // 294) = 294 and y = min(59, max(57, 50)) = 57.
  const auto px = static_cast<std::int32_t>(std::max((r.right - r.left) * 0.5f + r.left, r.right - 6.0f));
  const std::int32_t py = std::min(static_cast<std::int32_t>(r.bottom - 1.0f),
                                   std::max(static_cast<std::int32_t>(r.bottom - 3.0f),
                                            static_cast<std::int32_t>((r.bottom - r.top) * 0.5f + r.top)));
  pointer_glide_t& glide = PointerGlide();
  // A direct warp also clears the glide target, or an earlier glide could pull the pointer away
  // again.
  if (force || (by_key && !auto_move)) {
    GetRootWidgets().warp_pointer(POINT{px, py});
    glide.target_x = glide.target_y = -1;
  } else {
    glide.target_x = px;
    glide.target_y = py;
  }
  glide.position_x = glide.position_y = -1.0;
  glide.foreign_moves = 0;
  pointer_request = 0;
  return true;
}

void CMenu2::DropStalePress()
{
  // A press is valid only while this menu is on top, so this has to run before a handler relies on
  // the press.
  if (press && !IsTop()) press.reset();
}

bool CMenu2::InputHeld(Input_ID id) const
{
  // Without an input device nothing counts as held, so commands that need a held key are dropped.
  // An id other than Decide is answered with the cancel keys.
  if (!g_input) return false;
  const DIApplication& in = *g_input;
  if (id == Input_ID::Decide) return in.keys[0x0D] || in.keys[0xC3] || in.pad.js.rgbButtons[0];
  return in.keys[0x1B] || in.keys[0x08] || in.keys[0x20] || in.pad.js.rgbButtons[1];
}

// Works out the drag from the cursor and scroll stored at the press, not from the previous event,
// so moving the pointer back to its start restores the starting view. The caller must have checked
// that a press exists and that it hit a thumb.
std::uint32_t CMenu2::ThumbDrag(const SInputEvent& event, std::uint32_t flags)
{
  const int i = press->hit.row;
  const bool vertical = i == 0;
  SScrollBarSlot& slot = scroll_bars[i];
  const bool visible = vertical ? vertical_bar_visible : horizontal_bar_visible;
  auto* bar = dynamic_cast<CStandardScrollBarAppearance*>(slot.appearance.get());
  if (visible && bar) {
    const SFloatRect thumb = bar->GetThumbArea(slot.placement);
    const float across = vertical ? float(event.x) - (thumb.left + thumb.right) * 0.5f
                                  : float(event.y) - (thumb.top + thumb.bottom) * 0.5f;
    if (std::fabs(across) <= kThumbReach) {
      // The distance in pixels the thumb can travel: the bar's length less the part the thumb
      // itself covers.
      const float movable =
          bar->GetScale() * float(main_window::game_area.scale) * bar->length * (1.0f - bar->fraction);
      const float along = vertical ? float(event.y - press->point.y) : float(event.x - press->point.x);
      const float range = vertical ? content_size.y - view_size.y : content_size.x - view_size.x;
      const float p = vertical ? pitch.y : pitch.x;
      // Pointer distance is scaled to content distance. A bar of length 250 at scale 1 with
      // fraction 0.4 leaves 150 pixels of travel; with content 1000 and view 400, a drag of 30
      // gives 30 * 600 / 150 = 120, which is 6 rows at a pitch of 20.
      float d = movable > 0.0f ? along * range / movable : 0.0f;
      const bool stepped = (OnRemapInput || OnFinalInput) && p != 0.0f;
      // With a hook set, the drag is replayed as single row or column steps. A step counts if the
      // hook returns None or the same direction; any other answer cancels that step.
      if (stepped) {
        auto& step = OnFinalInput ? OnFinalInput : OnRemapInput;
        const Input_ID forward = vertical ? Input_ID::Down : Input_ID::Right;
        const Input_ID backward = vertical ? Input_ID::Up : Input_ID::Left;
        float accumulated = 0.0f;
        while (d >= p) {
          const Input_ID r = step(*this, forward, false, true, true);
          if (r == Input_ID::None || r == forward) accumulated += p;
          d -= p;
        }
        while (d <= -p) {
          const Input_ID r = step(*this, backward, false, true, true);
          if (r == Input_ID::None || r == backward) accumulated -= p;
          d += p;
        }
        // The part left over after whole steps is added only if some step was accepted. With d =
        // 50 and a pitch of 20, two accepted steps give 40 + 10 = 50, while two refused ones give
        // 0.
        d = accumulated != 0.0f && d != 0.0f ? accumulated + d : accumulated;
      }
      const int n = p != 0.0f ? static_cast<int>(RoundHalfAway(d / p)) : 0;
      // A hooked drag that comes to zero steps falls through to the restore below.
      if (!stepped || n != 0) {
        const Cell target = vertical ? Cell{press->cursor.column, press->cursor.row + n}
                                     : Cell{press->cursor.column + n, press->cursor.row};
        // The cursor moves by as many rows or columns as the view scrolls, so it keeps roughly its
        // place on screen.
        UpdateCursor(target, false);
        SetScroll(vertical ? SFloat2{press->scroll.x, press->scroll.y + d}
                           : SFloat2{press->scroll.x + d, press->scroll.y});
        if (cursor_appearance) cursor_appearance->Reset();
        return flags | 0xb;
      }
    }
  }
  // The pointer is too far from the bar or there is no step to make, so the list returns to its
  // state at the press.
  UpdateCursor(press->cursor, false);
  SetScroll(press->scroll);
  return flags | kInputTaken;
}

// Without a press, hovering moves the cursor to the item under the pointer. With one, the cursor
// stays and only the pointer's presence over the pressed part is reported. A forced event reports
// the hover without moving the cursor.
std::uint32_t CMenu2::PointerMove(const SInputEvent& event, std::uint32_t flags)
{
  const bool forced = (event.flags & kEventForced) != 0;
  const SFloat2 point{float(event.x), float(event.y)};
  DropStalePress();
  Cell h = HitTest(point, false);
  if (!press || forced) {
    if (h.column == kHitNothing) return flags;
    // Raising the group can change what lies under the pointer, hence the second hit test.
    if ((flags & kInputOffered) && !forced) {
      GetRootWidgets().RaiseGroup(this);
      GetRootWidgets().input.force_pointer_event = true;
      h = HitTest(point, false);
      if (h.column == kHitNothing) return flags;
    }
    if (!IsCell(h)) return flags | kInputPointerOver;
    const CMenu2Item* item = FindItem(h);
    if (item && (item->flags & kItemSkipped)) return flags;
    if (!forced) UpdateCursor(h, true);
    // The item is looked up again because UpdateCursor has run since the first lookup.
    item = FindItem(h);
    return item && !(item->flags & kItemPointerTransparent) ? flags | kInputPointerOver : flags;
  }
  if (!(h == press->hit)) return flags | kInputTaken;
  if (cursor_appearance) cursor_appearance->Reset();
  if (IsCell(press->cell_hit)) {
    const CMenu2Item* item = FindItem(press->cell_hit);
    return item && (item->flags & kItemPointerTransparent) ? flags : flags | kInputPointerOver;
  }
  return press->hit.column != kHitNothing ? flags | kInputPointerOver : flags;
}

// A nonzero result ends the event. Zero means that id and by_pointer now describe a command, which
// Input must carry on with.
std::uint32_t CMenu2::PointerButton(const SInputEvent& event, std::uint32_t flags, Input_ID& id, bool& by_pointer)
{
  const bool left = event.id == Input_ID::PointerLeft;
  const bool without_cell = left ? decide_without_cell : cancel_without_cell;
  const SFloat2 point{float(event.x), float(event.y)};
  const Cell h = HitTest(point, without_cell);
  const bool repeat = (event.flags & kEventRepeat) != 0;
  DropStalePress();
  if (event.flags & kEventDown) {
    // A new press at another place or with another button replaces the old one.
    if (!repeat && press && (!(press->hit == h) || press->button != event.id)) press.reset();
    // Repeats count only while the same button rests on the same scroll bar part. Paging by a held
    // track therefore stops once the thumb arrives under the pointer.
    if (repeat && (IsCell(h) || h.column == kHitNothing || !press || !(press->hit == h) || press->button != event.id))
      return flags | kInputConsumed | kInputTaken;
    if (!press)
      press.reset(
          new SPress{IsCell(h) ? h : Cell{-1, -1}, SInt2{event.x, event.y}, h, event.id, GetCursor(), GetScroll()});
    // The right button only records its press here; it acts on release.
    if (!left) return flags | kInputConsumed | kInputTaken;
    static constexpr Input_ID kArrows[4] = {Input_ID::Up, Input_ID::Left, Input_ID::Down, Input_ID::Right};
    if (h.column == kHitArrow)
      id = kArrows[h.row & 3];
    else if (h.column == kHitTrackAfter)
      id = h.row == 0 ? Input_ID::PageDown : Input_ID::PageRight;
    else if (h.column == kHitTrackBefore)
      id = h.row == 0 ? Input_ID::PageUp : Input_ID::PageLeft;
    else
      return flags | kInputConsumed | kInputTaken;
    by_pointer = true;
    return 0;
  }
  bool click = false;
  if (press) {
    // Where no cell is needed, a click counts unless the pointer was dragged past the threshold or
    // the left button was released on a part of a scroll bar.
    const bool no_cell_allowed = without_cell && !press->moved && !(left && h.column < 0 && h.column != kHitMiss);
    if (press->hit.column == kHitThumb && press->button == event.id) {
      // Dragging the thumb can leave the cursor out of view, so the release scrolls it back in.
      EnsureVisible(GetCursor());
    } else {
      const bool full_row = cursor_appearance && cursor_appearance->full_row;
      const Cell c = GetCursor();
      // When the cursor is drawn across the full row, a click in another column of that row still
      // counts as being on it.
      const bool on_cursor = IsCell(h) && c.row == h.row && (full_row || c.column == h.column) && FindItem(c);
      click =
          no_cell_allowed || (press->button == event.id && press->hit == h && IsCell(h) && !without_cell && on_cursor);
    }
  }
  // The press ends before the command runs, so a decide or cancel handler does not find it still
  // active.
  press.reset();
  ForcePointerEventNextFrame();
  if (!click) return flags | kInputConsumed | kInputTaken;
  id = left ? Input_ID::Decide : Input_ID::Cancel;
  by_pointer = true;
  return 0;
}

std::uint32_t CMenu2::Input(const SInputEvent& event, std::uint32_t flags)
{
  // Holds a reference for the whole event, since the hooks and callbacks below may release the
  // menu.
  auto keep = weak_from_this().lock();
  const bool move = event.id == Input_ID::PointerMove;
  const bool forced = (event.flags & kEventForced) != 0;
  const SFloat2 point{float(event.x), float(event.y)};
  if (move && (forced || !(flags & kInputOffered)) && OnBalloon) UpdateBalloon(HitTest(point, false));
  if (move && OnPointer) {
    const Cell hit = HitTest(point, false);
    // The hook is told 1 for a cell, 2 for other hits from kHitArrow upwards and 0 for the rest.
    const int kind = hit.column == kHitNothing || hit.column < kHitArrow ? 0 : IsCell(hit) ? 1 : 2;
    // A hook that returns false keeps the move from the menu. A running press is then ended as on
    // a release, including bringing the cursor back into view after a thumb drag.
    if (!OnPointer(*this, SInt2{event.x, event.y}, hit, kind)) {
      DropStalePress();
      if (press) {
        if (press->hit.column == kHitThumb) EnsureVisible(GetCursor());
        press.reset();
        ForcePointerEventNextFrame();
      }
      return flags;
    }
  }
  // Something ahead of this menu has already taken the event, so a press here cannot be completed.
  if (flags & kInputTaken) {
    press.reset();
    return move ? flags : flags | kInputConsumed | kInputTaken;
  }
  if (move) {
    if (press && !IsTop()) press.reset();
    if (press && press->hit.column == kHitThumb) return ThumbDrag(event, flags);
    return PointerMove(event, flags);
  }
  // Moves have returned by now, so this compares the press point with a later event such as the
  // release. Passing the threshold on either axis is enough, and the mark stays set.
  if (press && !press->moved &&
      (std::abs(event.x - press->point.x) > desktop_drag_threshold() ||
       std::abs(event.y - press->point.y) > desktop_drag_threshold()))
    press->moved = true;

  Input_ID id = event.id;
  bool by_pointer = false;
  const bool repeat = (event.flags & kEventRepeat) != 0;
  if (id == Input_ID::PointerLeft || id == Input_ID::PointerRight) {
    const std::uint32_t result = PointerButton(event, flags, id, by_pointer);
    if (result != 0) return result;
  } else if ((id == Input_ID::WheelUp || id == Input_ID::WheelDown) && (event.flags & kEventDown)) {
    by_pointer = true;
  } else if (!(event.flags & kEventDown)) {
    // Apart from pointer buttons, events act when pressed; their releases are consumed without
    // effect.
    return flags | kInputConsumed | kInputTaken;
  }
  if (repeat) {
    const auto n = static_cast<std::int32_t>(id);
    // Only ids from 1 to highest_repeating_input may repeat.
    if (n < 1 || n > highest_repeating_input) return flags | kInputConsumed | kInputTaken;
    if (id == Input_ID::Decide) {
      const CMenu2Item* item = GetCursorItem();
      if (item && (item->flags & kItemNoRepeatDecide)) return flags | kInputConsumed | kInputTaken;
    }
  }
  bool counts = true;
  // Clicks skip this check because no key is held for them.
  if (!by_pointer && ((id == Input_ID::Decide && decide_needs_key) || (id == Input_ID::Cancel && cancel_needs_key)))
    counts = InputHeld(id);
  if (counts) {
    Input_ID remapped = OnRemapInput ? OnRemapInput(*this, id, repeat, by_pointer, false) : Input_ID::None;
    if (remapped != Input_ID::None) {
      id = remapped;
    } else if (GetColumnNum() <= 1) {
      // With a single column there is nowhere to go sideways, so these ids act along the rows. An
      // id chosen by the remap hook is not translated again.
      switch (id) {
        case Input_ID::Left:
        case Input_ID::PageLeft:
          id = Input_ID::PageUp;
          break;
        case Input_ID::Right:
        case Input_ID::PageRight:
          id = Input_ID::PageDown;
          break;
        case Input_ID::ScrollLeft:
          id = Input_ID::ScrollUp;
          break;
        case Input_ID::ScrollRight:
          id = Input_ID::ScrollDown;
          break;
        case Input_ID::LeftEnd:
          id = Input_ID::Top;
          break;
        case Input_ID::RightEnd:
          id = Input_ID::Bottom;
          break;
        default:
          break;
      }
    }
    const double now = GetRootWidgets().clock();
    if (id == Input_ID::WheelUp) {
      // The sign of last_wheel_time stores the direction, negative for up, and its size the time.
      // After a step up at 10.0 it is -10.0; another at 10.2 gives 0.2, within the pause, so the
      // top row holds, while one at 10.5 may wrap. A stopped step keeps its wheel id, which
      // ExecInput ignores.
      const bool stop = loop_y && GetCursor().row == 0 && last_wheel_time < 0.0 && now + last_wheel_time <= kWheelPause;
      if (!stop) {
        id = Input_ID::Up;
        // From here the step acts like a key, so the pointer follows the cursor.
        by_pointer = false;
      }
      // Stored even for a stopped step, so steady turning keeps holding at the end until the user
      // pauses.
      last_wheel_time = -now;
    } else if (id == Input_ID::WheelDown) {
      const bool stop =
          loop_y && GetCursor().row >= GetRowNum() - 1 && last_wheel_time > 0.0 && now - last_wheel_time <= kWheelPause;
      if (!stop) {
        id = Input_ID::Down;
        by_pointer = false;
      }
      last_wheel_time = now;
    }
    if (OnFinalInput) {
      const Input_ID final_id = OnFinalInput(*this, id, repeat, by_pointer, false);
      if (final_id != Input_ID::None) id = final_id;
    }
    // The event is consumed whether or not the command moved anything.
    ExecInput(id, repeat, by_pointer);
  }
  return flags | kInputConsumed | kInputTaken;
}

}  // namespace menu2
