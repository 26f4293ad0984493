// Stops of the scenario's own pages and rolls as a player meets them: the
// staff roll started from the title, watched frame by frame.
#include "app/playthrough/play_helpers.h"
#include "system_menus/staff_roll/staff_process.h"
#include "system_menus/staff_roll/staff_roll.h"

namespace {

// The title menu's STAFF entry.
constexpr int kStaffX = 640, kStaffY = 614;
// The fixed thank-you picture, centred at the top of the screen, its
// background and letters.
constexpr int kThanksLeft = 480, kThanksTop = 0, kThanksRight = 800, kThanksBottom = 180;
constexpr uint32_t kThanksBackground = 0x3C5A8C;
// Side credits keep clear of the screen's left and right edges by this.
constexpr int kSideMargin = 20;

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
      const int background = count_like(d, kThanksLeft + 2, kThanksTop + 2, kThanksRight - 2, kThanksBottom - 2,
                                         kThanksBackground, 24);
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
