// The input of the save and load pages beyond deciding: the page keys, the
// Delete key, dragging slots with the mouse and the directional input at
// the edges of the page's lists.
#include "backends/input/di_application.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/menu_item.h"
#include "menu_toolkit/widgets.h"
#include "shell/cursor_shape.h"
#include "system_menus/save_load_pages/save_load_menu.h"
#include "system_menus/system_menu/menu_environment.h"

#include <cmath>
#include <optional>

namespace {

using menu2::Input_ID;

constexpr int kDragDistance = 16;
constexpr const char16_t* kCursorSound = u"se004";
constexpr int kMinusKey = 0xBD, kDeleteKey = 0x2E;
constexpr int kNoReturn = -1;
// The keys 1 … 9, 0, minus and Delete, in the order of the key latch.
constexpr int kPageKeys[12] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, kMinusKey, kDeleteKey};

// The high bit marks a pressed key, as in DirectInput. Without an input object every key counts as
// up.
bool key_down(int code) { return g_input && (g_input->keys[code] & 0x80) != 0; }
bool either_down(int left, int right) { return key_down(left) || key_down(right); }
bool left_button_down() { return g_input && (g_input->mouse.buttons[0] & 0x80) != 0; }

POINT pointer()
{
  // Far outside the screen, so that a position left unfilled by read_pointer lies on neither the
  // bin nor a slot.
  POINT p{INT32_MIN, INT32_MIN};
  menu2::GetRootWidgets().read_pointer(&p);
  return p;
}

// Takes null, so callers can pass page_menu() unchecked.
bool accepts_input(const menu2::CMenu2* list) { return list && list->shown && list->active && list->in_active_group; }

// Input the page acts on itself: the list does nothing more with it.
constexpr Input_ID kTaken = Input_ID::PointerMove;

}  // namespace

// Hooks up the tab row, which also carries the work for the whole page: the steps on each advance
// and the overlay. The callbacks capture this, so the menu must outlive the lists that hold them.
void save_load_menu_t::install_tab_row()
{
  menu2::CMenu2& tabs = tab_row();
  tabs.OnCursorMove = [this](menu2::CMenu2&, const menu2::Cell& cell) {
    // Setting the cursor to the page already shown does nothing here, which lets move_at_edges
    // focus the tab row without reopening the page.
    if (!drag_.started && cell.column != current_page_) {
      std::optional<menu2::Cell> at;
      // The cursor is copied before show_page runs, so the cell passed on does not depend on the
      // list that is being left.
      if (menu2::CMenu2* list = page_menu()) at = list->GetCursor();
      show_page(cell.column, at ? &*at : nullptr, false);
    }
  };
  tabs.OnRemapInput = [this](menu2::CMenu2& menu, Input_ID id, bool repeat, bool by_pointer, bool) {
    return static_cast<Input_ID>(edge_input(menu, static_cast<int>(id), repeat, by_pointer));
  };
  // page_keys runs before drag_step, which asks for page_menu() itself and so works on the page a
  // key has just opened.
  tabs.OnAdvance = [this](menu2::CMenu2&, double) {
    follow_window_size();
    page_keys();
    drag_step();
  };
  tabs.OnPostDraw = [this](const menu2::CMenu2&, bool mask_pass) {
    // Skipped in the mask pass, so the overlay is not drawn there as well.
    if (!mask_pass) draw_overlay();
  };
}

void save_load_menu_t::install_page_menu(menu2::CMenu2& list)
{
  list.OnRemapInput = [this](menu2::CMenu2& menu, Input_ID id, bool repeat, bool by_pointer, bool) {
    return static_cast<Input_ID>(edge_input(menu, static_cast<int>(id), repeat, by_pointer));
  };
  list.OnDrawItem = [this](const menu2::CMenu2& menu, const menu2::CMenu2Item::SDrawParam& p) {
    draw_slot(menu, p.column, p.row, p.x, p.y, p.w, p.h, p.state);
  };
}

void save_load_menu_t::install_side(menu2::CMenu2& list)
{
  list.OnRemapInput = [this](menu2::CMenu2& menu, Input_ID id, bool repeat, bool by_pointer, bool) {
    return static_cast<Input_ID>(edge_input(menu, static_cast<int>(id), repeat, by_pointer));
  };
}

void save_load_menu_t::focus(menu2::CMenu2& list, bool by_pointer)
{
  if (!list.shown) return;
  list.BringToFront();
  // Only for keys or a pad; after pointer input the pointer is already where the user wants it.
  if (!by_pointer) list.MovePointerToCursor(false, true);
}

void save_load_menu_t::focus_header()
{
  if (header_) focus(*header_, true);
}

// Moves by delta pages and keeps the cell. Past either end it wraps or, without wrap, does
// nothing.
void save_load_menu_t::step_page(int delta, bool wrap)
{
  int page = current_page_ + delta;
  if (page < 0 || page >= page_count()) {
    if (!wrap) return;
    // Adding the count first keeps the remainder from being negative: with 10 pages, -1 becomes 9
    // and 10 becomes 0.
    page = (page + page_count()) % page_count();
  }
  std::optional<menu2::Cell> at;
  if (menu2::CMenu2* list = page_menu()) at = list->GetCursor();
  show_page(page, at ? &*at : nullptr, false);
}

// The shown list on top among the page, the tabs, the header and the tools, or null.
menu2::CMenu2* save_load_menu_t::focused_list() const
{
  for (menu2::CMenu2* list : {page_menu(), &tab_row(), header_.get(), tools_.get()})
    if (list && list->shown && list->IsTop()) return list;
  return nullptr;
}

// Wraps move_at_edges and plays the cursor sound by comparing page and focus before and after. The
// branches there need no sound of their own, and a step that changes nothing stays silent.
int save_load_menu_t::edge_input(menu2::CMenu2& menu, int raw, bool repeat, bool by_pointer)
{
  const int page_before = current_page_;
  const menu2::CMenu2* focus_before = focused_list();
  const int result = move_at_edges(menu, raw, repeat, by_pointer);
  if (!by_pointer && (current_page_ != page_before || focused_list() != focus_before)) PlaySystemSound(kCursorSound);
  return result;
}

// Decides whether the page acts on an input. kTaken means it was handled or deliberately
// swallowed, and 0 that the page did nothing with it.
int save_load_menu_t::move_at_edges(menu2::CMenu2& menu, int raw, bool repeat, bool by_pointer)
{
  const auto id = static_cast<Input_ID>(raw);
  menu2::CMenu2* list = page_menu();
  const bool on_tabs = &menu == &tab_row();
  const bool on_page = list && &menu == list;
  auto page_focus = [&](int row) {
    if (!list) return;
    menu2::Cell c = list->GetCursor();
    // A negative row keeps the row the cursor already has.
    if (row >= 0) c.row = row;
    list->UpdateCursor(c, true);
    focus(*list, by_pointer);
  };
  switch (id) {
    case Input_ID::Up:
    case Input_ID::Down:
      if (on_tabs) {
        // Up from the tabs enters the page at the bottom row and Down at the top. A repeat is
        // swallowed, so a held key stops at the tabs instead of circling.
        if (!repeat) page_focus(id == Input_ID::Up ? kRows - 1 : 0);
        return static_cast<int>(kTaken);
      }
      if (on_page && !repeat) {
        const int row = list->GetCursor().row;
        // Only a fresh press leaves the page at its first or last row.
        if ((id == Input_ID::Up && row == 0) || (id == Input_ID::Down && row == kRows - 1)) {
          tab_row().UpdateCursor(current_page_, 0, true);
          focus(tab_row(), by_pointer);
          return static_cast<int>(kTaken);
        }
      }
      return 0;
    case Input_ID::Left:
    case Input_ID::Right: {
      const int delta = id == Input_ID::Left ? -1 : 1;
      if (on_tabs) {
        // Wrapping needs a fresh press; a held key stops at the first or last page.
        step_page(delta, !repeat);
        return static_cast<int>(kTaken);
      }
      if (on_page) {
        const menu2::Cell c = list->GetCursor();
        if ((delta < 0 && c.column == 0) || (delta > 0 && c.column == kColumns - 1)) {
          step_page(delta, !repeat);
          // The cursor comes in from the opposite side in the same row: going right from the last
          // column leads to column 0. page_menu() is asked again because the page may have
          // changed.
          if (menu2::CMenu2* now = page_menu()) now->UpdateCursor(delta < 0 ? kColumns - 1 : 0, c.row, true);
          return static_cast<int>(kTaken);
        }
      }
      return 0;
    }
    case Input_ID::PageUp:
    case Input_ID::ScrollUp:
    case Input_ID::ScrollLeft:
    case Input_ID::PageLeft:
    case Input_ID::WheelUp:
    case Input_ID::PageDown:
    case Input_ID::ScrollDown:
    case Input_ID::ScrollRight:
    case Input_ID::PageRight:
    case Input_ID::WheelDown: {
      // Over the page itself the wheel is left to the list; elsewhere it turns pages.
      if (on_page && (id == Input_ID::WheelUp || id == Input_ID::WheelDown)) return 0;
      const bool back = id == Input_ID::PageUp || id == Input_ID::ScrollUp || id == Input_ID::ScrollLeft ||
                        id == Input_ID::PageLeft || id == Input_ID::WheelUp;
      // The wheel stops at the first and last page even on a fresh input.
      const bool never_wrap = id == Input_ID::WheelUp || id == Input_ID::WheelDown;
      step_page(back ? -1 : 1, !never_wrap && !repeat);
      if (list) page_focus(-1);
      return static_cast<int>(kTaken);
    }
    case Input_ID::Top:
    case Input_ID::LeftEnd:
    case Input_ID::Bottom:
    case Input_ID::RightEnd: {
      const bool first = id == Input_ID::Top || id == Input_ID::LeftEnd;
      std::optional<menu2::Cell> at;
      if (list) at = list->GetCursor();
      show_page(first ? 0 : page_count() - 1, at ? &*at : nullptr, false);
      page_focus(-1);
      return static_cast<int>(kTaken);
    }
    case Input_ID::PrevWidget:
    case Input_ID::NextWidget: {
      const bool prev = id == Input_ID::PrevWidget;
      menu2::CMenu2* to = nullptr;
      // NextWidget goes from page to tools to header and back to the page, and PrevWidget the
      // other way round. The tabs count as part of the page, and from either of them a hidden
      // neighbour is skipped.
      if (on_page || on_tabs)
        to = prev ? (header_ && header_->shown ? header_.get() : tools_.get())
                  : (tools_ && tools_->shown ? tools_.get() : header_.get());
      else if (&menu == header_.get())
        to = prev ? tools_.get() : list;
      else
        to = prev ? list : header_.get();
      if (to) focus(*to, by_pointer);
      return static_cast<int>(kTaken);
    }
    default:
      return 0;
  }
}

void save_load_menu_t::page_keys()
{
  for (size_t i = 0; i < 12; ++i) {
    const bool down = key_down(kPageKeys[i]);
    const bool pressed = down && !key_latch_[i];
    // Updated even when the key is then refused, so a key held down acts at most once and not
    // later, when input is accepted again.
    key_latch_[i] = down;
    if (!pressed) continue;
    if (kPageKeys[i] == kDeleteKey) {
      delete_key();
      continue;
    }
    const int page = static_cast<int>(i);
    // Keys beyond the last page are ignored, so with 10 pages minus does nothing.
    if (!accepts_input(&tab_row()) || page >= page_count()) continue;
    std::optional<menu2::Cell> at;
    if (menu2::CMenu2* list = page_menu()) at = list->GetCursor();
    show_page(page, at ? &*at : nullptr, true);
    PlaySystemSound(u"se001");
  }
}

// Starts deleting the slot under the cursor in whatever mode the page is in. It is refused with a
// sound during a drag or when the page list is not on top.
void save_load_menu_t::delete_key()
{
  menu2::CMenu2* list = page_menu();
  if (drag_.started || !accepts_input(list) || !list->IsTop()) {
    PlaySystemSound(u"se003");
    return;
  }
  const menu2::CMenu2Item* row = list->GetCursorItem();
  const int slot = row ? row->payload.AsInt() : -1;
  const slot_item_t* shown = item(slot);
  // Needs a valid slot that is either before the automatic ones or the interrupt slot.
  if (!shown || !shown->valid || !(slot < kFirstAutoSlot || slot == kInterruptSlot)) {
    PlaySystemSound(u"se003");
    return;
  }
  int return_mode = kModeNormal;
  // Copying or moving with a source already chosen goes back to picking one, because the source is
  // dropped below.
  if (operation_ == kModeCopyPick || operation_ == kModeCopyTo) return_mode = kModeCopyPick;
  if (operation_ == kModeMovePick || operation_ == kModeMoveTo) return_mode = kModeMovePick;
  if (operation_ == kModeDeletePick) return_mode = kModeDeletePick;
  // Set before slot_action, which is given only the slot and the mode to return to.
  operation_ = kModeDeletePick;
  source_ = -1;
  caption_.clear();
  slot_action(slot, return_mode);
}

// The slot under a point, or -1 when there is no page list, no cell there or no item in the cell.
int save_load_menu_t::slot_at(POINT p) const
{
  menu2::CMenu2* list = page_menu();
  if (!list) return -1;
  const menu2::Cell cell = list->HitTest({float(p.x), float(p.y)}, true);
  if (cell.column < 0 || cell.row < 0) return -1;
  const menu2::CMenu2Item* row = list->FindItem(cell);
  return row ? row->payload.AsInt() : -1;
}

bool save_load_menu_t::pointer_on_bin(POINT p) const
{
  // Right and bottom are exclusive, and an empty rectangle is never hit.
  return bin_rect_.right > bin_rect_.left && p.x >= bin_rect_.left && p.x < bin_rect_.right && p.y >= bin_rect_.top &&
         p.y < bin_rect_.bottom;
}

// Follows the left button from call to call: the first call with it down notes the press, a later
// one starts the drag after enough movement, further ones update mode and cursor shape, and the
// release ends it.
void save_load_menu_t::drag_step()
{
  menu2::CMenu2* list = page_menu();
  const POINT p = pointer();
  const bool down = left_button_down();
  // Comes before the list is checked, so a release ends the drag even if the page has stopped
  // accepting input.
  if (!down) {
    if (drag_.started) end_drag(p);
    drag_.pressed = false;
    drag_.started = false;
    return;
  }
  if (!list || !accepts_input(list)) return;
  if (!drag_.pressed) {
    drag_.pressed = true;
    drag_.press = p;
    drag_.cell = list->HitTest({float(p.x), float(p.y)}, true);
    return;
  }
  if (!drag_.started) {
    // The press was outside the cells or has been refused; nothing more happens until the button
    // is released.
    if (drag_.cell.column < 0 || drag_.cell.row < 0) return;
    // The straight distance counts: 10 across and 12 down is about 15.6 and too short, while 12
    // and 12 is about 17 and starts the drag.
    if (std::hypot(double(p.x - drag_.press.x), double(p.y - drag_.press.y)) < kDragDistance) return;
    const menu2::Cell now = list->HitTest({float(p.x), float(p.y)}, true);
    const menu2::CMenu2Item* row = list->FindItem(drag_.cell);
    const int slot = row ? row->payload.AsInt() : -1;
    const slot_item_t* shown = item(slot);
    // The pointer must still be in the pressed cell, and the slot must be valid and not the
    // interrupt slot. Clearing the cell stops further tries during this press.
    if (!(now == drag_.cell) || !shown || !shown->valid || slot == kInterruptSlot) {
      drag_.cell = {-1, -1};
      return;
    }
    switch (operation_) {
      // A drag works in a "To" mode because its source is already known, and afterwards returns to
      // the matching "Pick" mode.
      case kModeCopyPick:
      case kModeCopyTo:
        drag_.operation = kModeCopyTo;
        drag_.return_mode = kModeCopyPick;
        break;
      case kModeMovePick:
      case kModeMoveTo:
        drag_.operation = kModeMoveTo;
        drag_.return_mode = kModeMovePick;
        break;
      case kModeDeletePick:
        drag_.operation = kModeMoveTo;
        drag_.return_mode = kModeDeletePick;
        break;
      default:
        // Ordinary slots are moved by default, automatic ones copied.
        drag_.operation = slot < kFirstAutoSlot ? kModeMoveTo : kModeCopyTo;
        drag_.return_mode = kModeNormal;
        break;
    }
    const menu2::SFloatRect cell = list->GetVisibleCellRect(drag_.cell);
    // Negative or zero inside the cell: a left edge at 200 and the pointer at 230 give -30, which
    // draw_overlay adds to the pointer again.
    drag_.grab_x = cell.left - float(p.x);
    drag_.grab_y = cell.top - float(p.y);
    drag_.slot = slot;
    list->balloon.Close();
    set_mode(drag_.operation, slot, false);
    drag_.started = true;
    // Hidden for the length of the drag; end_drag shows them again.
    if (header_) header_->shown = false;
    if (tools_) tools_->shown = false;
    return;
  }
  // Starts from the drag's own operation each time, so releasing Shift or Ctrl brings it back.
  int wanted = drag_.operation;
  if (wanted == kModeCopyTo && either_down(0xA0, 0xA1)) wanted = kModeMoveTo;
  // Shift turns a copy into a move and Ctrl a move into a copy. Ctrl is tested second, so it wins
  // when both are held.
  if (wanted == kModeMoveTo && either_down(0xA2, 0xA3)) wanted = kModeCopyTo;
  if (wanted != operation_) set_mode(wanted, drag_.slot, false);
  // Automatic slots cannot be dropped on the bin, so the cursor does not change for them.
  const bool over_bin = drag_.slot < kFirstAutoSlot && pointer_on_bin(p);
  if (over_bin != drag_.over_bin) SetCursorShape(over_bin ? 2 : 1);
  drag_.over_bin = over_bin;
}

// Finishes a drag at the point of release. A slot there gets the copy or move that drag_step last
// set, the bin deletes the dragged slot, and anywhere else only the mode is restored.
void save_load_menu_t::end_drag(POINT p)
{
  drag_.started = false;
  if (drag_.over_bin) SetCursorShape(1);
  drag_.over_bin = false;
  if (header_) header_->shown = true;
  if (tools_) tools_->shown = true;
  const int return_mode = drag_.return_mode;
  // Saved because drag_.slot is cleared before the bin is handled.
  const int dragged = drag_.slot;
  drag_.slot = -1;
  const int slot = slot_at(p);
  if (slot >= 0) {
    slot_action(slot, return_mode);
    return;
  }
  if (pointer_on_bin(p) && dragged < kFirstAutoSlot) {
    // Replaces the move or copy mode of the drag, so that slot_action meets the delete mode.
    operation_ = kModeDeletePick;
    caption_.clear();
    slot_action(dragged, return_mode);
    return;
  }
  // An automatic slot on the bin gets a different sound from a drop on empty ground; both leave
  // the slots unchanged.
  PlaySystemSound(pointer_on_bin(p) ? u"se003" : u"se002");
  set_mode(return_mode, -1, false);
}
