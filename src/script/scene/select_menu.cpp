/*
 * Builds a choice menu row by row, opens it and reports the player's pick. AddSelectItem and
 * RunSelect fill one pending menu held in Choices(); RunSelect then activates it and lets go of
 * the pointer, and from there SelectMenuCallback answers the menu's messages. A pick or a cancel
 * writes "Result" and "Code", adds to the choice history and deletes the menu, so no caller may
 * touch the menu afterwards. During a replay RunSelect opens nothing and writes the recorded
 * choice instead.
 */
#include "script/scene/select_menu.h"

#include <climits>
#include <cmath>

#include "backends/input/di_application.h"
#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "menu_toolkit/backdrop_blur.h"
#include "script/message/backlog.h"
#include "script/message/message_geometry.h"
#include "script/message/message_layer_set.h"
#include "script/message/message_layers.h"
#include "script/message/message_page.h"
#include "script/message/message_window.h"
#include "script/message/mode_indicator_sprite.h"
#include "script/message/seen_choices.h"
#include "script/scene/choice_menu_request.h"
#include "script/replay_state.h"
#include "script/scene/save_points.h"
#include "script/scenario_input.h"
#include "script/scene/scenario_sounds.h"
#include "script/script_engine.h"
#include "script/script_variables.h"
#include "script/system_flags.h"
#include "shell/local_text.h"
#include "shell/settings.h"

namespace {

// A space goes on each side of the text, so a row from RunSelect holds at most 4096 characters.
constexpr std::size_t kItemTextLimit = 4094;
constexpr uint32_t kGreyColour = 0xFF0090FF;
constexpr uint32_t kDefaultColour = 0xFFFFFFFF;
constexpr int32_t kChoiceNameText = 0x80;
constexpr int32_t kCancelText = 0x81;
constexpr int kNumpadOffset = 48;  // '0'..'9' + 48: the numeric-pad keys
// The cursor plane's marks: 0x800 while the row being drawn can be chosen,
// the low three bits cleared with it; all of them go once the menu is drawn.
constexpr uint32_t kCursorChoosable = 0x800;
constexpr uint32_t kCursorLowBits = 0x7;
constexpr uint32_t kCursorDrawMarks = kCursorChoosable | kCursorLowBits;
// The item flags that keep a row from being chosen (0x08 unselectable,
// 0x10 undecidable, and bit 0).
constexpr uint32_t kItemNotChoosable = 0x19;

// The serial goes with the pointer because a deleted menu's address can be used again by a later
// menu.
bool Live(const ChoiceState& s) { return s.pending && CMenu::StillOpen(s.pending, s.pending_serial); }

// The pending menu, made when there is none.
CSelectMenu* EnsurePendingMenu()
{
  ChoiceState& s = Choices();
  if (Live(s)) return s.pending;
  s.pending = CreateSelectMenu();
  s.pending_serial = s.pending ? s.pending->Serial() : 0;
  // A default row belongs to one menu only; an index left from an earlier one would point at an
  // unrelated row.
  s.default_cursor = -1;
  return s.pending;
}

// Row height is 1.2 times the message text size, cut to whole pixels: a size of 24 gives 28.
int32_t ItemPitch() { return static_cast<int32_t>(std::trunc(1.2 * CurrentMessageScreenMetrics().base_size)); }

void Record(const char16_t* text)
{
  GetMessageBacklog().RecordLog(text, get_ui_text(ui_text_table::system, kChoiceNameText), nullptr, nullptr);
}

// Ends the menu with a chosen row. A row without a code of its own reports its index as the code.
void Decide(CSelectMenu& menu, int32_t index)
{
  ChoiceState& s = Choices();
  const int32_t code = index < static_cast<int32_t>(menu.codes.size()) ? menu.codes[index] : index;
  if (const ScriptEngine* engine = CurrentScriptEngine(); engine && !engine->stack.empty())
    MarkChoiceSeen(SeenChoices(), engine->stack.back().path, s.select_id, static_cast<uint32_t>(code));
  SetScriptVariable("Result", index);
  SetScriptVariable("Code", code);
  ChoiceHistory().push_back({index, code});
  // This refers to text inside the menu, so the menu may be deleted only after the last use.
  const std::u16string& text = menu.GetItem(index).text;
  if (!text.empty()) Record(text.c_str());
  PlayScenarioSound(u"se001");
  delete &menu;
}

// Unlike Decide, this marks nothing as seen; the history still gets an entry, so a cancel counts
// as a choice there.
void Cancel(CMenu* menu)
{
  SetScriptVariable("Result", -1);
  SetScriptVariable("Code", -1);
  ChoiceHistory().push_back({-1, -1});
  Record(get_ui_text(ui_text_table::system, kCancelText));
  PlayScenarioSound(u"se002");
  delete menu;
  ResetWheel();
  if (g_input) DIApplication::SyncState(false);
}

// The first shortcut newly pressed on a row that can be chosen chooses it;
// every shortcut remembers its key's state. True when the menu is gone.
bool PollShortcuts(CSelectMenu& menu)
{
  // While the window is inactive the remembered key states stay as they were.
  if (!MainWindowActive() || !g_input) return false;
  int32_t chosen = -1;
  for (auto& [key, shortcut] : menu.shortcuts) {
    const uint8_t now = g_input->keys[key];
    // Bit 0x80 is set while a key is down. A new shortcut starts at 0xFF, which counts as down, so
    // a key already held when the row was added must be released before it can choose.
    const bool pressed = (now & 0x80) && !(shortcut.previous & 0x80);
    shortcut.previous = now;
    // The loop runs on after a hit so that the remaining keys are remembered too. The map is
    // ordered by key code, so of two keys pressed in one frame the lower code wins.
    if (chosen >= 0 || !pressed || shortcut.item >= menu.GetItemCount()) continue;
    if (menu.GetItem(shortcut.item).flags & (CMenu::kItemUnselectable | CMenu::kItemUndecidable)) continue;
    chosen = shortcut.item;
  }
  if (chosen < 0) return false;
  // Deciding waits until the loop is over, because it deletes the menu together with the map being
  // walked.
  menu.selection = chosen;
  Decide(menu, chosen);
  return true;
}

// Hands the script function the message's argument and the code of the selected row, or 0 when no
// row with a code is selected.
void CallHoverFunction(const CSelectMenu& menu, std::intptr_t index)
{
  const ChoiceState& s = Choices();
  const ScriptEngine* engine = CurrentScriptEngine();
  if (s.hover_function.empty() || !engine) return;
  const int32_t row = menu.selection;
  const int32_t code = row >= 0 && row < static_cast<int32_t>(menu.codes.size()) ? menu.codes[row] : 0;
  ScriptValues arguments(2);
  arguments[0].type = arguments[1].type = 3;
  arguments[0].number = static_cast<double>(index);
  arguments[1].number = code;
  CallLuaGlobal(engine->lua, s.hover_function.c_str(), nullptr, 0, &arguments);
}

}  // namespace

ChoiceState& Choices()
{
  static ChoiceState state;
  return state;
}

// The running flag goes up in RunSelect and comes down with the menu's destroy message.
bool ChoiceBlocking() { return Choices().running && !CMenu::NoneBlocking(); }

CSelectMenu* CreateSelectMenu()
{
  ChoiceState& s = Choices();
  // The hover function of the previous menu must not answer for this one; RunSelect therefore sets
  // a new name only after the menu exists.
  s.hover_function.clear();
  ChoiceMenuRequest& request = GetChoiceMenuRequest();
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  auto* menu = static_cast<CSelectMenu*>((new CSelectMenu)->Init(INT_MIN, ItemPitch(), SelectMenuCallback, nullptr, 0));
  if (!menu) {
    request = {};
    return nullptr;
  }
  if (menu2::blurred_backgrounds) menu->flags |= CMenu::kBlur;
  menu->position[0] = request.x;
  menu->position[1] = request.y;
  // A requested position serves one menu and then returns to the centre, while the requested
  // colour stays for the next one.
  request.x = request.y = 0.5f;
  FontDesc font = CMenu::DefaultFontDesc();
  font.font.lfHeight = m.base_size;
  menu->SetFontDesc(font);
  menu->colour = request.colour;
  ShowModeIndicator(false);
  return menu;
}

void PositionSelectMenu()
{
  // Runs after every added row and again before opening, since the size depends on the rows so
  // far.
  ChoiceState& s = Choices();
  if (!Live(s)) return;
  CSelectMenu& menu = *s.pending;
  CreateMessageFrame();
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  // The menu must end above the message window when there is one, otherwise at the bottom of the
  // message area.
  const int32_t bottom = IsMessageWindowReady() ? CurrentMessageLayerSet().points.point[0].y : m.y1;
  // Keeps the division below from a row height of 0.
  const int32_t row = std::max(1, ItemPitch());
  // Four rows of space stay free: 500 pixels at 28 a row hold 17, so 13 are shown.
  const int32_t fit = (bottom - m.y0) / row - 4;
  const int32_t count = menu.GetItemCount();
  int32_t rows = std::min(fit, count);
  if (bottom < m.y0 + (count + 1) * row) rows = fit;
  // The height is limited only when some but not all rows fit: with room for 13, a menu of 20 gets
  // 13 rows and one of 10 stays at INT_MIN. A fit of 0 or less sets no limit either.
  menu.height = rows > 0 && rows < count ? rows * menu.pitch : INT_MIN;
  menu.x = menu.y = INT_MIN;
  // The first layout yields the client size that centring needs; the second one applies the
  // position worked out from it.
  menu.Layout();
  const int32_t w = menu.client_rect.right - menu.client_rect.left;
  const int32_t h = menu.client_rect.bottom - menu.client_rect.top;
  // A position of 0.5 is the centre. With screen and message area 1280 wide and a menu of 400,
  // 0.25 gives 440 - 320 = 120.
  menu.x = (m.width - w) / 2 + static_cast<int32_t>(std::trunc((m.x1 - m.x0) * (menu.position[0] - 0.5f)));
  menu.y = ((m.height - h) >> 1) + static_cast<int32_t>(std::trunc((m.y1 - m.y0) * (menu.position[1] - 0.5f)));
  menu.Layout();
}

void DiscardSelectMenu()
{
  ChoiceState& s = Choices();
  // Something else may have closed the menu already, so it is deleted only while it is still open.
  if (Live(s)) delete s.pending;
  s.default_cursor = -1;
  s.pending = nullptr;
  s.pending_serial = 0;
}

void RunSelect(int32_t select_id, bool cancel_allowed, int32_t initial_cursor, std::span<const std::string> texts)
{
  MarkSnapshotPoint();
  if (Replaying()) {
    if (const ChoiceRecord* record = TakeRecordedChoice()) {
      SetScriptVariable("Result", record->result);
      SetScriptVariable("Code", record->code);
    } else {
      // Without a recorded choice "Result" and "Code" keep their former values.
      debug_log("Script Loading Error. select(%d)", select_id);
    }
    return;
  }
  ChoiceState& s = Choices();
  CSelectMenu* menu = EnsurePendingMenu();
  s.cancel_allowed = cancel_allowed ? 1 : 0;
  s.running = 1;
  std::size_t first = 0;
  // The hover name takes up no row and no code, so the first text after it still gets code 0.
  if (!texts.empty() && !texts[0].empty() && texts[0][0] == '$') {
    s.hover_function = texts[0].substr(1);
    first = 1;
  }
  // Codes count from 0 even if AddSelectItem has put rows in before: after two such rows the first
  // text here has row 2 and code 0.
  int32_t code = 0;
  for (std::size_t i = first; menu && i < texts.size() && !texts[i].empty(); ++i, ++code) {
    std::u16string text = utf8_to_u16(texts[i]);
    if (text.size() > kItemTextLimit) text.resize(kItemTextLimit);
    CMenu::SItem item;
    item.text = u" " + text + u" ";
    item.colour = kDefaultColour;
    menu->AddItem(std::move(item));
    menu->codes.push_back(code);
  }
  s.select_id = select_id;
  PositionSelectMenu();
  if (menu) {
    // An initial cursor of 0 or less gives way to the row marked '!'; without one the menu keeps
    // its own selection.
    const int32_t cursor = initial_cursor > 0 ? initial_cursor : s.default_cursor;
    if (cursor >= 0 && cursor < menu->GetItemCount()) menu->selection = cursor;
    menu->Activate();
  }
  // The open menu is no longer the pending one, so the next added row starts a new menu.
  s.default_cursor = -1;
  s.pending = nullptr;
  s.pending_serial = 0;
  ShowMessageLayersNow();
  if (!settings::MsgSkipLowCancel) StopSkipping();
  FlushPendingTexts();
}

void AddSelectItem(std::u16string_view text, int32_t code, const std::u16string& second)
{
  const ReplayState& replay = GetReplayState();
  // Rows are ignored until the replay reaches its stop, as the choice they belong to is not shown.
  if (replay.replaying && !replay.stop_reached) return;
  CSelectMenu* menu = EnsurePendingMenu();
  if (!menu) return;
  ChoiceState& s = Choices();
  CMenu::SItem item;
  item.colour = kDefaultColour;
  bool is_default = false, shown_shortcut = false;
  char16_t key = 0;
  std::size_t i = 0;
  // Marks may be combined in any order. "!&+a+Go" makes the default row, gives it the shown key A,
  // centres it and leaves " Go(A) ". A character above '@', such as a letter, ends the marks at
  // once.
  for (bool marks = true; marks && i < text.size() && text[i] <= u'@';) {
    switch (text[i]) {
      case u'!':
        is_default = true;
        ++i;
        break;
      case u'&':
        ++i;
        shown_shortcut = true;
        // A '+' or '-' straight after '&' is the switch for showing the key, never the key itself.
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) shown_shortcut = text[i++] == u'+';
        if (i < text.size()) {
          // A character outside ASCII is skipped but gives no shortcut.
          if (text[i] < 128) key = text[i];
          ++i;
        }
        break;
      case u'*':
        item.flags |= CMenu::kItemUnselectable;
        item.colour = kGreyColour;
        ++i;
        break;
      case u'+':
        item.flags |= CMenu::kItemCentred;
        ++i;
        break;
      case u'@':
        item.flags |= CMenu::kItemUndecidable;
        item.colour = kGreyColour;
        ++i;
        break;
      default:
        marks = false;
        break;
    }
  }
  // A text that is empty or made of marks alone throws away the whole pending menu, including the
  // rows added before it.
  if (i >= text.size()) {
    DiscardSelectMenu();
    return;
  }
  // Virtual key codes of letters equal their capitals, so 'a' must be stored as 'A'.
  const char16_t upper = key >= u'a' && key <= u'z' ? static_cast<char16_t>(key - u'a' + u'A') : key;
  std::u16string shown(text.substr(i, kItemTextLimit));
  if (key != 0 && shown_shortcut && upper > 0x20 && upper < 0x7F)
    item.text = u" " + shown + u"(" + upper + u") ";
  else
    item.text = u" " + shown + u" ";
  item.help = second;
  const int index = menu->AddItem(std::move(item));
  menu->codes.push_back(code);
  // With several marked rows the last one wins.
  if (is_default) s.default_cursor = index;
  if (key != 0) {
    // A key used by two rows belongs to the later one.
    menu->shortcuts[static_cast<uint8_t>(upper)] = {index, 0xFF};
    // '1' is 0x31, and 0x31 + 48 = 0x61 is the same digit on the numeric pad.
    if (upper >= u'0' && upper <= u'9') menu->shortcuts[static_cast<uint8_t>(upper + kNumpadOffset)] = {index, 0xFF};
  }
  PositionSelectMenu();
}

int SelectMenuCallback(CMenu* menu, int message, std::intptr_t argument, void*)
{
  ChoiceState& s = Choices();
  switch (message) {
    case CMenu::kMsgDecide: {
      if (argument < 0 || argument >= menu->GetItemCount()) return 0;
      Decide(*static_cast<CSelectMenu*>(menu), static_cast<int32_t>(argument));
      return 1;
    }
    case CMenu::kMsgCancel:
      if (!s.cancel_allowed) return 0;
      Cancel(menu);
      return 1;
    case CMenu::kMsgSelection:
      CallHoverFunction(*static_cast<CSelectMenu*>(menu), argument);
      return 0;
    case CMenu::kMsgRowText: {
      const auto* row = reinterpret_cast<const CMenu::SRowText*>(argument);
      uint32_t& cursor = menu->cursor_plane.flags;
      // The marks of the row drawn before are cleared first, so a row that can't be chosen doesn't
      // inherit them.
      cursor &= ~kCursorDrawMarks;
      if (row && row->item && !(row->item->flags & kItemNotChoosable)) cursor |= kCursorChoosable;
      return 0;
    }
    case CMenu::kMsgFrame:
      PollShortcuts(*static_cast<CSelectMenu*>(menu));
      return 1;
    case CMenu::kMsgPostDraw:
      menu->cursor_plane.flags &= ~kCursorDrawMarks;
      return 0;
    case CMenu::kMsgDestroy:
      // Clearing the flag here covers a pick and a cancel alike, since both delete the menu.
      s.running = 0;
      CurrentMessageLayerSet().page_lines = -1;
      ResetWheel();
      if (g_input) DIApplication::SyncState(false);
      GetMessageBacklog().ResetRecord();
      return 0;
    default:
      return 0;
  }
}
