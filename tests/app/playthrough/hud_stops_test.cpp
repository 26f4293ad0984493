// The battle's head-up display as a player reads it on the demo's first
// floor: the HP numbers with a slash between them, a label beside each of
// the MP, TP and floor numbers, and the white texts over a dark ground.
// One play looks at the labels under the first floor's objects: no two
// overlap, and the rune hidden north of the party shows none, from the
// first frame of the floor's page on. Another play reads the floor's
// number on each of the three floors, and
// under the third floor's page finds the keeper drawn one step east of the
// party and every unit on a cell of its own, the valet who joined on the
// second floor among them.
#include "app/playthrough/play_helpers.h"
#include "app/playthrough/unit_pointer.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/floor_drawer.h"
#include "battle/stage/overlays.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "battle/hud/hp_drawers.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/game_data_store.h"
#include "runtime/widget/image_box.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/image_text.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

tobiro::Interface::cockpit_t* battle_cockpit()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  if (!parts || !parts->stage.impl) return nullptr;
  return parts->stage.impl->cockpit.get();
}

tobiro::Interface::pc_drawer_t* player_panel()
{
  tobiro::Interface::cockpit_t* shown = battle_cockpit();
  return shown ? shown->player_gauge.get() : nullptr;
}

// The number the floor panel shows, 0 without one.
int floor_panel_number()
{
  tobiro::Interface::cockpit_t* shown = battle_cockpit();
  return shown && shown->floor_drawer ? shown->floor_drawer->floor : 0;
}

// At the first turn of the floor, its panel shows the floor's number.
void the_floor_panel_shows(play_driver& driver, int number)
{
  driver.then_unseen("the floor panel shows " + std::to_string(number), 300, [number](play_driver& d) {
    tobiro::battle::system_t* system = tobiro::battle::running_system();
    if (!system || !system->is_waiting_for_player()) return false;
    if (floor_panel_number() != number)
      d.fail("the floor panel shows " + std::to_string(floor_panel_number()) + " on floor " + std::to_string(number));
    return true;
  });
}

// The keeper's record, and the figure's pixels above the cell of a unit of
// a record where the camera shows it.
constexpr std::int32_t kTheKeeper = 1101;
constexpr uint32_t kRoomFloorTile = 0x62523E;
constexpr int kFigureHalfWidth = 25, kFigureHeight = 120, kKeeperFigurePixels = 800;

int figure_pixels_over(play_driver& d, std::int32_t record)
{
  const std::optional<screen_point> at = screen_point_of_record(record);
  if (!at) return 0;
  return d.count_unlike(at->x - kFigureHalfWidth, at->y - kFigureHeight, at->x + kFigureHalfWidth, at->y,
                        kRoomFloorTile, 40);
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

// A floor object's label as drawn: the span of its text on the screen,
// its row, and the object's id, record and cell.
struct floor_label {
  int left, right, y;
  std::int32_t id, record;
  tobiro::horizontal_t<int> cell;
};

// The rune the script hides one cell north of the party.
constexpr std::int32_t kRedRune = 16777474;

std::vector<floor_label> drawn_floor_labels()
{
  std::vector<floor_label> labels;
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  if (!parts || !parts->stage.impl) return labels;
  for (const auto& [cell, object] : system->registry.lowers()) {
    const auto found = parts->stage.impl->actors.find(object->id);
    if (found == parts->stage.impl->actors.end() || !found->second || !found->second->footer) continue;
    const tobiro::Interface::footer_t& footer = *found->second->footer;
    if (!footer.text || !footer.text->widget || !(footer.alpha > 0.0)) continue;
    const int half = int(-footer.text->widget->offset_x());
    labels.push_back({footer.last_x - half, footer.last_x + half, footer.last_y, object->id,
                      object->record ? object->record->id : 0, object->cell});
  }
  return labels;
}

// Rows of labels closer than a line of their text share it.
constexpr int kLabelLineHeight = 16;

TEST_F(HudStops, TheFloorsLabelsStandApartAndTheHiddenRuneShowsNone)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_into_the_first_battle(driver, files_);
    // Every frame the floor's page is drawn over the battle, up to its
    // first turn.
    driver.then("no label of the hidden rune under the floor's page", 1200, [this](play_driver& d) {
      if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      const std::shared_ptr<tobiro::battle::unit_t> party = system ? system->player_unit() : nullptr;
      for (const floor_label& label : party ? drawn_floor_labels() : std::vector<floor_label>{})
        if (label.record == kRedRune && label.cell.x == party->cell.x && label.cell.y == party->cell.y - 1)
          return d.fail("the hidden rune's label is drawn on frame " + std::to_string(d.step_frames())), true;
      return files_.logged("battle: turn 1 opens");
    });
    driver.then("the first turn's labels stand apart", 300, [](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() < 20 || !system || !system->is_waiting_for_player()) return false;
      stop(d, "6u-floor-labels");
      const std::vector<floor_label> labels = drawn_floor_labels();
      if (labels.size() < 5) d.fail("only " + std::to_string(labels.size()) + " floor objects show a label");
      for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
          if (std::abs(labels[a].y - labels[b].y) < kLabelLineHeight && labels[a].left < labels[b].right &&
              labels[b].left < labels[a].right)
            d.fail("the labels of objects " + std::to_string(labels[a].id) + " and " + std::to_string(labels[b].id) +
                   " overlap");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The valet who joins on the second floor lives on the party's DP, which
// the demo save leaves too low to keep her to the third floor; with more,
// she stands beside the party there, as in a game played from its start.
TEST_F(HudStops, EachFloorShowsItsNumberAndTheKeepersFloorEveryUnitOnItsOwnCell)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    the_floor_panel_shows(driver, 1);
    driver.then_unseen("the party's DP keeps the joining valet", 1, [](play_driver&) {
      tobiro::data::status_section_for_change().dp = 100.0f;
      return true;
    });
    from_the_first_turn_to_the_second_floor(driver, files_);
    the_floor_panel_shows(driver, 2);
    down_the_stairs_of_floor(driver, files_, 2);
    driver.then(
        "under the third floor's page the keeper stands east and no two units share a cell", 600,
        [this, shown_at = -1](play_driver& d) mutable {
          if (shown_at < 0) {
            if (count_lines(files_.log(), "dungeon: run true") < 3) return false;
            shown_at = d.step_frames();
          }
          if (d.step_frames() < shown_at + 60) return false;
          stop(d, "6v-keepers-page");
          tobiro::battle::system_t* system = tobiro::battle::running_system();
          std::set<std::pair<int, int>> cells;
          bool valet = false;
          for (const auto& [id, unit] : system->registry.units()) {
            // The bogey stands in for the heroine on her cell.
            if (!unit || (unit->type_word() & tobiro::battle::type_word_bogey)) continue;
            valet = valet || (unit->type_word() & tobiro::battle::type_word_valet);
            if (!cells.insert({unit->cell.x, unit->cell.y}).second)
              d.fail("two units share the cell " + std::to_string(unit->cell.x) + "," + std::to_string(unit->cell.y));
          }
          if (figure_pixels_over(d, kTheKeeper) < kKeeperFigurePixels)
            d.fail("the keeper is not drawn under the page that says it stands one step east");
          if (!valet) d.fail("no valet came down with the party");
          return true;
        });
    the_floors_page_read_to_its_first_turn(driver, files_, 3);
    the_floor_panel_shows(driver, 3);
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
