// The load page as a player opens it from the title: the page-number strip
// above the slots reads whole. Neither the slots' frame nor the strip's own
// frame crosses the numbers, and the last tab's word ends inside its tab.
#include "app/playthrough/play_helpers.h"
#include "system_menus/save_load_pages/save_load_layout.h"

namespace {

// The frame's bright line colour (make_frames.py's EDGE).
constexpr uint32_t kFrameLine = 0x96BEFF;
constexpr int kLoadPageTabs = 12;

TEST_F(Playthrough, TheLoadPagesNumbersAndWordsFitTheirTabs)
{
  expect_played(start_game([](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("LOAD opens the load page", 300, [](play_driver& d) {
      if (d.step_frames() == 3) d.tap_key(SDLK_DOWN);
      if (d.step_frames() == 5) d.tap_key(SDLK_RETURN);
      return IsSaveLoadMenuOpen() && d.step_frames() >= 40;
    });
    driver.then("the page-number strip reads whole", 1, [](play_driver& d) {
      stop(d, "load-page-strip");
      const save_load_layout l = ComputeSaveLoadLayout(1280, 720, 0, 0, kLoadPageTabs);
      const int right = l.tab_x + l.tab_width * kLoadPageTabs;
      // The band of the tabs' text, clear of the lines that close the strip
      // above and the slots below.
      const int top = l.tab_y + 4, bottom = l.grid_y - 4;
      if (count_like(d, l.tab_x + 4, top, right - 4, bottom, kFrameLine, 40) > 0)
        d.fail("a frame line crosses the page numbers");
      // The numbers' lower halves are drawn: the tabs of pages 2 to 10 (the
      // first is the current page's, drawn over its highlight).
      for (int page = 1; page < 10; ++page) {
        const int x = l.tab_x + page * l.tab_width;
        if (count_like(d, x, l.tab_y + l.tab_height / 2, x + l.tab_width / 2, bottom, kWhite, 60) < 4)
          d.fail("the lower half of page number " + std::to_string(page + 1) + " is not shown");
      }
      // The last tab's word stops short of the strip's right end.
      if (count_like(d, right - 6, top, right + 12, bottom, kWhite, 60) > 0)
        d.fail("the last tab's word runs past its tab");
      if (count_like(d, right - l.tab_width, top, right - 6, bottom, kWhite, 60) < 20)
        d.fail("the last tab shows no word");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
