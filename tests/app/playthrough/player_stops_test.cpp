// Stops of a battle's turn as a player meets it: on the first floor the
// attack preview outlines the cell the party faces and no other, and the
// strike takes the enemy there; a click on a far empty cell steps the party
// toward it. On the third, the keeper is named in the log and stands its
// first strike.
#include "app/playthrough/play_helpers.h"
#include "app/playthrough/unit_pointer.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/pop_any.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

class PlayerStops : public Playthrough {};

// The warden one cell west of the party on the first floor, the keeper one
// cell east on the third.
constexpr std::int32_t kWarden = 1011, kKeeper = 1101;
constexpr int kWardenX = 497, kWardenY = 425;
// The preview's cell outline as the room lights it. It stands 2.0 of the
// cell's 2.5 half-width from the centre; a box of 2.25 around a cell holds
// its outline and none of its neighbours'.
constexpr uint32_t kPreviewOutline = 0xE0BF77;
constexpr float kOutlineBoxHalf = 2.25f;
constexpr int kOutlinedPixels = 150, kStrayPixels = 30;

std::shared_ptr<tobiro::battle::unit_t> player()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  return system ? system->player_unit() : nullptr;
}

std::shared_ptr<tobiro::battle::unit_t> unit_of_record(std::int32_t record)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (system)
    for (const auto& [id, unit] : system->registry.units())
      if (unit && unit->record && unit->record->id == record) return unit;
  return nullptr;
}

std::shared_ptr<tobiro::battle::unit_t> warden() { return unit_of_record(kWarden); }

// The battle log's history, one line a row, its letters beyond ASCII as '?'.
std::string log_history()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  tobiro::Interface::cockpit_t* cockpit = parts && parts->stage.impl ? parts->stage.impl->cockpit.get() : nullptr;
  std::string rows;
  if (cockpit)
    for (const tobiro::Interface::log_entry_t& entry : cockpit->sorted_log()) {
      for (const char16_t c : entry.text.view()) rows += c < 0x80 ? char(c) : '?';
      rows += '\n';
    }
  return rows;
}

tobiro::horizontal_t<int> beside(tobiro::horizontal_t<int> cell, int dir)
{
  const tobiro::horizontal_t<int>& step = tobiro::dir_offset(dir);
  return {cell.x + step.x, cell.y + step.y};
}

// The pixels of the preview's outline in the screen's box around a cell.
int outline_pixels_of(play_driver& d, tobiro::horizontal_t<int> cell)
{
  const tobiro::world_point c = tobiro::point_to_world({float(cell.x), float(cell.y)});
  int left = 1280, top = 720, right = 0, bottom = 0;
  for (const float dx : {-kOutlineBoxHalf, kOutlineBoxHalf})
    for (const float dz : {-kOutlineBoxHalf, kOutlineBoxHalf}) {
      const D3DXVECTOR2 at = tobiro::Interface::project_to_virtual({c.x + dx, 0.2f, c.z + dz});
      left = std::min(left, int(std::floor(at.x)));
      right = std::max(right, int(std::ceil(at.x)));
      top = std::min(top, int(std::floor(at.y)));
      bottom = std::max(bottom, int(std::ceil(at.y)));
    }
  left = std::max(left, 0), top = std::max(top, 0), right = std::min(right, 1280), bottom = std::min(bottom, 720);
  if (left >= right || top >= bottom) return 0;
  return count_like(d, left, top, right, bottom, kPreviewOutline, 24);
}

// The pointer on the warden turns the party to it; the attack preview then
// outlines the warden's cell and none of the seven other cells around the
// party, and the strike key takes the warden.
TEST_F(PlayerStops, ThePreviewOutlinesTheFacedCellAloneAndTheStrikeTakesIt)
{
  put_the_demo_save_in_slot_1();
  auto turns = std::make_shared<int>(0);
  auto hp = std::make_shared<double>(0.0);
  expect_played(start_game([this, turns, hp](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then("the preview outlines the warden's cell alone", 300, [this, turns, hp](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() == 0) d.point_at(kWardenX, kWardenY);
      const auto party = player();
      const auto aimed = warden();
      if (!party || !aimed || d.step_frames() < 30 || !system->is_waiting_for_player()) return false;
      const tobiro::horizontal_t<int> faced = beside(party->cell, party->dir);
      if (faced != aimed->cell) return false;
      stop(d, "pl9-preview");
      for (int dir = 0; dir < 8; ++dir) {
        const tobiro::horizontal_t<int> cell = beside(party->cell, dir);
        const int outlined = outline_pixels_of(d, cell);
        if (cell == faced && outlined < kOutlinedPixels)
          d.fail("the preview does not outline the faced cell: " + std::to_string(outlined) + " pixels");
        if (cell != faced && outlined > kStrayPixels)
          d.fail("the preview outlines the cell in direction " + std::to_string(dir) +
                 ", which the party does not face: " + std::to_string(outlined) + " pixels");
      }
      *turns = count_lines(files_.log(), "battle: turn ");
      *hp = aimed->hp();
      return true;
    });
    driver.then_unseen("the strike key takes the warden", 600, [this, turns, hp](play_driver& d) {
      if (d.step_frames() == 0) d.tap_key(SDLK_SPACE);
      if (count_lines(files_.log(), "battle: turn ") <= *turns) return false;
      const auto aimed = warden();
      if (!(aimed ? aimed->hp() < *hp : files_.logged("dungeon: kill of kind 1011")))
        d.fail("the strike did not take the warden the preview outlined");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// A click on an empty cell three north of the party steps it one cell
// toward it, in one turn: the click neither passes the turn where the
// party stands nor strikes.
TEST_F(PlayerStops, AClickOnAFarEmptyCellStepsTowardIt)
{
  put_the_demo_save_in_slot_1();
  auto before = std::make_shared<tobiro::horizontal_t<int>>();
  auto turns = std::make_shared<int>(0);
  expect_played(start_game([this, before, turns](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then("a click three cells north", 300, [this, before, turns](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      const auto party = player();
      if (d.step_frames() < 20 || !party || !system->is_waiting_for_player()) return false;
      *before = party->cell;
      *turns = count_lines(files_.log(), "battle: turn ");
      const tobiro::world_point c = tobiro::point_to_world({float(party->cell.x), float(party->cell.y - 3)});
      const D3DXVECTOR2 at = tobiro::Interface::project_to_virtual({c.x, 0.0f, c.z});
      d.click(int(std::lround(at.x)), int(std::lround(at.y)));
      return true;
    });
    driver.then("the party stands a cell north, one turn on", 600, [this, before, turns](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      const int opened = count_lines(files_.log(), "battle: turn ") - *turns;
      if (d.step_frames() < 240 && !(opened > 0 && system && system->is_waiting_for_player())) return false;
      stop(d, "pl4-far-click");
      const auto party = player();
      if (!party || party->cell.x != before->x || party->cell.y != before->y - 1)
        d.fail("the click did not step the party one cell north" +
               (party ? ": it stands at " + std::to_string(party->cell.x) + "," + std::to_string(party->cell.y) +
                            " from " + std::to_string(before->x) + "," + std::to_string(before->y)
                      : std::string()));
      if (opened != 1) d.fail("the click opened " + std::to_string(opened) + " turns, not one");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The pointer on the keeper and the strike key: the log names the keeper
// that takes the damage, and the keeper still stands after the blow.
TEST_F(PlayerStops, TheKeeperIsNamedInTheLogAndStandsItsFirstStrike)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_third_floor(driver, files_);
    driver.then("the keeper struck once", 900, [this, pointed_at = -1, turns = -1](play_driver& d) mutable {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      const bool waits = d.step_frames() >= 20 && system && system->is_waiting_for_player();
      if (pointed_at < 0) {
        if (!waits) return false;
        if (!point_at_unit_of_record(d, kKeeper)) return d.fail("the keeper is not on the floor"), true;
        pointed_at = d.step_frames();
        return false;
      }
      if (turns < 0) {
        if (d.step_frames() < pointed_at + 5) return false;
        turns = count_lines(files_.log(), "battle: turn ");
        d.tap_key(SDLK_SPACE);
        return false;
      }
      if (count_lines(files_.log(), "battle: turn ") <= turns || !waits) return false;
      stop(d, "pl8-keeper-struck");
      const std::string history = log_history();
      if (history.find("Keeper[] takes ") == std::string::npos)
        d.fail("the log does not name the keeper that took the strike:\n" + history);
      const auto keeper = unit_of_record(kKeeper);
      if (!keeper || keeper->hp() < 1.0 || files_.logged("dungeon: kill of kind 1101"))
        d.fail("the keeper fell to its first strike");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
