// Stops of the battle log as a player reads it: its newest line stands
// whole above the screen's bottom edge, its history tells what a fall
// leaves after the strike that felled, and a thrown stone that misses says
// whom it missed.
#include "app/playthrough/play_helpers.h"
#include "battle/controller/gateway/gateway.h"
#include "battle/controller/main.h"
#include "battle/hud/cockpit.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/store/item_record.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class LooseStops : public Playthrough {};

// The warden one cell west of the party on the first floor.
constexpr int kWardenX = 497, kWardenY = 425;

tobiro::Interface::cockpit_t* cockpit()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  return parts && parts->stage.impl ? parts->stage.impl->cockpit.get() : nullptr;
}

// The log's history as the player pages through it, one line a row.
std::vector<std::u16string> history()
{
  std::vector<std::u16string> rows;
  if (tobiro::Interface::cockpit_t* c = cockpit())
    for (const tobiro::Interface::log_entry_t& entry : c->sorted_log()) rows.emplace_back(entry.text.view());
  return rows;
}

// The first row holding `part`, or -1.
int row_of(const std::vector<std::u16string>& rows, std::u16string_view part, bool last = false)
{
  int found = -1;
  for (int i = 0; i < int(rows.size()); ++i)
    if (rows[i].find(part) != std::u16string::npos) {
      found = i;
      if (!last) break;
    }
  return found;
}

std::string listed(const std::vector<std::u16string>& rows)
{
  std::string out;
  for (const std::u16string& row : rows) {
    for (const char16_t c : row) out += c < 0x80 ? char(c) : '?';
    out += '\n';
  }
  return out;
}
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

// Ren strikes the warden until it falls: in the log's history the fall
// comes after the damage of the strike that felled it, and the youkon and
// the word of power it leaves after both, as they came on the screen.
TEST_F(LooseStops, WhatAFallLeavesFollowsTheStrikeInTheLogsHistory)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the strikes fell the warden", 1800, [this, struck_at = 0](play_driver& d) mutable {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() == 0) d.point_at(kWardenX, kWardenY);
      const bool fallen = files_.logged("dungeon: kill of kind 1011");
      if (!fallen && system && system->is_waiting_for_player() && d.step_frames() > struck_at + 30) {
        struck_at = d.step_frames();
        d.tap_key(SDLK_SPACE);
      }
      return fallen && system && system->is_waiting_for_player();
    });
    driver.then_unseen("the history follows the fall", 120, [](play_driver& d) {
      if (d.step_frames() < 60) return false;
      const std::vector<std::u16string> rows = history();
      const int damage = row_of(rows, u"Warden[] takes", true), fall = row_of(rows, u"Warden[] falls.");
      const int youkon = row_of(rows, u"Gained 3 youkon."), word = row_of(rows, u"Found a word of power");
      if (damage < 0 || fall < 0 || youkon < 0 || word < 0)
        d.fail("the strike, the fall or what it leaves is not in the history:\n" + listed(rows));
      else if (fall < damage)
        d.fail("the warden falls before the strike that fells it in the history:\n" + listed(rows));
      else if (!(fall < youkon && fall < word))
        d.fail("what the fall leaves comes before the strike in the history:\n" + listed(rows));
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// Aki throws stones west at the warden beside her, one a turn, each laid
// at her feet and thrown with the underfoot menu's Throw: a throw
// that leaves the warden's HP as it was says in the log that it missed the
// warden, a throw that hurts it does not.
TEST_F(LooseStops, AThrowThatMissesTheWardenSaysSoInTheLog)
{
  constexpr std::int32_t stone = 0x05000012;
  constexpr std::int32_t warden_record = 1011;
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("stones thrown until one misses", 3600,
                       [throws = 0, thrown_at = 0, hp_before = 0.0, misses = 0](play_driver& d) mutable {
                         tobiro::battle::system_t* system = tobiro::battle::running_system();
                         if (!system || !system->is_waiting_for_player() || d.step_frames() < thrown_at + 60)
                           return false;
                         std::shared_ptr<tobiro::battle::unit_t> warden;
                         for (const auto& [id, unit] : system->registry.units())
                           if (unit && unit->record && unit->record->id == warden_record) warden = unit;
                         if (!warden) {
                           d.fail("the warden left the floor before a throw missed:\n" + listed(history()));
                           return true;
                         }
                         const std::vector<std::u16string> rows = history();
                         const int told = int(std::count_if(rows.begin(), rows.end(), [](const std::u16string& row) {
                           return row.find(u"The throw[] missed [ff8000]Warden[].") != std::u16string::npos;
                         }));
                         if (throws > 0) {
                           const bool missed = warden->hp() == hp_before;
                           misses += missed ? 1 : 0;
                           if (told != misses) {
                             d.fail("the log tells of " + std::to_string(told) + " misses after " +
                                    std::to_string(misses) + ":\n" + listed(rows));
                             return true;
                           }
                           if (misses > 0) return true;
                         }
                         if (throws == 8) {
                           d.fail("eight throws and not one missed the warden");
                           return true;
                         }
                         const std::shared_ptr<tobiro::battle::unit_t> aki = system->player_unit();
                         aki->dir = 6;
                         const tobiro::data::item_t item(tobiro::data::find_unitinf(stone), 2);
                         system->population.add_item(*item.record, aki->cell, 1, item);
                         auto controller =
                             std::dynamic_pointer_cast<tobiro::battle::main_t>(system->lifecycle.controller());
                         tobiro::battle::io_t io(system, controller.get());
                         bool sound = true;
                         hp_before = warden->hp();
                         if (io.handle_underfoot(item, sound, 0, 1) != tobiro::camp::io_t::handed_over) {
                           d.fail("the stone at Aki's feet cannot be thrown");
                           return true;
                         }
                         ++throws;
                         thrown_at = d.step_frames();
                         return false;
                       });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
