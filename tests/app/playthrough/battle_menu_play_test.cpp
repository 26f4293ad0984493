// The battle menu played in the game: from the demo save through the barn,
// the shop and the effect-test scene to the first battle floor, where Escape
// opens the camp over the battle and closes it again, and the next arrow
// key takes the player's next turn. The camp's frames are drawn: a camp
// ends in the frame that draws it with no menu left.
#include "app/playthrough/play_helpers.h"
#include "shell/process.h"

#include <string>

namespace {

// The room's floor around the party (its dark ground, both shades within
// reach of the colour), and the camp's command menu over it.
constexpr uint32_t kFloorTile = 0x62523E;
constexpr int kFloorLeft = 300, kFloorTop = 150, kFloorRight = 900, kFloorBottom = 450;
constexpr int kMenuLeft = 70, kMenuTop = 130, kMenuRight = 186, kMenuBottom = 316;

class BattleMenuPlay : public Playthrough {};

TEST_F(BattleMenuPlay, EscapeOpensTheCampOverTheBattleAndClosesItBackIntoTheTurns)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then("Escape opens the camp's menu over the floor", 300, [](play_driver& d) {
      if (d.step_frames() == 10) d.tap_key(SDLK_ESCAPE);
      if (top_process_name() != "Camp" || d.step_frames() < 30) return false;
      stop(d, "battle-menu");
      if (count_like(d, kMenuLeft, kMenuTop, kMenuRight, kMenuBottom, kMenuBox, 40) < 2000)
        d.fail("the command menu is not drawn");
      if (count_like(d, kFloorLeft, kFloorTop, kFloorRight, kFloorBottom, kFloorTile, 16) < 100000)
        d.fail("the battle is not drawn behind the menu");
      return true;
    });
    driver.then("Escape closes it back into the battle", 300, [](play_driver& d) {
      if (d.step_frames() == 10) d.tap_key(SDLK_ESCAPE);
      return top_process_name() == "Battle";
    });
    driver.then_unseen("a step takes the next turn", 600, [this](play_driver& d) {
      if (d.step_frames() % 60 == 20) d.hold_key(SDLK_RIGHT, 6);
      return files_.logged("battle: turn 2 opens");
    });
    driver.then_unseen("the script ran on untouched", 1, [this](play_driver& d) {
      if (count_lines(files_.log(), "_global: reload") != 2) d.fail("the script was loaded again");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
