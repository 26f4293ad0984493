// Stops of the battle log as a player reads it: its newest line stands
// whole above the screen's bottom edge.
#include "app/playthrough/play_helpers.h"
#include "battle/system/battle_system.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class LooseStops : public Playthrough {};

// The warden one cell west of the party on the first floor.
constexpr int kWardenX = 497, kWardenY = 425;
// The battle log's lines along the bottom left, and the screen's last row
// under them.
constexpr int kLogLeft = 0, kLogRight = 400, kLogTop = 600, kLogBottom = 719, kScreenBottom = 720;
// Ink of a few lines, not a screen gone white.
constexpr int kLogTextPixels = 200, kLogFloodPixels = 4000;

// Ren strikes the warden and the log tells of it: while its lines show, the
// last one stands whole above the screen's bottom edge, its descenders
// clear of the screen's last row.
TEST_F(LooseStops, TheLogsLastLineEndsAboveTheScreensEdge)
{
  put_the_demo_save_in_slot_1();
  auto cut = std::make_shared<int>(0), shown = std::make_shared<int>(0);
  expect_played(start_game([this, cut, shown](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the first turn waits for the player", 300, [](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() == 0) d.point_at(kWardenX, kWardenY);
      return d.step_frames() >= 20 && system && system->is_waiting_for_player();
    });
    driver.then("a strike at the warden writes the log", 300, [cut, shown](play_driver& d) {
      if (d.step_frames() == 0) d.tap_key(SDLK_SPACE);
      const int text = count_like(d, kLogLeft, kLogTop, kLogRight, kLogBottom, kWhite, 40);
      if (d.step_frames() == 90) stop(d, "loose-log-edge");
      if (text >= kLogTextPixels && text < kLogFloodPixels) {
        *shown = std::max(*shown, text);
        *cut = std::max(*cut, count_like(d, kLogLeft, kLogBottom, kLogRight, kScreenBottom, kWhite, 40));
      }
      if (d.step_frames() < 240) return false;
      if (*shown < kLogTextPixels) d.fail("the battle log never showed");
      if (*cut > 0)
        d.fail("the log's last line reaches the screen's last row: " + std::to_string(*cut) + " pixels there");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
