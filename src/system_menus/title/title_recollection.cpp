/*
 * Runs the pop-up that lets one line of a gallery entry be chosen, and holds the choice until it
 * is taken. OpenRecollectionMenu records the entry in the gallery data, and line_seen reads it
 * from there both to colour the lines and to refuse an unseen one. The choice waits in g_choice
 * until TakeRecollectionChoice clears it. The open menu is known by pointer and serial together,
 * so a stale pointer does not pass for an open menu.
 */
#include "system_menus/title/title_recollection.h"

#include "menu_toolkit/popup_menu.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_balloon.h"
#include "system_menus/title/title_state.h"

namespace {

constexpr uint32_t kSeenColour = 0xFFFFFFFF;
constexpr uint32_t kUnseenColour = 0xFF808080;
constexpr std::size_t kMaxLines = 8;

CMenu* g_menu = nullptr;
uint64_t g_serial = 0;
int32_t g_choice = -1;

bool line_seen(int32_t line)
{
  const gallery_data& g = Gallery();
  const int32_t entry = g.recollection_entry;
  return entry >= 0 && static_cast<std::size_t>(entry) < g.flags.size() && (g.flags[entry] >> line & 1);
}

int on_menu_event(CMenu* menu, int message, std::intptr_t argument, void*)
{
  switch (message) {
    case CMenu::kMsgDecide: {
      // A negative argument means the menu's current selection.
      const int32_t line = argument >= 0 ? static_cast<int32_t>(argument) : menu->selection;
      if (!line_seen(line)) {
        PlaySystemSound(u"se003");
        return 1;
      }
      g_choice = line;
      PlaySystemSound(u"se001");
      if (title_state* state = TitleState()) state->left_held = 1;
      CloseRecollectionMenu();
      return 1;
    }
    case CMenu::kMsgCancel:
      PlaySystemSound(u"se002");
      if (title_state* state = TitleState()) state->right_held = 1;
      CloseRecollectionMenu();
      return 1;
    case CMenu::kMsgDestroy:
      // A late message from an earlier menu must not clear the pointer to its successor.
      if (menu == g_menu) g_menu = nullptr;
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void OpenRecollectionMenu(int32_t entry, const std::array<std::u16string, 8>& captions)
{
  gallery_data& g = Gallery();
  g.recollection_entry = entry;
  if (entry < 0 || static_cast<std::size_t>(entry) >= g.entries.size()) return;
  const std::size_t names = EntryNames(g.entries[entry]).size();
  if (names <= 1) {
    g_choice = 0;
    return;
  }
  CloseTitleBalloon();
  CloseRecollectionMenu();
  // captions holds eight texts, so a longer entry would index past its end.
  if (names > kMaxLines || static_cast<std::size_t>(entry) >= g.flags.size()) return;
  // lfHeight may be negative: -20 gives -24, used as a pitch of 24.
  const int32_t pitch = static_cast<int32_t>(1.2 * CMenu::DefaultFontDesc().font.lfHeight);
  CMenu* menu = (new CMenu)->Init(INT_MIN, pitch < 0 ? -pitch : pitch, on_menu_event, nullptr, 0);
  if (menu == nullptr) return;
  menu->SetFrameImages(u"frame.png");
  for (std::size_t line = 0; line < names; ++line) {
    CMenu::SItem item;
    item.text = captions[line];
    item.colour = line_seen(static_cast<int32_t>(line)) ? kSeenColour : kUnseenColour;
    menu->AddItem(item);
  }
  menu->Layout();
  menu->Activate();
  g_menu = menu;
  g_serial = menu->Serial();
}

void CloseRecollectionMenu()
{
  CMenu* menu = g_menu;
  // Cleared before the delete, so a callback during destruction finds no current menu.
  g_menu = nullptr;
  if (menu != nullptr && CMenu::StillOpen(menu, g_serial)) delete menu;
}

bool RecollectionMenuOpen() { return g_menu != nullptr && CMenu::StillOpen(g_menu, g_serial); }

int32_t TakeRecollectionChoice()
{
  const int32_t choice = g_choice;
  g_choice = -1;
  return choice;
}
