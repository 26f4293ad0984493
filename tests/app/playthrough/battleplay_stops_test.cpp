// Stops of the demo's battles as a player meets them: the status panel of
// the camp's menus over the battle follows the heroine in charge, a kill on
// the first floor leaves no blank row in the battle log, and on the third
// floor the keeper stands drawn where its page says while the page shows,
// its fall ends in the victory's page, and between it and the wisp the
// strike takes the one the pointer marks.
#include "app/playthrough/play_helpers.h"
#include "app/playthrough/unit_pointer.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/dynamic_log.h"
#include "battle/hud/hp_drawers.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "camp/viewers/description_basics.h"
#include "camp/viewers/status_viewer.h"
#include "foundation/string_cast.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/value_tables.h"
#include "runtime/widget/font_text.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class BattleplayStops : public Playthrough {};

// The warden one cell west of the party on the first floor, the keeper one
// cell east on the third and the wisp one cell west.
constexpr std::int32_t kKeeper = 1101, kWisp = 3030;
constexpr int kWardenX = 497, kWardenY = 425;
constexpr int kBossX = 688, kBossY = 424;
// The keeper's figure above its cell, right of the party's, on the floor's
// dark ground; the floor in the middle of the screen.
constexpr uint32_t kFloorTile = 0x62523E;
constexpr int kBesideBossLeft = 665, kBesideBossTop = 260, kBesideBossRight = 715, kBesideBossBottom = 380;
constexpr int kKeeperPixels = 800;
constexpr int kFloorLeft = 300, kFloorTop = 150, kFloorRight = 900, kFloorBottom = 450;
constexpr int kFloorPixels = 140000;
// The lines of a page's text in the message window.
constexpr int kTextLeft = 230, kTextTop = 570, kTextRight = 900, kTextBottom = 640;
constexpr int kPageTextPixels = 300;

std::shared_ptr<tobiro::battle::unit_t> unit_of_record(tobiro::battle::system_t& system, std::int32_t record)
{
  for (const auto& [id, unit] : system.registry.units())
    if (unit && unit->record && unit->record->id == record) return unit;
  return nullptr;
}

tobiro::Interface::cockpit_t* cockpit()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  return parts && parts->stage.impl ? parts->stage.impl->cockpit.get() : nullptr;
}

std::string utf8(const std::u16string& text)
{
  const auto u = tobiro::wide_to_utf8_string_t(text.c_str(), text.length());
  return std::string(reinterpret_cast<const char*>(u.c_str()), u.length());
}

std::string battle_log()
{
  if (!cockpit()) return {};
  std::string lines;
  for (const tobiro::Interface::log_entry_t& entry : cockpit()->sorted_log())
    lines += utf8(std::u16string(entry.text.c_str(), entry.text.length())) + "\n";
  return lines;
}

// The status panel at the right of the camp's menus over the battle: the
// block of the heroine in charge on top (the first block when the one in
// charge has none), the other below it, each with its own name and stats.
// The panel's HP row is the HP stat, which the HUD shows after its slash,
// and its label says it is the maximum.
constexpr int kStatusLeft = 970, kStatusRight = 1216;
constexpr int kUpperBlockTop = 174, kUpperBlockBottom = 340;
constexpr int kBlockInkPixels = 400;

std::shared_ptr<tobiro::widget::font_text_t> label(const tobiro::camp::status_viewer_t::panel_t& panel, std::size_t at)
{
  if (panel.widgets.size() <= at) return nullptr;
  return std::static_pointer_cast<tobiro::widget::font_text_t>(panel.widgets[at]);
}

void the_status_panel_reads(play_driver& d, const char* heroine)
{
  tobiro::camp::system_t* camp = tobiro::camp::running_system();
  tobiro::Interface::cockpit_t* hud = cockpit();
  if (!camp || !camp->status_viewer || !hud || !hud->player_gauge) {
    d.fail(std::string("no status panel or HUD with ") + heroine + " in charge");
    return;
  }
  const auto& panels = camp->status_viewer->panels;
  const std::int32_t in_charge = tobiro::data::get_integer_value(0);
  const bool has_block = in_charge == panels[0].unit || in_charge == panels[1].unit;
  const auto& upper = !has_block || panels[0].unit == in_charge ? panels[0] : panels[1];
  const auto& lower = &upper == &panels[0] ? panels[1] : panels[0];
  const std::string with = std::string(" with ") + heroine + " in charge";
  // Without a compared item or an underlined row a block's labels are its
  // name, then each stat's name and value.
  for (const auto* panel : {&upper, &lower}) {
    const auto name = label(*panel, 0), hp_label = label(*panel, 1), hp = label(*panel, 2);
    if (!panel->compared.empty() || panel->remark_row != 4 || !name || !hp_label || !hp) {
      d.fail("the block of " + std::to_string(panel->unit) + " is not plain" + with);
      return;
    }
    const std::string own = utf8(tobiro::camp::name_text(panel->unit));
    if (utf8(name->text()).find(own) == std::string::npos)
      d.fail("the block of " + own + " is named " + utf8(name->text()) + with);
    if (utf8(hp_label->text()).find("Max") == std::string::npos)
      d.fail("the row of " + own + "'s maximum HP reads " + utf8(hp_label->text()) + with);
    const auto status = camp->io->unit_status(panel->unit, nullptr, false, 0);
    if (utf8(hp->text()) != std::to_string(status.stats[0]))
      d.fail("the block of " + own + " shows HP " + utf8(hp->text()) + ", its own is " +
             std::to_string(status.stats[0]) + with);
    if (panel->unit == in_charge && utf8(hp->text()) != std::to_string(hud->player_gauge->max_hp))
      d.fail("the panel shows " + own + "'s HP as " + utf8(hp->text()) + ", the HUD as " +
             std::to_string(hud->player_gauge->max_hp) + with);
  }
  if (!(label(upper, 0)->position().y < label(lower, 0)->position().y))
    d.fail("the blocks of " + std::to_string(upper.unit) + " and " + std::to_string(lower.unit) + " stand at " +
           std::to_string(label(upper, 0)->position().y) + " and " + std::to_string(label(lower, 0)->position().y) +
           with);
  const int ink = count_like(d, kStatusLeft, kUpperBlockTop, kStatusRight, kUpperBlockBottom, kWhite, 40);
  if (ink < kBlockInkPixels) d.fail("the upper block is empty (" + std::to_string(ink) + " pixels of ink)" + with);
}

TEST_F(BattleplayStops, TheStatusPanelFollowsTheHeroineInCharge)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    // Escape is pressed again while the turn is not yet the player's.
    driver.then("Escape opens the camp's menu over the battle, Aki in charge", 600,
                [opened_at = -1](play_driver& d) mutable {
                  if (!the_camps_menu_has_settled(d, opened_at)) return false;
                  stop(d, "bp6-status-aki");
                  the_status_panel_reads(d, "Aki");
                  return true;
                });
    // Z in the menu hands control on: Aki, Ren, Sora (who has no block),
    // Aki again.
    for (const char* heroine : {"Ren", "Sora", "Aki"})
      driver.then(std::string("Z hands control to ") + heroine, 120, [heroine](play_driver& d) {
        if (d.step_frames() == 1) d.tap_key(SDLK_z);
        if (d.step_frames() < 40) return false;
        stop(d, (std::string("bp6-status-") + heroine).c_str());
        the_status_panel_reads(d, heroine);
        return true;
      });
  }));
  expect_no_error_line(files_.log());
}

// A row of the on-screen log that shows nothing: its text, its colour
// escapes taken out, holds no visible character.
bool shows_nothing(const std::u16string& text)
{
  bool inside_escape = false;
  for (const char16_t c : text) {
    if (c == u'[')
      inside_escape = true;
    else if (c == u']')
      inside_escape = false;
    else if (!inside_escape && c != u' ')
      return false;
  }
  return true;
}

// The rows of the on-screen log that show nothing, counted.
int blank_rows()
{
  int blank = 0;
  if (tobiro::Interface::cockpit_t* c = cockpit())
    if (const auto log = c->current_log.lock())
      for (const auto& line : log->lines) blank += !line.text || shows_nothing(line.text->text());
  return blank;
}

// The lines of the log's history that show nothing, counted.
int blank_history_lines()
{
  int blank = 0;
  if (tobiro::Interface::cockpit_t* c = cockpit())
    for (const tobiro::Interface::log_entry_t& entry : c->sorted_log())
      blank += shows_nothing(std::u16string(entry.text.c_str(), entry.text.length()));
  return blank;
}

// Ren, given charge, strikes the warden the pointer marks beside the party
// until it falls, and the rows its fall writes (the damage, the fall, the
// youkon and word of power it leaves, the experience, the level and the DP)
// all read: no row of the battle log stays blank, on the screen or in the
// log's history.
TEST_F(BattleplayStops, AKillOnTheFirstFloorLeavesNoBlankRowInTheLog)
{
  put_the_demo_save_in_slot_1();
  auto blank_seen = std::make_shared<int>(0);
  expect_played(start_game([this, blank_seen](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    z_gives_ren_charge(driver, files_);
    driver.then("the strikes fell the warden", 1800, [this, blank_seen, struck_at = 0](play_driver& d) mutable {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() == 0) d.point_at(kWardenX, kWardenY);
      *blank_seen = std::max(*blank_seen, blank_rows());
      if (!files_.logged("dungeon: kill of kind 1011") && system && system->is_waiting_for_player() &&
          d.step_frames() > struck_at + 30) {
        struck_at = d.step_frames();
        d.tap_key(SDLK_SPACE);
      }
      return files_.logged("dungeon: kill of kind 1011") && system && system->is_waiting_for_player();
    });
    driver.then("the fall's rows all read", 240, [blank_seen](play_driver& d) {
      *blank_seen = std::max(*blank_seen, blank_rows());
      if (d.step_frames() == 60) stop(d, "bp8-kill-log");
      if (d.step_frames() < 180) return false;
      if (*blank_seen > 0) d.fail(std::to_string(*blank_seen) + " blank rows showed in the battle log");
      const std::string history = battle_log();
      if (blank_history_lines() > 0) d.fail("the log's history holds a blank line:\n" + history);
      if (history.find("Warden[] falls.") == std::string::npos) d.fail("the warden's fall is not logged:\n" + history);
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The third floor's page says the keeper bars the way one step east: while
// the page shows, the keeper already stands there, its figure drawn right of
// the party's. Struck down, it falls with a line in the battle log, and the
// victory's page tells of the win over the battle before the win decides it.
TEST_F(BattleplayStops, TheKeeperStandsWhereThePageSaysAndItsFallEndsInVictory)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    down_the_stairs_of_floor(driver, files_, 2);
    driver.then(
        "while the third floor's page shows, the keeper stands drawn one step east", 1200, [this](play_driver& d) {
          if (!files_.logged("dungeon: boss 1101 placed true") ||
              count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < kPageTextPixels)
            return false;
          stop(d, "bp3-keeper-under-the-page");
          if (count_lines(files_.log(), "dungeon: the battle is the player's") >= 3)
            d.fail("the page was already read");
          tobiro::battle::system_t* system = tobiro::battle::running_system();
          const auto keeper = system ? unit_of_record(*system, kKeeper) : nullptr;
          const auto party = system ? system->player_unit() : nullptr;
          if (!keeper || !party || keeper->cell.x != party->cell.x + 1 || keeper->cell.y != party->cell.y)
            d.fail("the keeper does not stand one step east of the party");
          const int figure =
              d.count_unlike(kBesideBossLeft, kBesideBossTop, kBesideBossRight, kBesideBossBottom, kFloorTile, 40);
          if (figure < kKeeperPixels)
            d.fail("the keeper is not drawn while the page shows: " + std::to_string(figure) + " pixels of it");
          return true;
        });
    driver.then_unseen("the page read, the first turn opens", 1200, [this](play_driver& d) {
      if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      return count_lines(files_.log(), "battle: turn 1 opens") >= 3;
    });
    driver.then_unseen("the strikes fell the keeper", 3600, [this, struck_at = 0](play_driver& d) mutable {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() == 0) d.point_at(kBossX, kBossY);
      if (!files_.logged("dungeon: kill of kind 1101") && system && system->is_waiting_for_player() &&
          d.step_frames() > struck_at + 30) {
        struck_at = d.step_frames();
        d.tap_key(SDLK_SPACE);
      }
      return files_.logged("dungeon: the boss is defeated, the win event");
    });
    driver.then("the keeper's fall is logged and the victory's page shows over the battle", 600,
                [this](play_driver& d) {
                  if (count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < kPageTextPixels ||
                      d.step_frames() < 30)
                    return false;
                  stop(d, "bp8-victory");
                  const std::string history = battle_log();
                  if (history.find("Keeper[] falls.") == std::string::npos)
                    d.fail("the keeper's fall is not logged:\n" + history);
                  if (count_like(d, kFloorLeft, kFloorTop, kFloorRight, kFloorBottom, kFloorTile, 16) < kFloorPixels)
                    d.fail("the battle is not drawn under the victory's page");
                  if (count_lines(files_.log(), "dungeon: battle over") >= 3)
                    d.fail("the win decided the battle before its page was read");
                  return true;
                });
    driver.then("the page read, the win decides the battle", 600, [this](play_driver& d) {
      if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      if (count_lines(files_.log(), "dungeon: battle over") < 3) return false;
      if (!files_.logged("dungeon: battle over, result 1, value 1101")) d.fail("the win did not decide the battle");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The HP of the party's leader, the heroine in charge.
double leader_hp()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr;
  return player ? player->hp() : 0.0;
}

// The damage the log's history tells of Ren, summed over its "Ren takes N
// damage." lines (their colour escapes taken out).
int damage_logged_to_ren()
{
  int sum = 0;
  for (const tobiro::Interface::log_entry_t& entry : cockpit()->sorted_log()) {
    std::string line;
    bool inside_escape = false;
    for (const char c : utf8(std::u16string(entry.text.c_str(), entry.text.length()))) {
      if (c == '[')
        inside_escape = true;
      else if (c == ']')
        inside_escape = false;
      else if (!inside_escape)
        line += c;
    }
    const std::string head = "Ren takes ";
    if (line.rfind(head, 0) == 0 && line.find(" damage.") != std::string::npos)
      sum += std::stoi(line.substr(head.size()));
  }
  return sum;
}

// HP and log agree over a turn: the HP the leader had when it opened, less
// the damage the log told of her since, is what she has, or she has fallen
// when that is below 1.
void weigh(play_driver& d, double before, int told, double now)
{
  const double left = before - told;
  if (left >= 1.0 ? now != left : now >= 1.0)
    d.fail("the log tells of " + std::to_string(told) + " damage to Ren, her HP went from " + std::to_string(before) +
           " to " + std::to_string(now));
}

// Ren, given charge, paces among the first floor's mirrors until they strike
// her down: over each turn the damage the log tells of her is what her HP
// lost, and once it is more than she had she has fallen.
TEST_F(BattleplayStops, TheLogsDamageIsTheHpTheLeaderLoses)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    z_gives_ren_charge(driver, files_);
    driver.then_unseen(
        "each hit on Ren costs her the HP the log tells", 6000,
        [this, hits = 0, pressed_at = -100, hp = -1.0, told = 0, now = 0.0, told_now = 0](play_driver& d) mutable {
          tobiro::battle::system_t* system = tobiro::battle::running_system();
          if (system && cockpit()) {
            now = leader_hp();
            told_now = damage_logged_to_ren();
          }
          // Her fall brings the lose dialog up over the battle.
          const bool over = a_question_is_up() || files_.logged("dungeon: the party has fallen");
          const bool waits =
              system && cockpit() && system->is_waiting_for_player() && d.step_frames() > pressed_at + 20;
          if ((over || waits) && hp >= 0.0 && told_now > told) {
            ++hits;
            weigh(d, hp, told_now - told, now);
          }
          if (over) {
            if (hits < 1) d.fail("no hit on Ren was weighed against the log");
            return true;
          }
          if (!waits) return false;
          hp = now;
          told = told_now;
          pressed_at = d.step_frames();
          d.hold_key(count_lines(files_.log(), "battle: turn ") % 2 ? SDLK_UP : SDLK_DOWN, 6);
          return false;
        });
  }));
  expect_no_error_line(files_.log());
}

// The HP of the unit of a record on the floor, -1 when none stands there.
double hp_of_record(std::int32_t record)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const auto unit = system ? unit_of_record(*system, record) : nullptr;
  return unit ? unit->hp() : -1.0;
}

// On the third floor the party stands between the wisp (west) and the keeper
// (east). The pointer turns the party to the one it marks and the strike key
// takes that one, never the other: the keeper first, which a strike reaching
// all around would pass over for the wisp, then the wisp. The camera moves
// over the first strike: the pointer follows each one where it is drawn.
TEST_F(BattleplayStops, BetweenTheWispAndTheKeeperTheStrikeTakesTheOneThePointerMarks)
{
  struct aimed_strike {
    const char* name;
    std::int32_t aimed, other;
  };
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_third_floor(driver, files_);
    for (const aimed_strike strike :
         {aimed_strike{"the keeper", kKeeper, kWisp}, aimed_strike{"the wisp", kWisp, kKeeper}})
      driver.then(std::string("the pointer on ") + strike.name + " and the strike key strike it alone", 900,
                  [this, strike, pointed_at = -1, turns = -1, aimed_hp = 0.0, other_hp = 0.0](play_driver& d) mutable {
                    tobiro::battle::system_t* system = tobiro::battle::running_system();
                    const bool waits = d.step_frames() >= 20 && system && system->is_waiting_for_player();
                    if (pointed_at < 0) {
                      if (!waits) return false;
                      aimed_hp = hp_of_record(strike.aimed);
                      other_hp = hp_of_record(strike.other);
                      if (aimed_hp < 1.0 || other_hp < 1.0 || !point_at_unit_of_record(d, strike.aimed))
                        return d.fail("the wisp or the keeper is missing"), true;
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
                    stop(d, (std::string("bp9-struck-") + strike.name).c_str());
                    const double aimed_now = hp_of_record(strike.aimed), other_now = hp_of_record(strike.other);
                    if (!(aimed_now < aimed_hp))
                      d.fail(std::string(strike.name) + " the pointer marks kept its HP " + std::to_string(aimed_hp));
                    if (other_now != other_hp)
                      d.fail("the other enemy's HP went from " + std::to_string(other_hp) + " to " +
                             std::to_string(other_now) + " when the pointer marked " + strike.name);
                    return true;
                  });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
