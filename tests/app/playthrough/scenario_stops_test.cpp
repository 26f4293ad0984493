// Stops of the scenario's own pages and rolls as a player meets them: the
// message window's buttons under the pointer, and the staff roll started
// from the title, watched frame by frame.
#include "app/playthrough/play_helpers.h"
#include "shell/main_window.h"
#include "shell/safe_start.h"
#include "system_menus/staff_roll/staff_process.h"
#include "system_menus/staff_roll/staff_roll.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The message window's SKIP button, and a point inside it.
constexpr int kSkipLeft = 640, kSkipTop = 526, kSkipRight = 712, kSkipBottom = 550;
constexpr int kSkipX = 676, kSkipY = 538;
// The message window's text, right of the speaker's face.
constexpr int kTextLeft = 230, kTextTop = 570, kTextRight = 900, kTextBottom = 640;

// A patch of the meadow's sky, left of where the standing characters stand.
constexpr uint32_t kSky = 0x6BA5E6;
constexpr int kSkyLeft = 0, kSkyTop = 60, kSkyRight = 200, kSkyBottom = 140;
// The gallery's first thumbnail.
constexpr int kFirstThumbX = 220, kFirstThumbY = 317;

// The title menu's STAFF entry.
constexpr int kStaffX = 640, kStaffY = 614;
// The fixed thank-you picture, centred at the top of the screen, its
// background and letters.
constexpr int kThanksLeft = 480, kThanksTop = 0, kThanksRight = 800, kThanksBottom = 180;
constexpr uint32_t kThanksBackground = 0x3C5A8C;
// Side credits keep clear of the screen's left and right edges by this.
constexpr int kSideMargin = 20;

// The left mouse button pressed or let go where the pointer is.
void mouse_button(bool down)
{
  SDL_Window* window = main_window::window_sdl();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  if (window) e.button.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

// A button under the pointer looks raised, and pressed while the mouse
// button is held on it; each look differs from the others.
TEST_F(Playthrough, TheMessageWindowsButtonsShowHoverAndPressedLooks)
{
  expect_played(start_game([this](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("START is chosen", 300, [](play_driver& d) {
      if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
      return top_process_name() != "Title";
    });
    auto normal = std::make_shared<std::vector<uint32_t>>();
    auto hovered = std::make_shared<std::vector<uint32_t>>();
    driver.then("the first page is written", 600, [this, normal](play_driver& d) {
      if (d.step_frames() % 10 != 9 || !files_.logged("greeting: hello") ||
          count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 20)
        return false;
      *normal = d.region(kSkipLeft, kSkipTop, kSkipRight, kSkipBottom);
      d.point_at(kSkipX, kSkipY);
      return true;
    });
    driver.then("SKIP under the pointer looks raised", 60, [normal, hovered](play_driver& d) {
      if (d.step_frames() < 10) return false;
      stop(d, "skip-hovered");
      if (d.count_unlike(kSkipLeft, kSkipTop, kSkipRight, kSkipBottom, *normal, 24) < 200)
        d.fail("SKIP under the pointer looks as it does without it");
      *hovered = d.region(kSkipLeft, kSkipTop, kSkipRight, kSkipBottom);
      mouse_button(true);
      return true;
    });
    driver.then("SKIP held down looks pressed", 60, [normal, hovered](play_driver& d) {
      if (d.step_frames() < 10) return false;
      stop(d, "skip-pressed");
      if (d.count_unlike(kSkipLeft, kSkipTop, kSkipRight, kSkipBottom, *normal, 24) < 200)
        d.fail("SKIP held down looks as it does without the pointer");
      if (d.count_unlike(kSkipLeft, kSkipTop, kSkipRight, kSkipBottom, *hovered, 24) < 200)
        d.fail("SKIP held down looks as it does under the pointer");
      mouse_button(false);
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The system menu's rows, 30 pixels apart from Save, each across the box.
constexpr int kMenuRowLeft = 568, kMenuRowRight = 714, kSaveRowY = 271, kMenuRowPitch = 30;
constexpr int kLoadRow = 1, kSettingsRow = 3;

// How many pixels of a row of the system menu the selection's blue glow
// lights, where the box alone is a dull blue.
int glowing(play_driver& d, int row)
{
  const int y = kSaveRowY + kMenuRowPitch * row;
  int lit = 0;
  for (int py = y - 11; py <= y + 11; ++py)
    for (int px = kMenuRowLeft; px < kMenuRowRight; ++px) {
      const uint32_t p = d.pixel(px, py);
      const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
      lit += b >= r + 90 && b >= g + 90;
    }
  return lit;
}

// The system menu over the first page: through a whole pulse of its glow
// the selected row stays lit and the others not; the pointer on Settings
// moves the selection there, and a click on it closes the menu and opens
// the settings at their first tab, which has no number of its own
// (headless, the dialog only says so in the log).
TEST_F(Playthrough, TheSystemMenusSelectionStaysLitFollowsThePointerAndItsSettingsOpenWithAClick)
{
  expect_played(start_game([this](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("START is chosen", 300, [](play_driver& d) {
      if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
      return top_process_name() != "Title";
    });
    driver.then("F6 opens the system menu over the first page", 600, [this](play_driver& d) {
      if (!files_.logged("greeting: hello")) return false;
      if (!IsSystemMenuOpen()) {
        if (d.step_frames() % 20 == 0) d.tap_key(SDLK_F6);
        return false;
      }
      return true;
    });
    // The pulse's period is pi/2 seconds: 95 frames see all of it.
    driver.then("the selected row stays lit through the pulse", 120, [](play_driver& d) {
      const int f = d.step_frames();
      if (f % 5 == 0) {
        if (f == 45) stop(d, "system-menu-dim");
        const int save = glowing(d, 0), load = glowing(d, kLoadRow);
        if (save < 1200)
          d.fail("at frame " + std::to_string(f) + " Save does not look selected: " + std::to_string(save));
        if (load > 100) d.fail("at frame " + std::to_string(f) + " Load looks selected: " + std::to_string(load));
      }
      return f >= 100;
    });
    driver.then("the pointer on Settings selects it", 60, [](play_driver& d) {
      const int y = kSaveRowY + kMenuRowPitch * kSettingsRow;
      if (d.step_frames() == 0) d.point_at(640, y);
      if (d.step_frames() < 10) return false;
      stop(d, "system-menu-pointer");
      if (glowing(d, kSettingsRow) < 1200) d.fail("Settings under the pointer does not look selected");
      if (glowing(d, 0) > 100) d.fail("Save still looks selected");
      d.click(640, y);
      return true;
    });
    driver.then("the click closes the menu and opens the settings", 120,
                [this](play_driver& d) { return !IsSystemMenuOpen() && files_.logged("OpenConfig: page"); });
  }));
  expect_no_error_line(files_.log());
}

// The notice shown at a start after a run that did not end cleanly reads
// in the language the game runs in, English here: its text is the English
// one alone, not a Japanese paragraph with the English after it.
TEST_F(Playthrough, TheNoticeAfterAnUncleanEndIsInTheGamesLanguage)
{
  expect_played(start_game([](play_driver& driver) {
    the_title_is_up(driver);
    driver.then_unseen("the notice's text is English", 1, [](play_driver& d) {
      std::u16string text = SafeStartNotice().text();
      if (!text.empty() && text.front() == u'\uFEFF') text.erase(0, 1);
      if (text.rfind(u"The game did not end normally", 0) != 0) d.fail("the notice does not begin in English");
      // Kana and the common ideographs.
      if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x3000 && c < 0xA000; }))
        d.fail("the notice holds Japanese text");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The gallery's first picture chosen, with every picture unlocked by the
// title's word: the meadow fills the screen in the title's place until a
// key, and then the gallery is back.
TEST_F(Playthrough, AChosenGalleryPictureIsShownUntilAKey)
{
  expect_played(start_game([this](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("the unlocked gallery's first picture is chosen", 600, [this](play_driver& d) {
      const int f = d.step_frames();
      if (f == 5) d.type_text("seeitall");
      if (f == 20 || f == 30) d.tap_key(SDLK_DOWN);
      if (f == 40) d.tap_key(SDLK_RETURN);
      if (f == 100) d.point_at(kFirstThumbX, kFirstThumbY);
      if (f == 110) d.click(kFirstThumbX, kFirstThumbY);
      return f > 110 && files_.logged("title_cg: meadow");
    });
    driver.then("the meadow fills the screen", 120, [](play_driver& d) {
      if (d.step_frames() < 30) return false;
      stop(d, "gallery-picture");
      if (count_like(d, kSkyLeft, kSkyTop, kSkyRight, kSkyBottom, kSky, 40) < 10000) d.fail("the meadow is not shown");
      if (top_process_name() == "Title") d.fail("the title stands over the picture");
      return true;
    });
    driver.then("a key brings the gallery back", 300, [](play_driver& d) {
      if (d.step_frames() == 5) d.tap_key(SDLK_RETURN);
      return d.step_frames() > 5 && top_process_name() == "Title";
    });
    driver.then("the gallery is shown again", 60, [](play_driver& d) {
      if (d.step_frames() < 30) return false;
      if (count_like(d, kSkyLeft, kSkyTop, kSkyRight, kSkyBottom, kSky, 40) > 1000) d.fail("the meadow stays");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The fixed picture of the roll, while it stands fully faded in.
bool fixed_picture_opaque(const CStaffRoll& roll, double clock)
{
  for (const staff_picture& p : roll.shown_pictures)
    if (p.type == 23 && clock >= p.start + p.fade_in && clock <= p.end - p.fade_out) return true;
  return false;
}

TEST_F(Playthrough, TheStaffRollKeepsItsCreditsOffThePictureAndTheEdges)
{
  expect_played(start_game([](play_driver& driver) {
    the_title_is_up(driver);
    driver.then("STAFF starts the roll", 300, [](play_driver& d) {
      if (d.step_frames() == 5) d.click(kStaffX, kStaffY);
      if (top_process_name() != "Staffroll") return false;
      d.fast_forward(true);
      return true;
    });
    driver.then("the roll plays to its end", 6000, [seen_opaque = 0, seen_side = false](play_driver& d) mutable {
      if (top_process_name() != "Staffroll") {
        d.fast_forward(false);
        if (seen_opaque < 5) d.fail("the thank-you picture was never shown whole");
        if (!seen_side) d.fail("no side credit was seen");
        return true;
      }
      const staff_roll_state& state = StaffRollState();
      if (state.rolls.empty()) return false;
      const CStaffRoll& roll = *state.rolls.front();
      const double clock = roll.Clock(StaffRollIo().music_elapsed());
      if (d.count_unlike(0, 0, kSideMargin, 720, 0x000000, 40) > 0 ||
          d.count_unlike(1280 - kSideMargin, 0, 1280, 720, 0x000000, 40) > 0) {
        stop(d, "staff-roll-edge");
        d.fail("a credit touches the screen's edge");
        return true;
      }
      if (d.count_unlike(kSideMargin, 0, 200, 720, 0x000000, 40) > 50) seen_side = true;
      if (!fixed_picture_opaque(roll, clock)) return false;
      ++seen_opaque;
      // Only the picture's background and its white letters are inside it.
      const int background =
          count_like(d, kThanksLeft + 2, kThanksTop + 2, kThanksRight - 2, kThanksBottom - 2, kThanksBackground, 24);
      const int letters =
          count_like(d, kThanksLeft + 2, kThanksTop + 2, kThanksRight - 2, kThanksBottom - 2, kWhite, 24);
      if (background + letters < (kThanksRight - kThanksLeft - 4) * (kThanksBottom - kThanksTop - 4) - 20) {
        stop(d, "staff-roll-thanks");
        d.fail("a credit line is drawn over the thank-you picture");
        return true;
      }
      if (letters < 2000) d.fail("the thank-you picture shows no letters");
      return false;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
