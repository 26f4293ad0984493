// What the battle asks of its stage, as a player meets it on the demo's
// first floor. As the floor opens the party speaks (Sora's line) and the
// difficulty's senses mark the items lying on the floor. The warden, felled
// by two strikes, lets fall the salve it carried: its figure rises above its
// cell, the party's, and sinks onto it. The wheel opens the battle log's
// history and Escape closes it. The camp's Underfoot menu picks the salve
// up, and its figure leaves the cell. In a second play Z hands control on
// to Sora, who greets; her Hungry Blow takes her last TP and she says so;
// her Standstill stops time, and the battle saved then and loaded again
// shows the stop.
#include "app/playthrough/play_helpers.h"
#include "app/playthrough/unit_pointer.h"
#include "battle/hud/stable_log.h"
#include "battle/stage/actor_speech.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/player_unit.h"
#include "game_data/records/unit_records.h"
#include "runtime/three_d.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace stage_call_stops {
namespace {

namespace battle = tobiro::battle;
using tobiro::horizontal_t;

constexpr std::int32_t kSora = 30, kWarden = 1011;

battle::system_t* running() { return battle::running_system(); }

battle::stage_parts_t* stage_parts()
{
  battle::system_t* now = running();
  return now ? dynamic_cast<battle::stage_parts_t*>(now->parts.stage.get()) : nullptr;
}

std::shared_ptr<tobiro::Interface::actor_t> figure_of(std::int32_t id)
{
  battle::stage_parts_t* parts = stage_parts();
  return parts ? parts->stage.impl->find_actor(id) : nullptr;
}

// The items lying on the floor.
std::vector<std::shared_ptr<battle::lower_t>> lying_items()
{
  std::vector<std::shared_ptr<battle::lower_t>> items;
  if (battle::system_t* now = running())
    for (const auto& [cell, object] : now->registry.lowers())
      if (object && object->record && object->record->type >= 6 && object->record->type <= 11) items.push_back(object);
  return items;
}

std::shared_ptr<battle::lower_t> lying_item(std::int32_t id)
{
  for (const auto& item : lying_items())
    if (item->id == id) return item;
  return nullptr;
}

bool waiting_for_the_player(play_driver& d)
{
  battle::system_t* now = running();
  return d.step_frames() >= 20 && now && now->is_waiting_for_player();
}

bool the_history_is_open()
{
  if (battle::system_t* now = running())
    for (const auto& node : now->owned)
      if (std::dynamic_pointer_cast<tobiro::Interface::stable_log_t>(node)) return true;
  return false;
}

// The warden's salve as it falls: the item that was not lying before the
// warden fell, and how high its figure has been seen.
struct the_drop {
  std::set<std::int32_t> lying_before;
  std::int32_t item = 0;
  horizontal_t<int> cell{};
  float highest = 0.0f;
  bool landed = false;

  void watch()
  {
    for (const auto& lying : lying_items()) {
      if (lying_before.count(lying->id)) continue;
      item = lying->id;
      cell = lying->cell;
      const std::shared_ptr<tobiro::Interface::actor_t> figure = figure_of(item);
      if (!figure) continue;
      highest = std::max(highest, figure->position.y);
      if (highest > 1.0f && figure->position.y == 0.0f) landed = true;
    }
  }
};

// The pointer on the warden turns the party to it.
void the_pointer_marks_the_warden(play_driver& driver)
{
  driver.then("the pointer on the warden turns the party to it", 60, [](play_driver& d) {
    if (d.step_frames() == 0 && !point_at_unit_of_record(d, kWarden)) d.fail("the warden does not stand on the floor");
    return d.step_frames() >= 12;
  });
}

class StageCallStops : public Playthrough {};

TEST_F(StageCallStops, TheFirstFloorsPartyMarksDropHistoryAndPickUpPlayOnTheStage)
{
  put_the_demo_save_in_slot_1();
  auto drop = std::make_shared<the_drop>();
  expect_played(start_game([this, drop](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the party has spoken and the items lying on the floor are marked", 300, [drop](play_driver& d) {
      if (!waiting_for_the_player(d)) return false;
      if (!(tobiro::Interface::voice_ready_at(kSora) > 0.0)) d.fail("the party's speech spoke no line of Sora's");
      const auto items = lying_items();
      if (items.empty()) d.fail("no item lies on the first floor");
      for (const auto& item : items) {
        const auto figure = figure_of(item->id);
        if (!figure || !figure->marker.shown || figure->marker.cell != item->cell)
          d.fail("the item lying at " + std::to_string(item->cell.x) + "," + std::to_string(item->cell.y) +
                 " is not marked on its cell");
        drop->lying_before.insert(item->id);
      }
      return true;
    });
    the_pointer_marks_the_warden(driver);
    for (const char* strike : {"the first strike", "the second strike fells the warden"})
      driver.then_unseen(strike, 600, [this, drop, turns = -1](play_driver& d) mutable {
        if (turns < 0) {
          turns = count_lines(files_.log(), "battle: turn ");
          d.tap_key(SDLK_SPACE);
        }
        drop->watch();
        return count_lines(files_.log(), "battle: turn ") > turns && waiting_for_the_player(d);
      });
    driver.then_unseen(
        "the warden's salve has risen above its cell and sunk onto it", 300, [this, drop](play_driver& d) {
          drop->watch();
          if (!drop->landed && d.step_frames() < 299) return false;
          if (!files_.logged("dungeon: kill of kind 1011")) d.fail("the warden did not fall");
          if (!drop->item) d.fail("nothing fell from the warden");
          if (drop->highest < 1.5f)
            d.fail("the salve's figure never rose above its cell: at most " + std::to_string(drop->highest));
          if (!drop->landed) d.fail("the salve's figure did not sink onto its cell");
          return true;
        });

    // The wheel turns once the battle waits for the player: a turn while it
    // is busy is not taken.
    driver.then("the wheel opens the battle log's history", 300, [opened_at = -1](play_driver& d) mutable {
      if (opened_at < 0 && the_history_is_open()) opened_at = d.step_frames();
      if (opened_at < 0 && waiting_for_the_player(d) && d.step_frames() % 60 == 20) d.turn_wheel(1);
      if (opened_at < 0 || d.step_frames() < opened_at + 20) return false;
      stop(d, "sc1-log-history");
      if (d.count_unlike(440, 200, 840, 520, d.pixel(640, 700), 40) < 2000) d.fail("the history's lines are not drawn");
      return true;
    });
    driver.then("Escape closes the history, and the battle goes on", 120, [](play_driver& d) {
      if (d.step_frames() == 1) d.tap_key(SDLK_ESCAPE);
      if (d.step_frames() < 40) return false;
      if (the_history_is_open()) d.fail("the history stays open");
      if (top_process_name() == "Camp") d.fail("the Escape that closed the history opened the camp's menu");
      return true;
    });

    // Underfoot, the second command; its Pick up row stands under the use
    // and the three handling rows.
    driver.then_unseen("the camp's Underfoot menu picks the salve up", 900,
                       [drop, opened_at = -1](play_driver& d) mutable {
                         if (!the_camps_menu_has_settled(d, opened_at)) return false;
                         const int f = d.step_frames() - opened_at - 30;
                         if (f == 0 || f == 30 || f == 40 || f == 50 || f == 60) d.tap_key(SDLK_DOWN);
                         if (f == 15 || f == 75) d.tap_key(SDLK_RETURN);
                         if (f == 120) stop(d, "sc2-picked-up");
                         return f >= 120 && !lying_item(drop->item);
                       });
    driver.then_unseen("the camp's menu is left and the salve's figure has left its cell", 900, [drop](play_driver& d) {
      camp_closes_drawn(d);
      if (top_process_name() == "Camp") {
        if (d.step_frames() % 30 == 5) d.tap_key(SDLK_ESCAPE);
        return false;
      }
      if (!waiting_for_the_player(d)) return false;
      if (figure_of(drop->item)) d.fail("the salve's figure stays on its cell");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

bool sora_takes_charge(const play_files& files) { return files.logged("battle: heroine 30 takes charge"); }

TEST_F(StageCallStops, SoraGreetsWarnsOfHerLastTpAndABattleSavedInHerStandstillLoadsStopped)
{
  put_the_demo_save_in_slot_1();
  const std::filesystem::path slot_2 = files_.root / "save" / "save002.dat";
  auto spoken = std::make_shared<double>(0.0);
  const pid_t saving = start_game([this, spoken](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("Z twice hands control on to Sora, who greets", 600, [this, spoken](play_driver& d) {
      const int f = d.step_frames();
      if (f == 20) {
        *spoken = tobiro::Interface::voice_ready_at(kSora);
        d.tap_key(SDLK_z);
      }
      if (f > 20 && f % 20 == 0 && !sora_takes_charge(files_) && files_.logged("battle: heroine 20 takes charge") &&
          waiting_for_the_player(d))
        d.tap_key(SDLK_z);
      if (!sora_takes_charge(files_) || f < 60) return false;
      if (!(tobiro::Interface::voice_ready_at(kSora) > *spoken)) d.fail("Sora took charge without a greeting");
      *spoken = tobiro::Interface::voice_ready_at(kSora);
      return true;
    });
    the_pointer_marks_the_warden(driver);
    // Sora's skills list Venom Fang, Repair, Standstill and Hungry Blow;
    // Hungry Blow takes the last point of the party's TP.
    the_first_of_the_camps_skills_is_used(driver, "Sora's Hungry Blow is chosen from the camp's skills",
                                          "sc3-hungry-blow", 3);
    driver.then_unseen("Sora says her TP is spent", 600, [spoken](play_driver& d) {
      camp_closes_drawn(d);
      if (tobiro::Interface::voice_ready_at(kSora) > *spoken && battle::unit::party_tp() == 0) return true;
      if (d.step_frames() < 599) return false;
      d.fail("no warning spoken; the party's TP is " + std::to_string(battle::unit::party_tp()));
      return true;
    });
    the_first_of_the_camps_skills_is_used(driver, "Sora's Standstill is chosen from the camp's skills",
                                          "sc4-standstill", 2);
    driver.then_unseen("time stands still", 600, [](play_driver& d) {
      camp_closes_drawn(d);
      return waiting_for_the_player(d) && running()->conditions().stw && running()->conditions().stw_token;
    });
    slot_2_is_saved_over_the_battle(driver);
  });
  ASSERT_TRUE(killed_once(saving, [&] { return std::filesystem::exists(slot_2); }));

  expect_played(start_game([this](play_driver& driver) {
    load_slot_from_the_title(driver, 2);
    the_first_floor_resumes(driver, files_);
    driver.then("the field stands still, its colours inverted", 300, [](play_driver& d) {
      if (!waiting_for_the_player(d)) return false;
      stop(d, "sc5-standstill-resumed");
      battle::system_t* now = running();
      if (!now->conditions().stw) d.fail("the time stop did not resume");
      battle::stage_parts_t* parts = stage_parts();
      if (!now->conditions().stw_token || !parts || !parts->stage.impl->layer ||
          parts->stage.impl->layer->raw->invert.expired())
        d.fail("the resumed time stop does not show");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
}  // namespace stage_call_stops
