/*
 * Turns a script's text into a pop-up menu and logs the same rows in the backlog.
 * ShowScriptMessageBox builds and activates the menu; from then on OnBoxEvent receives its
 * messages and either closes the box or opens the backlog. Deciding, cancelling or moving down
 * from the last row closes; moving up from the first row opens the backlog. Close deletes the box,
 * so the pointer a caller received is good only until then.
 */
#include "script/message/script_message_box.h"

#include "backends/input/di_application.h"
#include "menu_toolkit/popup_menu.h"
#include "script/message/backlog.h"
#include "script/message/message_controls.h"
#include "script/message/backlog_view.h"
#include "script/message/message_geometry.h"
#include "script/message/message_markup.h"
#include "script/scenario_input.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::uint32_t kHeadingColour = 0xFF0090FF;
constexpr std::uint32_t kRowStyle = CMenu::kItemNoHighlight;
constexpr std::uint32_t kCentredStyle = CMenu::kItemNoHighlight | CMenu::kItemCentred;
constexpr std::uint32_t kHeadingStyle = CMenu::kItemNoHighlight | CMenu::kItemUnselectable;

void ConsumeWheel()
{
  ResetWheel();
  if (g_input) DIApplication::SyncState(false);
}

// Closes the box unless the backlog or the input's grace time holds it.
int Close(CMenu* box)
{
  // While the backlog is open or the grace time runs, the request is dropped, not postponed: the
  // player has to ask again. After the delete nothing may touch the box.
  if (GetBacklogView().IsBacklogOpen() || ScenarioInput().input_grace_time > 0) return 0;
  delete box;
  return 1;
}

void OpenBacklogWhenClosed()
{
  if (!GetBacklogView().IsBacklogOpen()) GetBacklogView().OpenBacklog(false);
}

int OnBoxEvent(CMenu* box, int message, std::intptr_t a, void*)
{
  switch (message) {
    case CMenu::kMsgDecide:
    case CMenu::kMsgCancel:
      return Close(box);
    case CMenu::kMsgPageUp:
    case CMenu::kMsgUp:
      if (a == 0) OpenBacklogWhenClosed();
      return 0;
    case CMenu::kMsgDown:
      // Compared with the last index: with 3 rows, 2 closes the box and 1 does not.
      return a >= box->GetItemCount() - 1 ? Close(box) : 0;
    case CMenu::kMsgWheel:
      if (GetBacklogView().IsBacklogOpen() || a == 0) return 0;
      if (a > 0) return Close(box);
      OpenBacklogWhenClosed();
      return 0;
    case CMenu::kMsgDestroy:
      ConsumeWheel();
      return 0;
    default:
      return 0;
  }
}

// The text without its "{...}" groups; an open '{' drops the rest.
std::u16string WithoutBraceGroups(std::u16string_view text)
{
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'{') {
      out += text[i];
      continue;
    }
    // The record holds all rows, so a group that spans two of them goes as a whole: "a{b\nc}d"
    // becomes "ad".
    const std::size_t close = text.find(u'}', i);
    if (close == std::u16string_view::npos) break;
    i = close;
  }
  return out;
}

}  // namespace

CMenu* ShowScriptMessageBox(std::u16string_view text, bool style, std::int32_t y)
{
  const MessageScreenMetrics m = CurrentMessageScreenMetrics();
  CMenu* box = (new CMenu)->Init(y, static_cast<std::int32_t>(1.2 * m.base_size), OnBoxEvent, nullptr,
                                 style ? CMenu::kHoldActivation : CMenu::kDisplayOnly);
  if (!box) return nullptr;
  const std::u16string_view copy = text.substr(0, message_markup::kMarkupTextLimit);
  std::u16string record;
  std::size_t at = 0;
  while (at < copy.size()) {
    const std::size_t end = std::min(copy.find_first_of(u"\r\n/", at), copy.size());
    std::u16string_view piece = copy.substr(at, end - at);
    // Steps over the separator; after the last piece this passes the end and stops the loop.
    // "a\r\nb" gives "a", an empty piece and "b", and the empty one makes no row.
    at = end + 1;
    if (piece.empty()) continue;
    CMenu::SItem item;
    item.flags = kRowStyle;
    if (piece.front() == u'*') {
      piece.remove_prefix(1);
      item.flags = kHeadingStyle;
      item.colour = kHeadingColour;
    } else if (piece.front() == u'+') {
      piece.remove_prefix(1);
      item.flags = kCentredStyle;
    }
    item.text = piece;
    box->AddItem(item);
    record.append(piece).append(u"\n");
  }
  // Wheel movement from before the box could otherwise close it at once or open the backlog.
  ConsumeWheel();
  box->Activate();
  GetMessageBacklog().RecordLog(WithoutBraceGroups(record).c_str(), nullptr, nullptr, nullptr);
  return box;
}
