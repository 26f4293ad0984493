// Stops of the scenario's own pages and rolls as a player meets them: the
// message window's buttons under the pointer, and the staff roll started
// from the title, watched frame by frame.
#include "app/playthrough/play_helpers.h"
#include "shell/main_window.h"
#include "system_menus/staff_roll/staff_process.h"
#include "system_menus/staff_roll/staff_roll.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace {

// The message window's SKIP button, and a point inside it.
constexpr int kSkipLeft = 640, kSkipTop = 526, kSkipRight = 712, kSkipBottom = 550;
constexpr int kSkipX = 676, kSkipY = 538;
// The message window's text, right of the speaker's face.
constexpr int kTextLeft = 230, kTextTop = 570, kTextRight = 900, kTextBottom = 640;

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
