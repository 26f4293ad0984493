#pragma once
// Choice menus: scripts list texts in a pop-up menu and the player's pick
// comes back through the script variables "Result" (the row, -1 for a
// cancel) and "Code" (the row's code). Leading marks on an item text make
// it the default row ('!'), give it a shortcut key ("&x", "&+x" shown,
// "&-x" hidden), grey it out ('*', '@') or centre it ('+').
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "menu_toolkit/popup_menu.h"

class CSelectMenu : public CMenu {
 public:
  struct Shortcut {
    int32_t item = 0;
    uint8_t previous = 0xFF;  // the key's state at the last poll
  };
  std::map<uint8_t, Shortcut> shortcuts;  // by virtual key code
  std::vector<int32_t> codes;             // one per row
  float position[2] = {0.5f, 0.5f};       // fractions of the screen
};

struct ChoiceState {
  CSelectMenu* pending = nullptr;  // the menu being filled
  uint64_t pending_serial = 0;
  int32_t default_cursor = -1;
  int32_t select_id = 0;
  int32_t cancel_allowed = 0;
  uint8_t running = 0;
  std::string hover_function;  // called on every cursor move; "" none
};
ChoiceState& Choices();

// `_select`: the rows of `texts` up to the first empty one join the pending
// menu (a first text "$name" names the hover function instead) and the
// menu opens. While replaying, the recorded decision is taken instead.
void RunSelect(int32_t select_id, bool cancel_allowed, int32_t initial_cursor, std::span<const std::string> texts);
// `_param`: one marked-up row; `second` is its tooltip (empty none).
void AddSelectItem(std::u16string_view text, int32_t code, const std::u16string& second);
CSelectMenu* CreateSelectMenu();
void PositionSelectMenu();
void DiscardSelectMenu();
int SelectMenuCallback(CMenu* menu, int message, std::intptr_t argument, void* user);

// A choice waits and some pop-up blocks the script.
bool ChoiceBlocking();
