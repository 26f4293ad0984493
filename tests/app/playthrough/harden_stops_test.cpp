// Stops for the layering and fitting of the camp's menus: the save notice
// after a save from the camp's menu over a battle.
#include "app/playthrough/play_helpers.h"
#include "camp/camp_system.h"
#include "camp/facilities/command_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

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

int camp_cursor_row()
{
  const auto& stack = tobiro::camp::focus_stack();
  const auto* menu = stack.empty() ? nullptr : dynamic_cast<tobiro::camp::menu_node_t*>(stack.back().lock().get());
  return menu && menu->menu ? menu->menu->list().GetCursor().row : -1;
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
    driver.then("Save in the camp's menu opens the save page", 900, [opened_at = -1, chosen = false](play_driver& d) mutable {
      const int f = d.step_frames();
      if (opened_at < 0) {
        if (top_process_name() == "Camp") opened_at = f;
        else if (f % 60 == 10) d.tap_key(SDLK_ESCAPE);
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
