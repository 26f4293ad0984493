/*
 * Builds a box as list rows, text first and buttons below, and turns each kind of answer into one
 * result. Decisions and cancels arrive in on_decide; letter keys, the Space key and the answer of
 * the desktop's box arrive in on_window_message. All of them end in finish_with, which closes the
 * page before it runs the callback. The key states are shared by all boxes, so each constructor
 * resets them.
 */
#include "system_menus/system_menu/message_box_page.h"

#include "backends/input/di_application.h"
#include "menu_toolkit/list_menu.h"
#include "platform/message_box.h"
#include "script/system_flags.h"
#include "shell/ui_text_string.h"
#include "shell/main_thread_requests.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu/menu_process.h"
#include "system_menus/system_menu/page_rows.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDHELP = 9, IDTRYAGAIN = 10, IDCONTINUE = 11;
constexpr uint32_t kTextRowFlagsOk = 2, kTextRowFlags = 2 | 8 | 16;
constexpr uint32_t kTextColourOk = 0xFFFFFFFF, kTextColour = 0xFF7FF4FF;
constexpr uint32_t kButtonColour = 0xFFFFFFFF, kButtonDimmed = 0xFF7F7F7F;
// Entry of the system text table that serves as the caption when the caller gives none.
constexpr int kInformationText = 238;

// Key states: 0 just pressed, 1 held, 2 just released, 3 up, 4 unknown.
struct box_key {
  int result;
  int code;
  int state;
};
// The letters that answer a box, then the Space key (no result of its own).
std::array<box_key, 9>& box_keys()
{
  static std::array<box_key, 9> keys{{{IDABORT, 0x41, 4},
                                      {IDRETRY, 0x52, 4},
                                      {IDIGNORE, 0x49, 4},
                                      {IDYES, 0x59, 4},
                                      {IDNO, 0x4E, 4},
                                      {IDHELP, 0x48, 4},
                                      {IDTRYAGAIN, 0x54, 4},
                                      {IDCONTINUE, 0x43, 4},
                                      {0, 0x20, 4}}};
  return keys;
}

// Without an input object every key reads as up.
bool key_down(int code) { return g_input && code < 256 && (g_input->keys[code] & 0x80) != 0; }

void step_key(box_key& key)
{
  // A key first seen down from the unknown state counts as held, not as just pressed, so a key
  // still down from before the box opened cannot answer it. A real press runs 3, 0, 1 and its
  // release 2, 3.
  if (key_down(key.code))
    key.state = (key.state == 0 || key.state == 1 || key.state == 4) ? 1 : 0;
  else
    key.state = (key.state == 2 || key.state == 3 || key.state == 4) ? 3 : 2;
}

struct button {
  int text;
  int result;
};

// Takes the low four bits of the type. Type 0 yields no button, because the constructor shows such
// a box as text alone; values above 6 fall back to a single OK button.
std::vector<button> buttons_of(UINT bits)
{
  switch (bits) {
    case 0:
      return {};
    case 1:
      return {{130, IDOK}, {129, IDCANCEL}};
    case 2:
      return {{135, IDABORT}, {131, IDRETRY}, {132, IDIGNORE}};
    case 3:
      return {{5, IDYES}, {6, IDNO}, {129, IDCANCEL}};
    case 4:
      return {{5, IDYES}, {6, IDNO}};
    case 5:
      return {{131, IDRETRY}, {129, IDCANCEL}};
    case 6:
      return {{129, IDCANCEL}, {133, IDTRYAGAIN}, {134, IDCONTINUE}};
    default:
      return {{130, IDOK}};
  }
}

// Each maximal run of characters other than CR and LF.
std::vector<std::u16string> text_lines(const char16_t* text)
{
  // A null text becomes one line with a space, while an empty text gives no line at all. Blank
  // lines vanish: "a\r\n\r\nb" gives just "a" and "b".
  const std::u16string all = text ? text : u" ";
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= all.size()) {
    const size_t end = all.find_first_of(u"\r\n", start);
    const size_t stop = end == std::u16string::npos ? all.size() : end;
    if (stop > start) lines.push_back(all.substr(start, stop - start));
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The row of the current column carrying a result, or null.
bool offers(menu2::CMenu2& menu, int result)
{
  for (menu2::CMenu2Item& item : menu.CurrentItems()) {
    const page_row_t row = PageRowOf(item);
    if (IsSelectableRow(row) && row.value == result) return true;
  }
  return false;
}

}  // namespace

messagebox_t::messagebox_t(bool group, const char16_t* text, const char16_t* caption, UINT type,
                           std::function<void(int)> callback)
    : toplevel_menu_ex(group),
      callback_(std::move(callback)),
      ok_only_((type & 0xF) == 0),
      quiet_((type & kQuietBox) != 0)
{
  for (box_key& key : box_keys()) key.state = 4;
  menu2::CMenu2& list = menu();
  if (GetSystemFlag(DisableSystemMenu)) {
    native_ = true;
    list.ClearItems();
    list.SetActive(false);
    list.shown = false;
    EnableDialogBox(true);
    // This call blocks inside the constructor, before the page can be on the stack, so the result
    // is only stored; the posted kNativeBoxClosed delivers it later through on_window_message. The
    // quiet bit is this page's own and is masked out.
    native_result_ = MessageBoxW(
        text ? text : u"", caption ? std::u16string(caption) : ui_text_string(ui_text_table::system, kInformationText),
        type & ~kQuietBox);
    EnableDialogBox(false);
    PostMainThreadRequest(kNativeBoxClosed, 0, 0);
    return;
  }
  list.flags |= 0x00000F30u;

  const uint32_t colour = ok_only_ ? kTextColourOk : kTextColour;
  const std::vector<std::u16string> lines = text_lines(text);
  for (const std::u16string& line : lines)
    AddPageRow(list, line, kRowText, 0, colour, menu2::DimColor(colour) | 0xFF000000u,
               ok_only_ ? kTextRowFlagsOk : kTextRowFlags);
  // There is no button to point at, so the cursor is hidden, and on_decide answers OK without
  // looking at a cell.
  if (ok_only_) {
    list.decide_without_cell = true;
    list.SetCursorShown(false);
    return;
  }

  const std::vector<button> buttons = buttons_of(type & 0xF);
  for (const button& b : buttons)
    AddPageRow(list, ui_text_string(ui_text_table::system, b.text), kRowSelectable, b.result, kButtonColour,
               kButtonDimmed, kPageButtonFlags);
  const UINT bits = type & 0xF;
  // Type 3 sets both flags; on_decide tests the No flag first, so cancelling a Yes/No/Cancel box
  // answers No.
  cancel_gives_no_ = bits == 3 || bits == 4;
  cancel_gives_cancel_ = bits == 1 || bits == 3 || bits == 5 || bits == 6;

  // Buttons start right after the text rows. With two lines and three buttons, first is 2 and last
  // is 5: 0x100 selects row 3, the second button, and 0x300 asks for row 5, which the clamp brings
  // back to 4.
  const int first = static_cast<int>(lines.size());
  const int last = list.GetItemCount();
  int row = last;
  switch (type & 0xF00) {
    case 0x100:
      row = first + 1;
      break;
    case 0x200:
      row = first + 2;
      break;
    case 0x300:
      row = first + 3;
      break;
    default:
      break;
  }
  row = std::clamp(row, first, last - 1);
  list.UpdateCursor(list.GetCurrentColumn(), row, true);
}

void messagebox_t::finish_with(int result)
{
  // Held to the end of the function, so that the menu's open period spans both the close and the
  // callback.
  std::shared_ptr<toplevel_menu_t::caller_t> hold = AcquireMenuCaller();
  ResyncMenuInput();
  if (!quiet_ && (result == IDCANCEL || result == IDNO)) PlaySystemSound(u"se002");
  // Copied to the stack because closing may destroy this box; after close() no member is touched.
  const std::function<void(int)> callback = callback_;
  close(false);
  if (callback) callback(result);
}

void messagebox_t::on_decide(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool)
{
  // Any decision or cancel ends a box of type 0 with OK.
  if (ok_only_) {
    finish_with(IDOK);
    return;
  }
  if (decided) {
    if (native_) return;
    menu2::CMenu2Item* item = DecidedRow(menu, cursor);
    if (!item) return;
    const page_row_t row = PageRowOf(*item);
    // A decision on a text row ends the box with 0, which is none of the button results.
    finish_with(IsSelectableRow(row) ? row.value : 0);
    return;
  }
  // When neither flag is set, as for Abort/Retry/Ignore, a cancel does nothing and the box stays
  // open.
  if (cancel_gives_no_)
    finish_with(IDNO);
  else if (cancel_gives_cancel_)
    finish_with(IDCANCEL);
}

bool messagebox_t::on_window_message(void*, UINT message, WPARAM, LPARAM)
{
  if (message == kNativeBoxClosed) {
    finish_with(native_result_);
    // False stops the dispatch, which is needed because the box, and the process with it, may be
    // gone by now.
    return false;
  }
  if (message != kMenuUpdateMessage) return true;
  std::array<box_key, 9>& keys = box_keys();
  // All letters are stepped before any is tested, so each state moves exactly once per update.
  for (size_t i = 0; i < 8; ++i) step_key(keys[i]);
  menu2::CMenu2& list = menu();
  for (size_t i = 0; i < 8; ++i) {
    // A letter counts only if the box has a button with its result: Y does nothing in a
    // Retry/Cancel box.
    if (keys[i].state == 0 && offers(list, keys[i].result)) {
      finish_with(keys[i].result);
      return false;
    }
  }
  box_key& space = keys[8];
  step_key(space);
  // Space acts on release, and only if the cursor is still on the row where it was pressed. A
  // Space held since before the box opened never passes through state 0, so space_row_ stays -1
  // and its release is ignored.
  if (space.state == 0) space_row_ = list.GetCursor().row;
  if (space.state == 2) {
    const int row = list.GetCursor().row;
    const int remembered = space_row_;
    space_row_ = -1;
    if (row == remembered && row >= 0 && row < list.GetItemCount()) {
      const page_row_t data = PageRowOf(list.CurrentItems()[static_cast<size_t>(row)]);
      if (IsSelectableRow(data) && data.value != 0) {
        finish_with(data.value);
        return false;
      }
    }
  }
  return true;
}

void OpenMessageBox(bool group, const char16_t* text, const char16_t* caption, UINT type,
                    std::function<void(int)> callback)
{
  PushPage(std::make_shared<messagebox_t>(group, text, caption, type, std::move(callback)));
}
