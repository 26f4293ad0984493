// What a defeat earns in the demo's battle, as a player reads it in the
// battle log: the warden beside the party, felled by two strikes, raises
// the party's DP and gives its worth, measured against the party's own
// level, as experience, enough to raise Aki a level. Down on the second
// floor the joining valet, once called by a deviltry, lives on the party's
// DP: each of the player's turns takes one, and when none is left she is
// set free, and the stairs still ask when the step onto them is the turn
// that takes her last DP. A warden raised above a level-1 party is worth
// more to it than to a level-5 one, and the fall of the third floor's boss
// has each of the party's valets answer the call, counted in the party's
// stock.
#include "app/playthrough/play_helpers.h"
#include "app/playthrough/unit_pointer.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/hp_drawers.h"
#include "battle/logic/dp_changes.h"
#include "battle/logic/actions/experience.h"
#include "battle/logic/rule_hooks.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/string_cast.h"
#include "game_data/levels.h"
#include "game_data/store/game_data_store.h"
#include "shell/settings.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

namespace battle = tobiro::battle;

// The warden one cell west of the party; the third floor's boss one cell
// east of the party and its wisp one cell west.
constexpr std::int32_t kWarden = 1011;
constexpr std::int32_t kBoss = 1101, kWisp = 3030;

battle::system_t* battle_running() { return battle::running_system(); }

std::shared_ptr<battle::unit_t> unit_of_record(std::int32_t record)
{
  if (battle::system_t* system = battle_running())
    for (const auto& [id, unit] : system->registry.units())
      if (unit && unit->record && unit->record->id == record) return unit;
  return nullptr;
}

std::shared_ptr<battle::unit_t> valet_standing()
{
  if (battle::system_t* system = battle_running())
    for (const auto& [id, unit] : system->registry.units())
      if (unit && unit->is_valet() && unit->hp() >= 1.0) return unit;
  return nullptr;
}

std::int32_t party_level()
{
  battle::system_t* system = battle_running();
  const auto* player = system ? dynamic_cast<const battle::unit::unit_t*>(system->player_unit().get()) : nullptr;
  return player ? player->level() : 0;
}

tobiro::Interface::cockpit_t* cockpit()
{
  battle::system_t* system = battle_running();
  auto* parts = system ? dynamic_cast<battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  return parts && parts->stage.impl ? parts->stage.impl->cockpit.get() : nullptr;
}

// The level the player's panel shows, 0 without one.
std::int32_t panel_level()
{
  tobiro::Interface::cockpit_t* shown = cockpit();
  return shown && shown->player_gauge ? shown->player_gauge->level : 0;
}

// The battle log's history as the player pages through it, one line each,
// the colour escapes kept.
std::string battle_log()
{
  if (!cockpit()) return {};
  std::string lines;
  for (const tobiro::Interface::log_entry_t& entry : cockpit()->sorted_log()) {
    const auto utf8 = tobiro::wide_to_utf8_string_t(entry.text.c_str(), entry.text.length());
    lines.append(reinterpret_cast<const char*>(utf8.c_str()), utf8.length()).push_back('\n');
  }
  return lines;
}

bool waiting_for_the_player(play_driver& d)
{
  battle::system_t* system = battle_running();
  return d.step_frames() >= 20 && system && system->is_waiting_for_player();
}

// The pointer on the unit of the record turns the party to it: the strike
// key strikes that unit.
void the_pointer_marks(play_driver& driver, const char* step, std::int32_t record)
{
  driver.then(step, 60, [record](play_driver& d) {
    if (d.step_frames() == 0 && !point_at_unit_of_record(d, record))
      d.fail("unit " + std::to_string(record) + " does not stand on the floor");
    return d.step_frames() >= 12;
  });
}

// What the play notes before the warden falls.
struct before_the_fall {
  std::int32_t level = 0;
  std::int32_t worth = 0;
  float dp = 0.0f;
};

class RewardStops : public Playthrough {};

TEST_F(RewardStops, TheWardensFallEarnsDpAndExperienceMeasuredAgainstThePartysLevel)
{
  put_the_demo_save_in_slot_1();
  auto noted = std::make_shared<before_the_fall>();
  expect_played(start_game([this, noted](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the warden's worth is measured against the party's level", 300, [noted](play_driver& d) {
      if (!waiting_for_the_player(d)) return false;
      const auto warden = std::dynamic_pointer_cast<battle::unit::unit_t>(unit_of_record(kWarden));
      noted->level = party_level();
      noted->dp = battle::unit::party_dp_raw();
      if (!warden) return d.fail("the warden does not stand on the floor"), true;
      noted->worth = battle::logic::defeat_experience(*warden);
      if (battle::logic::rule_hooks()->reference_level(false) != noted->level || noted->level < 2)
        d.fail("the worth is measured against level " +
               std::to_string(battle::logic::rule_hooks()->reference_level(false)) + ", the party stands at " +
               std::to_string(noted->level));
      return true;
    });
    // The strike key strikes the warden the pointer marks; the second
    // strike fells it.
    the_pointer_marks(driver, "the pointer on the warden turns the party to it", kWarden);
    for (const char* strike : {"the first strike", "the second strike fells the warden"})
      driver.then_unseen(strike, 600, [this, turns = -1](play_driver& d) mutable {
        if (turns < 0) {
          turns = count_lines(files_.log(), "battle: turn ");
          d.tap_key(SDLK_SPACE);
        }
        return count_lines(files_.log(), "battle: turn ") > turns && waiting_for_the_player(d);
      });
    // The level's rise plays only as it is drawn: the stop stays on the
    // screen for three seconds.
    driver.then("the battle log shows the experience, the level and the DP the fall earned", 181,
                [this, noted](play_driver& d) {
                  if (d.step_frames() > 0) return d.step_frames() >= 180;
                  stop(d, "7a-defeat-rewards");
                  const std::string log = battle_log();
                  if (!files_.logged("dungeon: kill of kind 1011")) d.fail("the warden did not fall");
                  const std::string gained = "[80ffff]Aki[] gained " + std::to_string(noted->worth) + " experience.";
                  if (log.find(gained) == std::string::npos)
                    d.fail("no line \"" + gained + "\" in the battle log:\n" + log);
                  if (log.find("[80ffff]Aki[] rose a level!") == std::string::npos)
                    d.fail("no level-up line in the battle log:\n" + log);
                  if (party_level() != noted->level + 1 || panel_level() != party_level())
                    d.fail("the party stands at level " + std::to_string(party_level()) + ", its panel shows " +
                           std::to_string(panel_level()) + "; it stood at " + std::to_string(noted->level));
                  if (!(battle::unit::party_dp_raw() > noted->dp))
                    d.fail("the DP went from " + std::to_string(noted->dp) + " to " +
                           std::to_string(battle::unit::party_dp_raw()));
                  return false;
                });
  }));
  expect_no_error_line(files_.log());
}

TEST_F(RewardStops, TheValetCalledByADeviltryLivesOnTheDpAndLeavesWhenItRunsOut)
{
  put_the_demo_save_in_slot_1();
  auto dp_before = std::make_shared<float>(0.0f);
  expect_played(start_game([this, dp_before](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    driver.then_unseen("the joining valet lives on the DP", 300, [dp_before](play_driver& d) {
      if (!waiting_for_the_player(d)) return false;
      if (!valet_standing()) d.fail("no valet stands on the second floor");
      if (!battle::logic::rule_hooks()->any_dp_consumer()) d.fail("the joining valet does not live on DP");
      *dp_before = battle::unit::party_dp_raw();
      return true;
    });
    // Each turn the party steps north or south, by the turn's number.
    driver.then("each turn takes one DP until none is left and the valet leaves", 3000,
                [this, dp_before, pressed_at = -100, turns = 0](play_driver& d) mutable {
                  if (!waiting_for_the_player(d)) return false;
                  const int opened = count_lines(files_.log(), "battle: turn ");
                  if (turns != 0 && opened > turns) {
                    const float dp = battle::unit::party_dp_raw();
                    const float expected = std::max(0.0f, *dp_before - 1.0f);
                    if (dp != expected)
                      d.fail("a turn took the DP from " + std::to_string(*dp_before) + " to " + std::to_string(dp));
                    if (cockpit() && cockpit()->dp_value != std::int32_t(dp))
                      d.fail("the DP panel shows " + std::to_string(cockpit()->dp_value) + " DP, the party has " +
                             std::to_string(dp));
                    *dp_before = dp;
                    turns = 0;
                    if (!valet_standing()) {
                      if (dp >= 1.0f) d.fail("the valet left with DP to spare");
                      const std::string log = battle_log();
                      if (log.find("[80ffff]Fen[] was set free.") == std::string::npos)
                        d.fail("the valet's leaving is not in the battle log:\n" + log);
                      return true;
                    }
                    if (dp < 1.0f) d.fail("the valet stays without DP");
                  }
                  if (turns == 0 && d.step_frames() > pressed_at + 20) {
                    pressed_at = d.step_frames();
                    turns = opened;
                    d.hold_key(opened % 2 ? SDLK_UP : SDLK_DOWN, 6);
                  }
                  return false;
                });
  }));
  expect_no_error_line(files_.log());
}

// The turn whose second step east reaches the second floor's stairs is the
// one whose end takes the valet's last DP: she is set free and the stairs
// still ask.
TEST_F(RewardStops, TheStairsStillAskInTheTurnTheDpLivingValetIsSetFree)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    driver.then_unseen("two DP are left for the two steps", 300, [](play_driver& d) {
      if (!waiting_for_the_player(d)) return false;
      if (!valet_standing()) d.fail("no valet stands on the second floor");
      battle::unit::set_party_dp(2.0f);
      return true;
    });
    two_steps_east_to_the_stairs(driver, files_);
    driver.then("the valet is set free and the stairs ask", 600, [](play_driver& d) {
      if (!cockpit() || d.step_frames() < 30) return false;
      if (valet_standing()) d.fail("the valet stays without DP");
      if (battle_log().find("[80ffff]Fen[] was set free.") == std::string::npos)
        d.fail("the valet's leaving is not in the battle log:\n" + battle_log());
      return true;
    });
    driver.then("yes leaves the floor", 600, [this](play_driver& d) {
      press_yes_to_the_question(d);
      return count_lines(files_.log(), "dungeon: released") == 2;
    });
  }));
  expect_no_error_line(files_.log());
}

// The demo's warden stands at level 2, within a level of any party, where
// its worth is its base plus one whatever the party's level. The play
// raises it to level 4: three levels above a party put back to level 1 it
// is worth more than its base plus one, and below Aki's level 5 it is not;
// back at level 5 the party earns the smaller worth when it falls.
// Its fall raises the DP by the battle's gain for a plain defeat, at the
// rate of the band the DP stands in, and the battle script's answer for it
// is found.
struct worths_t {
  std::int32_t at_level_5 = 0;
  std::int32_t at_level_1 = 0;
  float dp_after = 0.0f;
};

float dp_after_a_plain_defeat()
{
  const battle::logic::dp_rate_table_t& table = battle::logic::dp_rate_table();
  const float dp = std::max(battle::unit::party_dp_raw(), 0.0f);
  const auto band = table.rates.upper_bound(std::int32_t(dp));
  const float rate = band != table.rates.end() ? band->second
                     : table.rates.empty()     ? 0.0f
                                               : table.rates.rbegin()->second;
  return std::min(float(table.max_dp), dp + float(battle::logic::rule_hooks()->dp_gain(48)) * rate);
}

TEST_F(RewardStops, AWardenAboveALevelOnePartyIsWorthMoreToItThanToALevelFiveOne)
{
  put_the_demo_save_in_slot_1();
  auto worths = std::make_shared<worths_t>();
  expect_played(start_game([this, worths](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen(
        "the raised warden is worth more to a level-1 party than to a level-5 one", 300, [worths](play_driver& d) {
          if (!waiting_for_the_player(d)) return false;
          const auto warden = std::dynamic_pointer_cast<battle::unit::unit_t>(unit_of_record(kWarden));
          if (!warden) return d.fail("the warden does not stand on the floor"), true;
          if (party_level() != 5) d.fail("the demo's party stands at level " + std::to_string(party_level()));
          warden->set_level(4);
          worths->at_level_5 = battle::logic::defeat_experience(*warden);
          tobiro::info::level_result_t changed;
          tobiro::data::level_state& party = tobiro::data::pc_section_for_change();
          tobiro::data::apply_level_change(party, changed, 1, tobiro::data::level_cap(0), true);
          worths->at_level_1 = battle::logic::defeat_experience(*warden);
          tobiro::data::apply_level_change(party, changed, 5, tobiro::data::level_cap(0), false);
          worths->dp_after = dp_after_a_plain_defeat();
          if (!(worths->dp_after > battle::unit::party_dp_raw())) d.fail("the warden's fall would earn no DP");
          if (worths->at_level_1 <= worths->at_level_5)
            d.fail("the warden is worth " + std::to_string(worths->at_level_1) + " to a level-1 party and " +
                   std::to_string(worths->at_level_5) + " to a level-5 one");
          return true;
        });
    the_pointer_marks(driver, "the pointer on the warden turns the party to it", kWarden);
    driver.then_unseen("the strikes fell the warden", 1800, [this, struck_at = -100](play_driver& d) mutable {
      if (files_.logged("dungeon: kill of kind 1011")) return true;
      if (waiting_for_the_player(d) && d.step_frames() > struck_at + 30) {
        struck_at = d.step_frames();
        d.tap_key(SDLK_SPACE);
      }
      return false;
    });
    driver.then("the level-5 party earns the warden's worth to it", 600, [worths](play_driver& d) {
      if (!waiting_for_the_player(d)) return false;
      stop(d, "7c-worth-against-the-level");
      const std::string log = battle_log();
      const std::string gained = "[80ffff]Aki[] gained " + std::to_string(worths->at_level_5) + " experience.";
      if (log.find(gained) == std::string::npos) d.fail("no line \"" + gained + "\" in the battle log:\n" + log);
      if (battle::unit::party_dp_raw() != worths->dp_after)
        d.fail("the DP stands at " + std::to_string(battle::unit::party_dp_raw()) + ", not " +
               std::to_string(worths->dp_after));
      return true;
    });
    // The battle script answers the warden's fall with its second
    // kotodama, found where the party stands.
    driver.then("the battle script's answer for the fall is found", 300, [this](play_driver& d) {
      if (!files_.logged("dungeon: kotodama, BtlArg0 1010, BtlArg1 2") && d.step_frames() < 240) return false;
      if (battle_log().find("Warden's Vow") == std::string::npos)
        d.fail("the Warden's Vow is not found:\n" + battle_log());
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The party's valets as the game data keeps their counts.
std::map<std::int32_t, std::int32_t> valet_counts()
{
  const auto& counts = tobiro::data::int_map_section_get(tobiro::data::game_data_store().cvalet);
  return {counts.begin(), counts.end()};
}

// The third floor's boss, felled by the party's strikes, rolls for each of
// the party's valets that answers calls (all but the one living on DP) at
// the boss's rate on the battle's own stream: each answers as many times
// as the floor's boss amount, shown in the battle log and added to the
// party's count of the valet. The wisp beside the party, struck down and
// captured first, is one of them.
TEST_F(RewardStops, TheBossesFallHasEachOfThePartysValetsAnswerTheCall)
{
  put_the_demo_save_in_slot_1();
  auto before = std::make_shared<std::map<std::int32_t, std::int32_t>>();
  expect_played(start_game([this, before](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    // The developer's word for the next floor leaves the first floor and
    // then the second as their stairs would.
    for (const int floor_no : {2, 3}) {
      driver.then_unseen("the next-floor word leaves the floor", 600, [this, floor_no](play_driver& d) {
        settings::BtlDeveloperConsole = 1;
        if (d.step_frames() % 120 == 20) d.hold_key(SDLK_LCTRL, 20);
        if (d.step_frames() % 120 == 25) d.type_text("next");
        return count_lines(files_.log(), "dungeon: released") >= floor_no - 1;
      });
      driver.then_unseen("the next floor's page read, its first turn opens", 1200, [this, floor_no](play_driver& d) {
        if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
        return count_lines(files_.log(), "battle: turn 1 opens") >= floor_no && waiting_for_the_player(d);
      });
    }
    the_pointer_marks(driver, "the pointer on the wisp turns the party to it", kWisp);
    driver.then_unseen("a strike captures the wisp", 900, [this](play_driver& d) {
      if (d.step_frames() == 0) d.tap_key(SDLK_SPACE);
      return files_.logged("dungeon: capture, BtlArg0 2030") && waiting_for_the_player(d);
    });
    the_pointer_marks(driver, "the pointer on the boss turns the party to it", kBoss);
    driver.then_unseen("the valets are counted before the boss falls", 1, [before](play_driver&) {
      *before = valet_counts();
      return true;
    });
    // The battle log is read while the battle stands: the win releases it.
    auto log = std::make_shared<std::string>();
    driver.then("the strikes fell the boss, the valets answer the call, each counted", 3600,
                [this, before, log, struck_at = -100](play_driver& d) mutable {
                  if (cockpit()) *log = battle_log();
                  if (!files_.logged("dungeon: kill of kind 1101")) {
                    if (waiting_for_the_player(d) && d.step_frames() > struck_at + 30) {
                      struck_at = d.step_frames();
                      d.tap_key(SDLK_SPACE);
                    }
                    return false;
                  }
                  if (!files_.logged("dungeon: the boss is defeated, the win event")) return false;
                  stop(d, "7d-valets-answer");
                  const std::map<std::int32_t, std::int32_t> after = valet_counts();
                  for (const std::int32_t race : {1002, 1003, 1004, 2030}) {
                    const auto was = before->find(race);
                    const std::int32_t gained =
                        after.count(race) ? after.at(race) - (was == before->end() ? 0 : was->second) : 0;
                    if (gained != 3)
                      d.fail("valet " + std::to_string(race) + " answered " + std::to_string(gained) + " times, not 3");
                  }
                  if (count_lines(*log, "[] answers the call 3 times.") != 4)
                    d.fail("the battle log does not show the valets answering:\n" + *log);
                  return true;
                });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
