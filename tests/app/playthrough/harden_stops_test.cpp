// Stops for the layering and fitting of the camp's menus: the save notice
// after a save from the camp's menu over a battle, and the barn's record
// menu and status panel with room around their words.
#include "app/playthrough/play_helpers.h"
#include "camp/camp_system.h"
#include "camp/facilities/command_menu.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/valets/record_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

// The camp's menu over a battle: its Save row, and where its words stand
// right of the save page's own buttons.
constexpr int kCampSaveRow = 7;
constexpr int kCampWordsLeft = 130, kCampWordsTop = 140, kCampWordsRight = 215, kCampWordsBottom = 350;
// The grey the camp's words take when drawn sharp over the darkened page.
constexpr uint32_t kSharpGrey = 0x7F7F7F;
// The notice box in the middle of the screen.
constexpr int kNoticeLeft = 516, kNoticeTop = 344, kNoticeRight = 766, kNoticeBottom = 378;

// The barn's record menu, the list that opens beside it over its right
// edge (found by its frame line on a row below the menu), and the status
// panel's last line just above its frame.
constexpr int kBarnRecordsRow = 3, kByGroupRow = 2;
constexpr int kRecordMenuTop = 136, kRecordMenuBottom = 228, kListRow = 300;
constexpr int kPanelLeft = 976, kPanelRight = 1208, kPanelFrameTop = 517;
constexpr uint32_t kFrameLine = 0x96BEFF;
// Rows and columns kept clear of words and pictures before a frame.
constexpr int kClearance = 2;

// The camp menu that has the focus, as a menu of that kind, or null.
template <class Menu>
Menu* camp_menu_on_top()
{
  const auto& stack = tobiro::camp::focus_stack();
  return stack.empty() ? nullptr : dynamic_cast<Menu*>(stack.back().lock().get());
}

int camp_cursor_row()
{
  const auto* menu = camp_menu_on_top<tobiro::camp::menu_node_t>();
  return menu && menu->menu ? menu->menu->list().GetCursor().row : -1;
}

// Pixels of words and pictures in the rectangle: brighter than the dark
// backgrounds of the menus and panels.
int ink_pixels(play_driver& d, int x0, int y0, int x1, int y1)
{
  int count = 0;
  for (const uint32_t p : d.region(x0, y0, x1, y1))
    if (((p >> 16) & 0xFF) > 110 || ((p >> 8) & 0xFF) > 110 || (p & 0xFF) > 110) ++count;
  return count;
}

// Taps the key every ten frames until `done`, then waits for the menus to
// settle.
void press_until(play_driver& driver, const char* name, SDL_Keycode key, std::function<bool()> done)
{
  driver.then(name, 300, [key, done, settled = -1](play_driver& d) mutable {
    const int f = d.step_frames();
    if (settled < 0) {
      if (done())
        settled = f + 12;
      else if (f % 10 == 0)
        d.tap_key(key);
      return false;
    }
    return f >= settled;
  });
}

}  // namespace

// Save in the camp's menu over a battle opens the save page over a
// darkened copy of the battle and the menu; slot 2 is empty and written at
// once. While "The game was saved." stands, the camp's menu stays in that
// darkened copy: none of its words is drawn sharp above it.
TEST_F(Playthrough, TheSaveNoticeAfterTheCampsSaveStandsOverTheDarkenedCampMenu)
{
  put_the_demo_save_in_slot_1();
  const std::filesystem::path slot_2 = files_.root / "save" / "save002.dat";
  expect_played(start_game([this, slot_2](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then(
        "Save in the camp's menu opens the save page", 900, [opened_at = -1, chosen = false](play_driver& d) mutable {
          const int f = d.step_frames();
          if (opened_at < 0) {
            if (top_process_name() == "Camp")
              opened_at = f;
            else if (f % 60 == 10)
              d.tap_key(SDLK_ESCAPE);
            return false;
          }
          if (f < opened_at + 30) return false;
          if (!chosen) {
            if (camp_cursor_row() != kCampSaveRow) {
              if (f % 6 == 0) d.tap_key(SDLK_DOWN);
              return false;
            }
            stop(d, "h1-camp-menu-over-the-battle");
            if (count_like(d, kCampWordsLeft, kCampWordsTop, kCampWordsRight, kCampWordsBottom, kWhite, 40) < 500)
              d.fail("the camp's menu is not drawn where this stop looks");
            d.tap_key(SDLK_RETURN);
            chosen = true;
          }
          return IsSaveLoadMenuOpen();
        });
    driver.then("slot 2 is saved and the notice stands", 600, [slot_2, saved_at = -1](play_driver& d) mutable {
      const int f = d.step_frames();
      if (f == 20) d.tap_key(SDLK_DOWN);
      if (f == 30) d.tap_key(SDLK_RETURN);
      if (saved_at < 0) {
        if (std::filesystem::exists(slot_2)) saved_at = f;
        return false;
      }
      if (f < saved_at + 20) return false;
      stop(d, "h2-save-notice-over-the-camp-menu");
      if (count_like(d, kNoticeLeft, kNoticeTop, kNoticeRight, kNoticeBottom, kWhite, 40) < 300)
        d.fail("the notice is not shown");
      const int sharp = count_like(d, kCampWordsLeft, kCampWordsTop, kCampWordsRight, kCampWordsBottom, kSharpGrey, 20);
      if (sharp > 50) d.fail("the camp's menu is drawn above the darkened page: " + std::to_string(sharp));
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The barn from the demo save: Records, then its second view, "By group".
// The list opens at the right of the record menu and covers its right
// edge; the menu's words end clear of the list's frame. The status panel's
// last line (the accessory's ring and dashes) ends clear of the panel's
// frame.
TEST_F(Playthrough, TheRecordMenusWordsAndTheStatusPanelsLastLineEndClearOfTheFrames)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([](play_driver& driver) {
    load_slot_1_from_the_title(driver);
    press_until(driver, "the barn's commands", SDLK_UNKNOWN,
                [] { return camp_menu_on_top<tobiro::camp::command_menu_t>() != nullptr; });
    press_until(driver, "the records row", SDLK_DOWN, [] { return camp_cursor_row() == kBarnRecordsRow; });
    press_until(driver, "the record menu", SDLK_RETURN,
                [] { return camp_menu_on_top<tobiro::camp::record_menu_t>() != nullptr; });
    press_until(driver, "the groups row", SDLK_DOWN, [] { return camp_cursor_row() == kByGroupRow; });
    press_until(driver, "the groups list", SDLK_RETURN,
                [] { return camp_menu_on_top<tobiro::camp::itemlike_menu_t>() != nullptr; });
    driver.then("the words end clear of the frames", 1, [](play_driver& d) {
      stop(d, "h3-record-menu-and-status-panel");
      int line = 200;
      while (line < 400 && count_like(d, line, kListRow, line + 1, kListRow + 1, kFrameLine, 4) == 0) ++line;
      if (line == 400) d.fail("the list's frame is not found");
      // The frame line has a glow of one pixel outside it.
      const int glow = line - 1;
      const int cut = ink_pixels(d, glow - kClearance, kRecordMenuTop, glow, kRecordMenuBottom);
      if (cut > 0) d.fail("the record menu's words run up to the list's frame: " + std::to_string(cut));
      const int touching = ink_pixels(d, kPanelLeft, kPanelFrameTop - kClearance, kPanelRight, kPanelFrameTop);
      if (touching > 0) d.fail("the status panel's last line touches its frame: " + std::to_string(touching));
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}
