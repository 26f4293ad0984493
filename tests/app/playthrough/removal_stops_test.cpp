// Stops where struck enemies leave the floor inside the party's strike, as
// a player sees it on the demo's second floor: the one north of the party
// calls one of its own and a smaller kind to its side, the one south turns
// into the smaller kind (its figure changes), and blows of the camp's
// Strike split the one south-west in two of the smaller kind; each time
// the battle waits for the player again. On the third floor the keeper's
// fall takes the rune that stands only while it lives off the floor and
// off the stage before the win event fires, once.
#include "app/playthrough/play_helpers.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/unit_records.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace battle = tobiro::battle;
using unit_list = std::vector<std::shared_ptr<battle::unit_t>>;

class RemovalStops : public Playthrough {};

// The three the script stands beside the party on the second floor, and
// the smaller kind their answers bring.
constexpr std::int32_t kCalling = 2013, kTurning = 1003, kMadeKind = 1004;

// The player's HP gauge under her figure: a bar 48 pixels wide in green,
// the only such green on the floor below the panels; its left end stays
// where it is as the bar shortens.
constexpr uint32_t kPlayerGauge = 0x46DC5A;
constexpr int kGaugeWidth = 48;

// Where the party stands on the screen: the camera follows the strikes, so
// it is found by its gauge; the middle of the screen when no gauge shows.
std::pair<int, int> party_on_screen(play_driver& d)
{
  int left = 1280, top = 720;
  for (int y = 120; y < 620; ++y)
    for (int x = 0; x < 1100; ++x)
      if (const uint32_t rgb = d.pixel(x, y); std::abs(int(rgb >> 16 & 0xFF) - int(kPlayerGauge >> 16)) <= 12 &&
                                              std::abs(int(rgb >> 8 & 0xFF) - int(kPlayerGauge >> 8 & 0xFF)) <= 12 &&
                                              std::abs(int(rgb & 0xFF) - int(kPlayerGauge & 0xFF)) <= 12) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
  if (left == 1280) return {592, 425};
  return {left + kGaugeWidth / 2, top - 4};
}

// A cell's figure on the screen, from its place beside the party's cell:
// rows nearer the bottom stand wider apart.
struct figure_box {
  int left, top, right, bottom;
};

figure_box figure_of_the_cell(play_driver& d, tobiro::horizontal_t<int> cell)
{
  battle::system_t* system = battle::running_system();
  const std::shared_ptr<battle::unit_t> player = system ? system->player_unit() : nullptr;
  const int dx = player ? cell.x - player->cell.x : 0, dy = player ? cell.y - player->cell.y : 0;
  const auto [party_x, party_y] = party_on_screen(d);
  const int x = party_x + dx * (96 + 4 * dy), y = party_y + dy * 70;
  return {x - 45, y - 110, x + 45, y + 10};
}

// What the floor looked like as the player struck, and where the party
// stood on the screen then; each stop notes the units that entered since.
struct kin_watch {
  std::vector<uint32_t> look_at_the_strike;
  std::pair<int, int> party_at_the_strike;
  std::set<std::int32_t> seen;
  // Each of the three by its record: its unit and its cell.
  std::map<std::int32_t, std::pair<std::int32_t, tobiro::horizontal_t<int>>> kin;
};

// Pixels of the cell's figure box that differ clearly from the same place
// beside the party as the player struck, the camera's moves taken out.
int changed_since_the_strike(play_driver& d, const kin_watch& watch, tobiro::horizontal_t<int> cell)
{
  const figure_box box = figure_of_the_cell(d, cell);
  const auto [party_x, party_y] = party_on_screen(d);
  const int shift_x = party_x - watch.party_at_the_strike.first, shift_y = party_y - watch.party_at_the_strike.second;
  int count = 0;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, 720); ++y)
    for (int x = std::max(box.left, 0); x < std::min(box.right, 1280); ++x) {
      const int then_x = x - shift_x, then_y = y - shift_y;
      if (then_x < 0 || then_x >= 1280 || then_y < 0 || then_y >= 720) continue;
      const uint32_t now = d.pixel(x, y);
      const uint32_t then = watch.look_at_the_strike[std::size_t(then_y) * 1280 + std::size_t(then_x)];
      for (int shift : {0, 8, 16})
        if (std::abs(int(now >> shift & 0xFF) - int(then >> shift & 0xFF)) > 40) {
          ++count;
          break;
        }
    }
  return count;
}

// A figure stands out of the first look in its box.
constexpr int kFigurePixels = 1500;

// The units that stand now and did not before, noted as seen.
unit_list newcomers(kin_watch& watch)
{
  unit_list found;
  if (battle::system_t* system = battle::running_system())
    for (const auto& [id, unit] : system->registry.units())
      if (unit && unit->record && watch.seen.insert(id).second) found.push_back(unit);
  return found;
}

// Whenever the battle waits for the player, the pointer marks the unit
// noted beside the party and the strike key strikes it, until it has left
// the floor; then, with the battle waiting for the player again, the units
// that entered meanwhile go to the check, with the stop's picture. Only the
// frames looked at are drawn: the one the pointer is aimed by, the one the
// strike is measured against and the stop's.
void strike_until_it_leaves(play_driver& driver, const std::shared_ptr<kin_watch>& watch, std::int32_t record,
                            const char* step, const char* stop_name,
                            std::function<void(play_driver&, const unit_list&)> check)
{
  driver.then_unseen(step, 1800,
                     [watch, record, stop_name, check, struck_at = -100, pointed_at = -1](play_driver& d) mutable {
                       battle::system_t* system = battle::running_system();
                       if (!system || !system->is_waiting_for_player() || d.step_frames() < struck_at + 40)
                         return false;
                       auto& [id, cell] = watch->kin[record];
                       const auto found = system->registry.units().find(id);
                       if (found == system->registry.units().end()) {
                         if (!d.look()) return false;
                         stop(d, stop_name);
                         check(d, newcomers(*watch));
                         return true;
                       }
                       // It may have come nearer since.
                       if (found->second) cell = found->second->cell;
                       if (pointed_at < 0) {
                         if (!d.look()) return false;
                         const figure_box box = figure_of_the_cell(d, cell);
                         pointed_at = d.step_frames();
                         d.point_at((box.left + box.right) / 2, box.bottom - 10);
                         return false;
                       }
                       if (d.step_frames() < pointed_at + 12 || !d.look()) return false;
                       watch->look_at_the_strike = d.region(0, 0, 1280, 720);
                       watch->party_at_the_strike = party_on_screen(d);
                       d.tap_key(SDLK_SPACE);
                       struck_at = d.step_frames();
                       pointed_at = -1;
                       return false;
                     });
}

TEST_F(RemovalStops, OnTheSecondFloorStruckEnemiesCallHelpAndTurnIntoAnother)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<kin_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    driver.then("the two stand beside the party", 300, [watch](play_driver& d) {
      battle::system_t* system = battle::running_system();
      if (d.step_frames() < 20 || !system || !system->is_waiting_for_player()) return false;
      stop(d, "7a-kin-beside-the-party");
      const std::shared_ptr<battle::unit_t> player = system->player_unit();
      for (const auto& [id, unit] : system->registry.units()) {
        watch->seen.insert(id);
        const bool near = player && unit && std::abs(unit->cell.x - player->cell.x) <= 1 &&
                          std::abs(unit->cell.y - player->cell.y) <= 1;
        if (near && unit->record) watch->kin[unit->record->id] = {id, unit->cell};
      }
      for (const std::int32_t record : {kCalling, kTurning})
        if (!watch->kin.contains(record)) d.fail(std::to_string(record) + " does not stand beside the party");
      return true;
    });
    strike_until_it_leaves(
        driver, watch, kCalling, "the one north calls help", "7b-called",
        [watch](play_driver& d, const unit_list& made) {
          std::multiset<std::int32_t> called;
          for (const auto& unit : made) {
            called.insert(unit->record->id);
            if (changed_since_the_strike(d, *watch, unit->cell) < kFigurePixels)
              d.fail("no figure stands where " + std::to_string(unit->record->id) + " entered");
          }
          if (called != std::multiset<std::int32_t>{kCalling, kMadeKind})
            d.fail("not one of its own and one of the smaller kind entered but " + std::to_string(called.size()));
        });
    strike_until_it_leaves(driver, watch, kTurning, "the one south turns into the smaller kind", "7c-turned",
                           [watch](play_driver& d, const unit_list& made) {
                             const tobiro::horizontal_t<int> cell = watch->kin[kTurning].second;
                             bool there = false;
                             for (const auto& unit : made)
                               there = there || (unit->record->id == kMadeKind && unit->cell == cell);
                             if (!there) d.fail("nothing of the smaller kind stands where the one south stood");
                             const int changed = changed_since_the_strike(d, *watch, cell);
                             if (changed < kFigurePixels)
                               d.fail("its figure did not change: " + std::to_string(changed) + " pixels");
                           });
  }));
  expect_no_error_line(files_.log());
}

// Whenever the battle waits for the player, the pointer turns the party to
// the unit noted beside it and the camp's Strike, a blow with the weapon in
// hand, strikes it: Escape opens the camp's menu over the battle, Skills,
// then Strike, the second of Aki's skills. Once it has left the floor the
// units that entered meanwhile go to the check, with the stop's picture.
void blow_until_it_leaves(play_driver& driver, const std::shared_ptr<kin_watch>& watch, std::int32_t record,
                          const char* step, const char* stop_name,
                          std::function<void(play_driver&, const unit_list&)> check)
{
  driver.then(step, 3600, [watch, record, stop_name, check, phase = 0, at = -100](play_driver& d) mutable {
    battle::system_t* system = battle::running_system();
    const int f = d.step_frames();
    if (phase == 0) {
      if (!system || !system->is_waiting_for_player() || top_process_name() != "Battle" || f < at + 40) return false;
      auto& [id, cell] = watch->kin[record];
      const auto found = system->registry.units().find(id);
      if (found == system->registry.units().end()) {
        stop(d, stop_name);
        check(d, newcomers(*watch));
        return true;
      }
      if (found->second) cell = found->second->cell;
      const figure_box box = figure_of_the_cell(d, cell);
      d.point_at((box.left + box.right) / 2, box.bottom - 10);
      at = f;
      phase = 1;
      return false;
    }
    if (phase == 1) {
      if (f == at + 12) {
        watch->look_at_the_strike = d.region(0, 0, 1280, 720);
        watch->party_at_the_strike = party_on_screen(d);
      }
      if (f >= at + 12 && top_process_name() == "Camp") {
        at = f;
        phase = 2;
      } else if (f >= at + 12 && (f - at) % 60 == 12) {
        d.tap_key(SDLK_ESCAPE);
      }
      return false;
    }
    if (f == at + 20 || f == at + 35 || f == at + 70) d.tap_key(SDLK_DOWN);
    if (f == at + 50 || f == at + 85) d.tap_key(SDLK_RETURN);
    if (f > at + 85 && top_process_name() == "Battle") {
      at = f;
      phase = 0;
    }
    return false;
  });
}

// South-west of the party on the second floor stands one that splits in
// two of the smaller kind once a blow leaves it below half its HP.
constexpr std::int32_t kSplitting = 1002;

TEST_F(RemovalStops, OnTheSecondFloorAWeaponsBlowSplitsTheOneSouthWestInTwo)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<kin_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    driver.then("it stands beside the party", 300, [watch](play_driver& d) {
      battle::system_t* system = battle::running_system();
      if (d.step_frames() < 20 || !system || !system->is_waiting_for_player()) return false;
      stop(d, "7d-splitting-one-beside-the-party");
      for (const auto& [id, unit] : system->registry.units()) {
        watch->seen.insert(id);
        if (unit && unit->record && unit->record->id == kSplitting) watch->kin[kSplitting] = {id, unit->cell};
      }
      if (!watch->kin.contains(kSplitting)) d.fail(std::to_string(kSplitting) + " is not on the floor");
      return true;
    });
    blow_until_it_leaves(
        driver, watch, kSplitting, "blows split it in two", "7e-split", [watch](play_driver& d, const unit_list& made) {
          const tobiro::horizontal_t<int> cell = watch->kin[kSplitting].second;
          std::multiset<std::int32_t> parts;
          bool in_its_place = false;
          for (const auto& unit : made) {
            parts.insert(unit->record->id);
            in_its_place = in_its_place || unit->cell == cell;
            if (changed_since_the_strike(d, *watch, unit->cell) < kFigurePixels)
              d.fail("no new figure stands where a part entered");
          }
          if (parts != std::multiset<std::int32_t>{kMadeKind, kMadeKind})
            d.fail("not two of the smaller kind entered but " + std::to_string(parts.size()) + " units");
          if (!in_its_place) d.fail("no part stands where the split one stood");
        });
  }));
  expect_no_error_line(files_.log());
}

// The keeper one cell east of the party on the third floor, where the
// pointer marks it, and the rune of the keeper's two cells west.
constexpr int kKeeperX = 688, kKeeperY = 424;
constexpr std::int32_t kKeepersRune = 16777474;

// The rune on the floor: its object id, 0 once it is gone.
std::int32_t the_keepers_rune(const battle::system_t& system)
{
  for (const auto& [id, object] : system.registry.lowers())
    if (object && object->record && object->record->id == kKeepersRune) return object->id;
  return 0;
}

TEST_F(RemovalStops, TheKeepersFallTakesItsRuneOffTheFloorBeforeTheWin)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    down_the_stairs_of_floor(driver, files_, 2);
    auto rune = std::make_shared<std::int32_t>(0);
    // Return reads the floor's page until the battle waits for the player.
    // Once it waits, a Return would take the party's turn and the camera
    // would leave the place the pointer's fixed point is taken from: the
    // step ends only on the frame after, which its look has drawn.
    driver.then_unseen("the keeper's floor opens with its rune", 1200, [this, rune](play_driver& d) {
      battle::system_t* system = battle::running_system();
      const bool waiting =
          count_lines(files_.log(), "battle: turn 1 opens") >= 3 && system && system->is_waiting_for_player();
      if (!waiting && d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      if (!waiting || !d.look()) return false;
      stop(d, "7e-keepers-rune");
      *rune = the_keepers_rune(*system);
      auto* parts = dynamic_cast<battle::stage_parts_t*>(system->parts.stage.get());
      if (*rune == 0 || !parts || !parts->stage.impl->find_actor(*rune))
        d.fail("the keeper's rune is not on the floor");
      d.point_at(kKeeperX, kKeeperY);
      return true;
    });
    // The strike key strikes the keeper whenever the battle waits for the
    // player, until the win event is in the log; the rune is looked for on
    // the floor and the stage on every frame the battle still runs. Only
    // the stop's frame is drawn.
    driver.then_unseen("the keeper falls, its rune goes, then the win event", 3600,
                       [this, rune, struck_at = 0, on_floor = true, on_stage = true](play_driver& d) mutable {
                         if (battle::system_t* system = battle::running_system()) {
                           on_floor = the_keepers_rune(*system) != 0;
                           auto* parts = dynamic_cast<battle::stage_parts_t*>(system->parts.stage.get());
                           on_stage = parts && parts->stage.impl->find_actor(*rune);
                         }
                         if (!files_.logged("dungeon: the boss is defeated, the win event")) {
                           battle::system_t* system = battle::running_system();
                           if (system && system->is_waiting_for_player() && d.step_frames() > struck_at + 30) {
                             struck_at = d.step_frames();
                             d.tap_key(SDLK_SPACE);
                           }
                           return false;
                         }
                         if (!d.look()) return false;
                         stop(d, "7f-keeper-fallen");
                         if (!files_.logged("dungeon: kill of kind 1101")) d.fail("the keeper was not killed");
                         if (count_lines(files_.log(), "dungeon: the boss is defeated, the win event") != 1)
                           d.fail("the win event did not fire once");
                         if (on_floor) d.fail("the rune was still on the floor at the win");
                         if (on_stage) d.fail("the rune was still on the stage at the win");
                         return true;
                       });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
