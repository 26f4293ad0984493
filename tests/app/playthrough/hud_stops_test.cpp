// The battle's head-up display as a player reads it on the demo's first
// floor: the HP numbers with a slash between them, a label beside each of
// the MP, TP and floor numbers, and the white texts over a dark ground.
#include "app/playthrough/play_helpers.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/hp_drawers.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "runtime/widget/image_box.h"
#include "runtime/widget/image_text.h"

#include <memory>
#include <string>

namespace {

// The ink of the HUD's pictures and numbers.
constexpr uint32_t kInk = 0xFFFAE1;
// The rows of the player's HP numbers on the screen; their panel stands at
// the left edge, so its glyphs' x are the screen's.
constexpr int kHpTop = 32, kHpBottom = 48;
// Where each panel's label stands, left of its number.
struct label_probe {
  const char* panel;
  int left, top, right, bottom;
};
constexpr label_probe kLabels[] = {
    {"MP", 284, 18, 340, 36},
    {"TP", 1164, 10, 1200, 30},
    {"floor", 1164, 60, 1215, 80},
};
// An empty cell of the floor, south of the stairs.
constexpr int kGroundLeft = 745, kGroundTop = 470, kGroundRight = 815, kGroundBottom = 520;

tobiro::Interface::pc_drawer_t* player_panel()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  if (!parts || !parts->stage.impl || !parts->stage.impl->cockpit) return nullptr;
  return parts->stage.impl->cockpit->player_gauge.get();
}

// The mean of the three channels over the rectangle.
int brightness(play_driver& d, int x0, int y0, int x1, int y1)
{
  long sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t rgb = d.pixel(x, y);
      sum += (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
    }
  return int(sum / (3L * (x1 - x0) * (y1 - y0)));
}

class HudStops : public Playthrough {};

TEST_F(HudStops, TheNumbersAreSeparatedAndLabelledOverADarkGround)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then("the first turn's HUD reads", 300, [](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      const tobiro::Interface::pc_drawer_t* panel = player_panel();
      if (d.step_frames() < 20 || !system || !system->is_waiting_for_player() || !panel) return false;
      stop(d, "6u-hud");
      const auto& current = panel->current_text->glyphs();
      const auto& maximum = panel->max_text->glyphs();
      if (current.empty() || maximum.empty()) {
        d.fail("the HP numbers are not shown");
        return true;
      }
      // Between the current HP's last digit and the maximum's first: room
      // for the slash, and the slash in it.
      const int gap_left = int(current.back().box->position().x + current.back().entry.width);
      const int gap_right = int(maximum.front().box->position().x);
      if (gap_right - gap_left < 8)
        d.fail("the HP numbers leave " + std::to_string(gap_right - gap_left) + " pixels between them");
      else if (count_like(d, gap_left, kHpTop, gap_right, kHpBottom, kInk, 40) < 10)
        d.fail("no slash between the HP numbers");
      for (const label_probe& label : kLabels)
        if (count_like(d, label.left, label.top, label.right, label.bottom, kInk, 40) < 20)
          d.fail(std::string("the ") + label.panel + " number has no label");
      if (const int ground = brightness(d, kGroundLeft, kGroundTop, kGroundRight, kGroundBottom); ground > 128)
        d.fail("the ground is pale: " + std::to_string(ground) + " of 255");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
