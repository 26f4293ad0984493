// Stops inside the demo's first battle floor, played from the demo save:
// the pointer over the warden beside the party turns the party to it under
// the attack preview, a click strikes it and the pad's strike button
// strikes again, each played to its end with the damage in the battle log,
// and a step onto the snare south of the party.
#include "app/playthrough/play_helpers.h"
#include "battle/logic/grid_queries.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/unit_records.h"
#include "shell/process.h"

#include <memory>
#include <string>

namespace {

int count_lines(const std::string& log, const std::string& text)
{
  int count = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

// The warden the script stands one cell west of the party.
constexpr std::int32_t kWarden = 1011;
// The warden's cell on the screen, the preview's cell outlines, and the
// battle log's lines along the bottom left.
constexpr int kWardenX = 497, kWardenY = 425;
constexpr int kWardenCellLeft = 440, kWardenCellTop = 380, kWardenCellRight = 560, kWardenCellBottom = 470;
constexpr uint32_t kPreviewOutline = 0xFFDE94;
constexpr int kLogLeft = 0, kLogTop = 600, kLogRight = 400, kLogBottom = 720;

std::shared_ptr<tobiro::battle::unit_t> warden()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (!system) return nullptr;
  for (const auto& [id, unit] : system->units)
    if (unit && unit->record && unit->record->id == kWarden) return unit;
  return nullptr;
}

double warden_hp()
{
  const std::shared_ptr<tobiro::battle::unit_t> unit = warden();
  return unit ? unit->hp() : 0.0;
}

// The party's direction toward the warden.
int direction_to_the_warden()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const std::shared_ptr<tobiro::battle::unit_t> unit = warden();
  const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr;
  if (!unit || !player) return -2;
  return tobiro::battle::logic::dir_from_vector(float(unit->cell.x - player->cell.x),
                                                float(unit->cell.y - player->cell.y));
}

int player_direction()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr;
  return player ? player->dir : -1;
}

// From the demo save through the barn, the shop and the effect-test scene
// to the first floor's first turn.
void the_way_to_the_first_turn(play_driver& driver, const play_files& files)
{
  load_slot_1_from_the_title(driver);
  driver.then_unseen("the barn opens", 600, [](play_driver& d) {
    return top_process_name() == "Camp" && d.step_frames() >= 59;
  });
  driver.then("the barn and the shop are left", 1200, [&files](play_driver& d) {
    if (d.step_frames() % 10 == 9) d.tap_key(SDLK_ESCAPE);
    return files.logged("efftest: walk");
  });
  driver.then_unseen("the effect-test scene is left", 600, [&files](play_driver& d) {
    if (d.step_frames() % 60 == 59) d.tap_key(SDLK_ESCAPE);
    return files.logged("efftest: left");
  });
  driver.then_unseen("the page read, the first turn opens", 1200, [&files](play_driver& d) {
    if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
    return files.logged("battle: turn 1 opens");
  });
}

// A strike is played to its end once the next turn opens: the battle log
// shows a line it did not show before, and the warden has lost HP.
struct strike_watch {
  double hp_before = 0.0;
  std::vector<uint32_t> log_before;
  int turns_before = 0;
};

class BattleStops : public Playthrough {};

TEST_F(BattleStops, ThePointerAimsAClickAndThePadStrikeTheWardenAndAStepFindsTheSnare)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    driver.plug_in_pad();
    the_way_to_the_first_turn(driver, files_);
    driver.then("the pointer on the warden turns the party to it under the preview", 120, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) {
        if (!files_.logged("dungeon: sentry 1011 placed true")) d.fail("the warden was not placed");
        d.point_at(kWardenX, kWardenY);
      }
      if (player_direction() != direction_to_the_warden() || d.step_frames() < 12) return false;
      stop(d, "6j-attack-preview");
      if (count_like(d, kWardenCellLeft, kWardenCellTop, kWardenCellRight, kWardenCellBottom, kPreviewOutline, 24) < 200)
        d.fail("the preview does not mark the warden's cell");
      watch->hp_before = warden_hp();
      watch->log_before = d.region(kLogLeft, kLogTop, kLogRight, kLogBottom);
      watch->turns_before = count_lines(files_.log(), "battle: turn ");
      return true;
    });
    driver.then("a click strikes the warden: played to its end, the damage logged", 600, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) d.click(kWardenX, kWardenY);
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30) return false;
      stop(d, "6k-strike-damage");
      const double hp = warden_hp();
      if (!(hp < watch->hp_before)) d.fail("the warden lost no HP");
      if (!(hp > 0.0)) d.fail("the warden fell to the first strike");
      if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
        d.fail("the battle log shows no damage line");
      watch->hp_before = hp;
      watch->log_before = d.region(kLogLeft, kLogTop, kLogRight, kLogBottom);
      watch->turns_before = count_lines(files_.log(), "battle: turn ");
      return true;
    });
    driver.then("the pad's strike button strikes the warden again", 600, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) d.tap_button(SDL_CONTROLLER_BUTTON_X);
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30) return false;
      stop(d, "6l-pad-strike");
      if (!(warden_hp() < watch->hp_before) && !files_.logged("dungeon: kill of kind 1011"))
        d.fail("the pad's strike did not hurt the warden");
      if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
        d.fail("the battle log shows no new line");
      watch->log_before = d.region(kLogLeft, kLogTop, kLogRight, kLogBottom);
      watch->turns_before = count_lines(files_.log(), "battle: turn ");
      return true;
    });
    driver.then("a step south lands on the snare", 600, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) d.hold_key(SDLK_DOWN, 6);
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30) return false;
      stop(d, "6m-snare");
      if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
        d.fail("the battle log does not name the snare");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
