// Stops inside the demo's first battle floor, each play from the demo save:
// the pointer over the warden beside the party turns the party to it under
// the attack preview, a click strikes it (the damage number rising over it,
// its HP gauge lowered, the player's HP panel shown at the top left) and
// the pad's strike button fells it, each played to its end with the
// damage in the battle log; its youkon and kotodama pop up over the party.
// Another play steps onto the snare south of the
// party, which springs and hurts it, and uses the salve the party carries
// from the camp's menu over the battle, which heals it. A third bites the
// warden with Venom Fang from the camp's skills, whose catalogue effect
// sprays green venom over it. A fourth play takes the first floor's stairs
// down to the second, where the valet who joins there takes her turn after
// the player's. A fifth saves on the second floor, is killed, and a fresh
// start loads that save back into the same battle. One play lets the
// floor's mirrors strike Ren down until the battle is lost, the lose dialog
// tells of it, and the defeat leads to a saved game or the title; another steps
// with a single quick tap of an arrow key; one looks at the stairs drawn on
// their cell; one strikes with the strike key the warden the pointer marks
// after the party was turned away. One watches the first floor's caption
// come and go and the joining valet's panel on the second; one steps onto
// the rune hidden north of the party, of which Ren warns Aki; one has Ren
// bite the empty cell south of the party, which the log still tells of. The
// last takes the stairs and looks for the first floor's trap markers once
// it is left.
#include "app/playthrough/play_helpers.h"
#include "app/playthrough/unit_pointer.h"
#include "battle/hud/cockpit.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/system/unit_seam.h"
#include "dungeon/rogue_map.h"
#include "dungeon/stratum.h"
#include "effects/effect_observer.h"
#include "effects/vertex_mgr.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "shell/process.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using tobiro::effects::CBillboard;
using tobiro::effects::CVertexMgr;
using tobiro::effects::vertex_mgr_table;

namespace {

// The warden the script stands one cell west of the party.
constexpr std::int32_t kWarden = 1011;
// The warden's cell on the screen, the preview's cell outlines, and the
// battle log's lines along the bottom left.
constexpr int kWardenX = 497, kWardenY = 425;
constexpr int kWardenCellLeft = 440, kWardenCellTop = 380, kWardenCellRight = 560, kWardenCellBottom = 470;
constexpr uint32_t kPreviewOutline = 0xE0BF77;
constexpr int kLogLeft = 0, kLogTop = 600, kLogRight = 400, kLogBottom = 720;
// The player's HP panel at the top left, its bar in the full-health green.
constexpr int kPanelLeft = 0, kPanelTop = 0, kPanelRight = 300, kPanelBottom = 60;
constexpr uint32_t kHpBar = 0x36C100;
// The camp's command menu at the left, over the battle.
constexpr int kMenuLeft = 70, kMenuTop = 130, kMenuRight = 186, kMenuBottom = 316;
// Over the warden the damage number rises, white with a grey outline;
// under it stands its HP gauge with an enemy's red bar. The camera follows
// the strike, so both places are generous.
constexpr uint32_t kNumberOutline = 0x484846, kEnemyGaugeBar = 0xEB3C32;
// The party's strike swings for 0.8 s and holds 0.2 s; the turn it takes
// is over 0.3 s after it at the latest, a frame more for the click to come
// in and one for the next turn to open.
constexpr int kSwingFrames = 60, kTurnSlackFrames = 18 + 2;
constexpr int kAboveWardenLeft = 420, kAboveWardenTop = 280, kAboveWardenRight = 640, kAboveWardenBottom = 420;
constexpr int kBelowWardenLeft = 420, kBelowWardenTop = 340, kBelowWardenRight = 640, kBelowWardenBottom = 440;
// The warden's fall leaves youkon and a kotodama, which pop up over the
// party's cell: a gold star 48 pixels wide and a green drop 32 wide; the
// room shows neither colour.
constexpr uint32_t kYoukonStar = 0xFAD23C, kKotodamaDrop = 0x46C85A;
constexpr int kOverPartyLeft = 560, kOverPartyTop = 100, kOverPartyRight = 720, kOverPartyBottom = 300;
constexpr int kYoukonPixels = 300, kKotodamaPixels = 150;
// The camp's skill list beside its command menu. Around the warden, right
// of the menus and above the page's box, the fang's venom shows green: at
// its height some two thousand pixels; the party's green HP bar, the only
// green there otherwise, is 48 by 4. The spray lasts a second, each bubble
// 0.7 s more: two seconds after the fang's turn it is over.
constexpr int kNearWardenLeft = 440, kNearWardenTop = 200, kNearWardenRight = 720, kNearWardenBottom = 470;
constexpr int kVenomPixels = 1000, kHpBarPixels = 300, kSprayFrames = 120;
// The fighter's clothes as lit in the room, and the cell the party left
// on the second floor, where the valet follows it.
constexpr uint32_t kFigureClothes = 0x727695;
constexpr int kBesideLeft = 480, kBesideTop = 300, kBesideRight = 640, kBesideBottom = 460;
// The caption band at the top centre, where the floor's name shows in
// white on a dark blue bar as its battle opens; the walls behind it are
// pale or brown.
constexpr int kCaptionLeft = 500, kCaptionTop = 44, kCaptionRight = 780, kCaptionBottom = 78;
constexpr uint32_t kCaptionBar = 0x212B4D;
constexpr int kCaptionBarPixels = 2000, kCaptionLetterPixels = 100;
// The valets' panels stand at the left under the DP panel, each with an HP
// bar in the full-health green.
constexpr int kValetPanelsLeft = 0, kValetPanelsTop = 66, kValetPanelsRight = 300, kValetPanelsBottom = 140;

// A party member's name in the battle log: Ren's warning starts with hers.
constexpr uint32_t kPartyName = 0x80FFFF;
constexpr int kNamePixels = 30;

// The lose dialog's box in the middle of the screen.
constexpr int kLoseBoxLeft = 340, kLoseBoxTop = 260, kLoseBoxRight = 940, kLoseBoxBottom = 460;

// The lines of a page's text in the message window over the battle, and
// left of them, where the battle log's lines stand.
constexpr int kDefeatTextLeft = 240, kDefeatTextTop = 580, kDefeatTextRight = 900, kDefeatTextBottom = 650;
constexpr int kBesideThePageRight = 230;

// The stairs' cell, two east of the party's, inside its outline.
constexpr int kStairsCellLeft = 745, kStairsCellTop = 400, kStairsCellRight = 815, kStairsCellBottom = 450;

// Pixels of the rectangle whose blue outshines red: the stairs' ring on the
// pale floor.
int count_cyan(play_driver& d, int x0, int y0, int x1, int y1)
{
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t rgb = d.pixel(x, y);
      count += int(rgb & 0xFF) > int(rgb >> 16 & 0xFF) + 40;
    }
  return count;
}

// Pixels of the rectangle whose green outshines both red and blue.
int count_green(play_driver& d, int x0, int y0, int x1, int y1)
{
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t rgb = d.pixel(x, y);
      const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
      count += g > r + 50 && g > b + 50;
    }
  return count;
}

std::shared_ptr<tobiro::battle::unit_t> warden() { return floor_unit_of_record(kWarden); }

double warden_hp()
{
  const std::shared_ptr<tobiro::battle::unit_t> unit = warden();
  return unit ? unit->hp() : 0.0;
}

// The party's direction toward the warden.
int direction_to_the_warden() { return party_direction_to(kWarden); }

int player_direction() { return party_facing(); }

double player_hp()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr;
  return player ? player->hp() : 0.0;
}

// The valet on the floor, when one is.
std::shared_ptr<tobiro::battle::unit_t> valet()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (!system) return nullptr;
  for (const auto& [id, unit] : system->registry.units())
    if (unit && unit->is_valet()) return unit;
  return nullptr;
}

// The HP of every enemy on the floor, summed.
double enemies_hp()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  double hp = 0.0;
  if (system)
    for (const auto& [id, unit] : system->registry.units())
      if (unit && unit->type == tobiro::battle::unit_type_enemy) hp += unit->hp();
  return hp;
}

// A strike is played to its end once the next turn opens: the battle log
// shows a line it did not show before, and the warden has lost HP.
struct strike_watch {
  double hp_before = 0.0;
  // The most pixels of a damage number's outline seen over the warden.
  int number_seen = 0;
  // The most pixels of the youkon's star and of the kotodama's drop seen
  // over the party.
  int youkon_seen = 0, kotodama_seen = 0;
  std::vector<uint32_t> log_before;
  int turns_before = 0;

  // The battle log as it stands and the turns opened so far, for the next
  // act to be seen against.
  void note_the_turn(play_driver& d, const play_files& files)
  {
    log_before = d.region(kLogLeft, kLogTop, kLogRight, kLogBottom);
    turns_before = count_lines(files.log(), "battle: turn ");
  }
};

class BattleStops : public Playthrough {};

// Every unit on the floor, one line each: its record, cell, facing and HP,
// in an order that does not depend on the unit ids a restore hands out.
std::string units_on_the_floor()
{
  std::vector<std::string> lines;
  if (tobiro::battle::system_t* system = tobiro::battle::running_system())
    for (const auto& [id, unit] : system->registry.units())
      if (unit && unit->record)
        lines.push_back(std::to_string(unit->record->id) + " at " + std::to_string(unit->cell.x) + "," +
                        std::to_string(unit->cell.y) + " facing " + std::to_string(unit->dir) + " hp " +
                        std::to_string(unit->hp()) + "\n");
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// The units whose figures do not face as the units do, one line each.
std::string figures_facing_otherwise()
{
  std::string lines;
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  if (!parts || !parts->stage.impl) return "no stage\n";
  for (const auto& [id, unit] : system->registry.units()) {
    const std::shared_ptr<tobiro::Interface::actor_t> actor = unit ? parts->stage.impl->find_actor(id) : nullptr;
    if (!actor || !unit->record) continue;
    const float turns = actor->heading / (2.0f * 3.14159265f) * 8.0f;
    const int figure = int(std::lround(turns)) & 7;
    if (figure != unit->dir)
      lines += std::to_string(unit->record->id) + " faces " + std::to_string(unit->dir) + ", its figure " +
               std::to_string(figure) + "\n";
  }
  return lines;
}

// What the party has discovered of the floor: one mark a tile, '+' for a
// tile it has stood on, seen or had revealed, '.' for the rest.
std::string discovery_of_the_floor()
{
  std::string marks;
  if (tobiro::battle::system_t* system = tobiro::battle::running_system())
    if (const tobiro::stratum::implement_t* floor = system->floor())
      for (const ROGUE::RogueTip& tile : floor->map().tiles) marks += (tile.flags & ROGUE::flags_known) ? '+' : '.';
  return marks;
}

// The floor as the kill-and-load compares it: its units, then its discovery.
std::string the_floor_noted()
{
  const std::string discovery = discovery_of_the_floor();
  const std::size_t known = std::size_t(std::count(discovery.begin(), discovery.end(), '+'));
  return units_on_the_floor() + "discovered " + std::to_string(known) + " of " + std::to_string(discovery.size()) +
         " tiles:\n" + discovery + "\n";
}

// At the first turn, the pointer on the warden turns the party to it under
// the attack preview; the warden's HP and the battle log are noted.
void the_pointer_turns_the_party_to_the_warden(play_driver& driver, const play_files& files,
                                               const std::shared_ptr<strike_watch>& watch)
{
  driver.then(
      "the pointer on the warden turns the party to it under the preview", 120, [&files, watch](play_driver& d) {
        if (d.step_frames() == 0) {
          if (!files.logged("dungeon: sentry 1011 placed true")) d.fail("the warden was not placed");
          d.point_at(kWardenX, kWardenY);
        }
        if (player_direction() != direction_to_the_warden() || d.step_frames() < 12) return false;
        stop(d, "6j-attack-preview");
        if (count_like(d, kWardenCellLeft, kWardenCellTop, kWardenCellRight, kWardenCellBottom, kPreviewOutline, 24) <
            200)
          d.fail("the preview does not mark the warden's cell");
        watch->hp_before = warden_hp();
        watch->note_the_turn(d, files);
        return true;
      });
}

TEST_F(BattleStops, ThePointerAimsAndAClickAndThePadStrikeTheWarden)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    driver.plug_in_pad();
    from_the_demo_save_to_the_first_turn(driver, files_);
    the_pointer_turns_the_party_to_the_warden(driver, files_, watch);
    driver.then("a click strikes the warden: played to its end, the damage logged", 600,
                [this, watch, opened_at = -1](play_driver& d) mutable {
                  if (d.step_frames() == 0) d.click(kWardenX, kWardenY);
                  if (d.step_frames() > 0)
                    watch->number_seen =
                        std::max(watch->number_seen, count_like(d, kAboveWardenLeft, kAboveWardenTop, kAboveWardenRight,
                                                                kAboveWardenBottom, kNumberOutline, 12));
                  if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before) return false;
                  if (opened_at < 0) opened_at = d.step_frames();
                  if (d.step_frames() < 30) return false;
                  stop(d, "6k-strike-damage");
                  if (watch->number_seen < 300) d.fail("no damage number rose over the warden");
                  if (opened_at > kSwingFrames + kTurnSlackFrames)
                    d.fail("the strike's turn took " + std::to_string(opened_at) + " frames; its swing takes " +
                           std::to_string(kSwingFrames));
                  // The warden keeps 13 of its 90 HP: the red bar of the gauge under it
                  // fills a sliver of its frame (a full bar is 48 by 4 pixels).
                  const int bar = count_like(d, kBelowWardenLeft, kBelowWardenTop, kBelowWardenRight,
                                             kBelowWardenBottom, kEnemyGaugeBar, 40);
                  if (bar < 8 || bar > 96)
                    d.fail("the warden's gauge is not lowered to a sliver: " + std::to_string(bar) + " pixels");
                  const double hp = warden_hp();
                  if (!(hp < watch->hp_before)) d.fail("the warden lost no HP");
                  if (!(hp > 0.0)) d.fail("the warden fell to the first strike");
                  if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
                    d.fail("the battle log shows no damage line");
                  if (count_like(d, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kHpBar, 40) < 150)
                    d.fail("the player's HP panel is not shown");
                  watch->hp_before = hp;
                  watch->note_the_turn(d, files_);
                  return true;
                });
    driver.then("the pad's strike button strikes the warden again", 600, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) d.tap_button(SDL_CONTROLLER_BUTTON_X);
      watch->youkon_seen = std::max(watch->youkon_seen, count_like(d, kOverPartyLeft, kOverPartyTop, kOverPartyRight,
                                                                   kOverPartyBottom, kYoukonStar, 24));
      watch->kotodama_seen =
          std::max(watch->kotodama_seen,
                   count_like(d, kOverPartyLeft, kOverPartyTop, kOverPartyRight, kOverPartyBottom, kKotodamaDrop, 24));
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30) return false;
      stop(d, "6l-pad-strike");
      if (!files_.logged("dungeon: kill of kind 1011")) d.fail("the pad's strike did not fell the warden");
      if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
        d.fail("the battle log shows no new line");
      if (watch->youkon_seen < kYoukonPixels)
        d.fail("no youkon popped up over the party: " + std::to_string(watch->youkon_seen) + " pixels");
      if (watch->kotodama_seen < kKotodamaPixels)
        d.fail("no kotodama popped up over the party: " + std::to_string(watch->kotodama_seen) + " pixels");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The pointer marks the warden; something else turns the party away (here
// the play turns it south, as an attacker's blow turns it); the strike key
// still strikes the marked warden, the party turned back to it.
TEST_F(BattleStops, TheStrikeKeyStrikesTheUnitThePointerMarks)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    the_pointer_turns_the_party_to_the_warden(driver, files_, watch);
    driver.then("the party turned away, the strike key strikes the marked warden", 600, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) {
        tobiro::battle::system_t* system = tobiro::battle::running_system();
        if (const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr)
          player->dir = 4;
      }
      if (d.step_frames() == 2) d.tap_key(SDLK_SPACE);
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30) return false;
      if (!(warden_hp() < watch->hp_before)) d.fail("the strike key did not strike the warden the pointer marks");
      if (player_direction() != direction_to_the_warden()) d.fail("the party does not face the warden it struck");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

TEST_F(BattleStops, AStepSpringsTheSnareAndTheSalveFromTheCampsMenuHealsTheParty)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    // The page's window is gone from over the battle log by then.
    driver.then("the first turn is the player's", 30, [this, watch](play_driver& d) {
      if (d.step_frames() < 20) return false;
      watch->note_the_turn(d, files_);
      return true;
    });
    // The snare springs: its skill strikes the one who stepped on it.
    driver.then("a step south lands on the snare, which springs", 600, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) {
        watch->hp_before = player_hp();
        d.hold_key(SDLK_DOWN, 6);
      }
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30) return false;
      stop(d, "6m-snare");
      if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
        d.fail("the battle log does not name the snare");
      if (!(player_hp() < watch->hp_before)) d.fail("the snare did not hurt the party");
      watch->hp_before = player_hp();
      watch->note_the_turn(d, files_);
      return true;
    });
    // The camp's menu over the battle: Items, the salve the party carries
    // down, Use. The use is the player's turn.
    // Escape is pressed again while the turn is not yet the player's.
    driver.then_unseen("Escape opens the camp's menu over the battle", 600, [opened_at = -1](play_driver& d) mutable {
      if (!the_camps_menu_has_settled(d, opened_at)) return false;
      stop(d, "6n-battle-menu");
      if (count_like(d, kMenuLeft, kMenuTop, kMenuRight, kMenuBottom, kMenuBox, 40) < 2000)
        d.fail("the camp's command menu is not drawn");
      d.tap_key(SDLK_RETURN);
      return true;
    });
    // The camp moves on only as it is drawn; once it has closed, the use
    // plays without pictures until the next turn opens.
    driver.then("the salve is chosen from the items and used", 600, [](play_driver& d) {
      const int f = d.step_frames();
      if (f == 20) d.tap_key(SDLK_DOWN);
      if (f == 40 || f == 60) d.tap_key(SDLK_RETURN);
      return f > 60 && top_process_name() == "Battle";
    });
    driver.then_unseen("the use is played to its end", 600, [this, watch](play_driver& d) {
      return count_lines(files_.log(), "battle: turn ") > watch->turns_before && d.step_frames() >= 30;
    });
    driver.then("the party has recovered", 1, [watch](play_driver& d) {
      stop(d, "6o-salve-used");
      if (!(player_hp() > watch->hp_before)) d.fail("the salve did not heal the party");
      if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
        d.fail("the battle log shows no recovery");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// Aki's Venom Fang from the camp's skills over the battle: its hit sprays
// the catalogue's green poison bubbles over the warden, which the room
// shows nowhere else but in the party's HP bar; once the fang has played
// and the spray has run its course the green is gone.
TEST_F(BattleStops, VenomFangFromTheCampsSkillsSpraysItsVenomOverTheWarden)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  auto venom_seen = std::make_shared<int>(0);
  expect_played(start_game([this, watch, venom_seen](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    the_pointer_turns_the_party_to_the_warden(driver, files_, watch);
    // Venom Fang heads the skills list, in place of the bite it supersedes.
    the_first_of_the_camps_skills_is_used(driver, "Venom Fang is chosen from the camp's skills", "6p-venom-fang");
    // The venom is looked for on every fourth frame, the log at the end.
    driver.then_unseen(
        "the fang plays to its end, its venom over the warden", 900, [this, watch, venom_seen](play_driver& d) {
          camp_closes_drawn(d);
          if (d.look_every(4))
            *venom_seen = std::max(
                *venom_seen, count_green(d, kNearWardenLeft, kNearWardenTop, kNearWardenRight, kNearWardenBottom));
          if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30 || !d.look())
            return false;
          if (!(warden_hp() < watch->hp_before) && !files_.logged("dungeon: kill of kind 1011"))
            d.fail("the fang did not hurt the warden");
          if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
            d.fail("the battle log shows no damage line");
          return true;
        });
    driver.then_unseen("the venom is gone once its spray has run", 300, [venom_seen](play_driver& d) {
      if (d.step_frames() < kSprayFrames) {
        if (d.look_every(4))
          *venom_seen = std::max(*venom_seen,
                                 count_green(d, kNearWardenLeft, kNearWardenTop, kNearWardenRight, kNearWardenBottom));
        return false;
      }
      if (!d.look()) return false;
      const int green = count_green(d, kNearWardenLeft, kNearWardenTop, kNearWardenRight, kNearWardenBottom);
      stop(d, "6q-venom-gone");
      if (*venom_seen < kVenomPixels)
        d.fail("no venom showed over the warden: " + std::to_string(*venom_seen) + " green pixels at most");
      if (green > kHpBarPixels) d.fail("the venom stays over the warden: " + std::to_string(green) + " green pixels");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The lose dialog stands over the battle: its box and its words are drawn.
void expect_the_lose_dialog_drawn(play_driver& d)
{
  if (!a_question_is_up()) d.fail("the lose dialog closed by itself");
  if (tobiro::data::result_section_get().latest_result != 3) d.fail("the battle is not decided against the party");
  if (count_like(d, kLoseBoxLeft, kLoseBoxTop, kLoseBoxRight, kLoseBoxBottom, kMenuBox, 40) < 4000)
    d.fail("no dialog box is drawn over the battle");
  if (count_like(d, kLoseBoxLeft, kLoseBoxTop, kLoseBoxRight, kLoseBoxBottom, kWhite, 40) < 200)
    d.fail("the lose dialog shows no text");
}

// Ren, in charge, paces north and south among the first floor's mirrors,
// each turn by its number as soon as the battle waits for her, until they
// strike her down and the lose dialog comes up; what the log held before
// the step tells nothing.
void ren_paces_until_the_mirrors_strike_her_down(play_driver& driver, const play_files& files)
{
  driver.then_unseen("the mirrors strike Ren down, and the lose dialog comes", 6000,
                     [&files, from = std::string::npos, pressed_at = -100, lowest = 1e9](play_driver& d) mutable {
                       const std::string& log = files.log();
                       if (from == std::string::npos) from = log.size();
                       tobiro::battle::system_t* system = tobiro::battle::running_system();
                       if (system) lowest = std::min(lowest, player_hp());
                       if (a_question_is_up()) {
                         if (!(lowest < 1.0)) d.fail("Ren never fell below 1 HP");
                         d.draw_next();
                         return true;
                       }
                       for (const char* over : {"dungeon: the party has fallen", "dungeon: battle over"})
                         if (log.find(over, from) != std::string::npos) {
                           d.fail("the battle ended with no lose dialog");
                           return true;
                         }
                       if (system && system->is_waiting_for_player() && d.step_frames() > pressed_at + 20) {
                         pressed_at = d.step_frames();
                         const int turns = count_lines(log, "battle: turn ");
                         d.hold_key(turns % 2 ? SDLK_UP : SDLK_DOWN, 6);
                       }
                       return false;
                     });
}

// From the demo save Ren, given charge with Z, paces among the first
// floor's mirrors until they strike her down.
void the_mirrors_strike_ren_down(play_driver& driver, const play_files& files)
{
  from_the_demo_save_to_the_first_turn(driver, files);
  z_gives_ren_charge(driver, files);
  ren_paces_until_the_mirrors_strike_her_down(driver, files);
}

// Ren, given charge with Z, paces north and south among the first floor's
// mirrors, which close in and strike her down: her HP falls below 1 and
// the battle is lost, decided against the party. The battle's lose dialog
// names her over the battle, and once it is answered a page over the fallen
// party names her, and a question offers a saved game or the title: Return
// takes the first, whose load page closed with Escape leaves for the title,
// never for the camp or the ending; from the title the demo save loads
// back into the barn.
TEST_F(BattleStops, TheLeaderFallsAndTheDefeatLeadsToASaveOrTheTitle)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    the_mirrors_strike_ren_down(driver, files_);
    driver.then("the lose dialog over the battle names Ren", 120, [this](play_driver& d) {
      if (d.step_frames() < 30) return false;
      stop(d, "6z-lose-dialog");
      expect_the_lose_dialog_drawn(d);
      if (files_.logged("dungeon: the party has fallen"))
        d.fail("the defeat's page came before the dialog was answered");
      d.tap_key(SDLK_RETURN);
      return true;
    });
    driver.then_unseen("the answer closes the dialog and the demo tells of the defeat", 300, [this](play_driver& d) {
      if (a_question_is_up()) d.draw_next();
      return files_.logged("dungeon: the party has fallen");
    });
    driver.then("a page over the fallen party tells of the defeat", 120, [](play_driver& d) {
      if (d.step_frames() < 60) return false;
      stop(d, "6z-defeat-page");
      if (!tobiro::battle::running_system()) d.fail("the battle is gone before its defeat is told");
      if (count_like(d, kDefeatTextLeft, kDefeatTextTop, kDefeatTextRight, kDefeatTextBottom, kWhite, 40) < 300)
        d.fail("the defeat's page shows no text");
      // The log's white letters, not the cream of the wall behind them.
      if (const int log = count_like(d, kLogLeft, kLogTop, kBesideThePageRight, kLogBottom, kWhite, 8); log > 20)
        d.fail("the battle log's lines run beside the page's text: " + std::to_string(log) + " white pixels");
      return true;
    });
    // Return shows the rest of the page, then turns it.
    driver.then("the question offers a saved game or the title, and Return opens the load page", 300,
                [this, asked_at = -1](play_driver& d) mutable {
                  const int f = d.step_frames();
                  if (asked_at < 0) {
                    if (files_.logged("dungeon: a saved game or the title")) asked_at = f;
                    if (f % 20 == 0) d.tap_key(SDLK_RETURN);
                    return false;
                  }
                  if (f == asked_at + 30) {
                    stop(d, "6z-defeat-question");
                    d.tap_key(SDLK_RETURN);
                  }
                  if (!IsSaveLoadMenuOpen() || !files_.logged("dungeon: released")) return false;
                  if (!files_.logged("dungeon: battle over, result 3")) d.fail("the battle was not lost");
                  return true;
                });
    driver.then("the load page closed leaves for the title", 600, [this](play_driver& d) {
      if (d.step_frames() == 30) d.tap_key(SDLK_ESCAPE);
      if (top_process_name() != "Title") return false;
      for (const char* ending : {"camp: open kind 4", "trial: staff roll"})
        if (files_.logged(ending)) d.fail(std::string("the defeat led on to the ending: ") + ending);
      return true;
    });
    load_slot_1_from_the_title(driver);
    driver.then_unseen("the demo save loads back into the barn", 600, [this](play_driver&) {
      return count_lines(files_.log(), "camp: open kind 7: true") == 2 && top_process_name() == "Camp";
    });
  }));
  expect_no_error_line(files_.log());
}

// Ren falls, the lose dialog is answered and a save is made on the defeat's
// page, the game killed the moment the slot's file is complete; a fresh
// start loads that slot. A save writes the game as the battle last put it
// by, at the turn before the fall: the floor resumes with Ren standing and
// the battle undecided. She paces on until the mirrors strike her down
// again, the lose dialog names her over the battle once more, and its
// answer leads to the defeat's page again, never to the ending.
TEST_F(BattleStops, ABattleSavedOnTheDefeatsPageLoadsAndIsLostAgain)
{
  put_the_demo_save_in_slot_1();
  const std::filesystem::path slot_2 = files_.root / "save" / "save002.dat";
  const pid_t saving = start_game([this](play_driver& driver) {
    the_mirrors_strike_ren_down(driver, files_);
    driver.then_unseen("the lose dialog answered, the defeat's page comes", 600, [this](play_driver& d) {
      if (a_question_is_up()) {
        d.draw_next();
        if (d.step_frames() == 30) d.tap_key(SDLK_RETURN);
      }
      return files_.logged("dungeon: the party has fallen") && !a_question_is_up() && d.step_frames() >= 90;
    });
    slot_2_is_saved_over_the_battle(driver);
  });
  ASSERT_TRUE(killed_once(saving, [&] { return std::filesystem::exists(slot_2); }));

  expect_played(start_game([this](play_driver& driver) {
    load_slot_from_the_title(driver, 2);
    driver.then_unseen("the floor resumes before the fall, its page read", 1200, [this](play_driver& d) {
      if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      if (!files_.logged("dungeon: floor 1 resumed, run true") || !files_.logged("dungeon: the battle is the player's"))
        return false;
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (!system || !system->has_player_unit()) d.fail("Ren does not stand on the resumed floor");
      if (tobiro::data::result_section_get().latest_result != -1) d.fail("the resumed battle is decided already");
      return true;
    });
    ren_paces_until_the_mirrors_strike_her_down(driver, files_);
    driver.then("the lose dialog stands over the resumed battle", 120, [](play_driver& d) {
      if (d.step_frames() < 30) return false;
      stop(d, "6z-lose-dialog-resumed");
      expect_the_lose_dialog_drawn(d);
      d.tap_key(SDLK_RETURN);
      return true;
    });
    driver.then_unseen("the answer leads to the defeat's page again, not the ending", 600,
                       [this, from = std::string::npos](play_driver& d) mutable {
                         const std::string& log = files_.log();
                         if (from == std::string::npos) from = log.size();
                         if (a_question_is_up()) d.draw_next();
                         for (const char* ending : {"camp: open kind 4", "trial: staff roll"})
                           if (log.find(ending, from) != std::string::npos) {
                             d.fail(std::string("the defeat led on to the ending: ") + ending);
                             return true;
                           }
                         return log.find("dungeon: the party has fallen", from) != std::string::npos;
                       });
  }));
  expect_no_error_line(files_.log());
}

// Whether a line of the battle's log history, its colour tags taken out,
// holds the text.
bool log_history_holds(const std::u16string& text)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  auto* parts = system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
  if (!parts || !parts->stage.impl || !parts->stage.impl->cockpit) return false;
  for (const tobiro::Interface::log_entry_t& entry : parts->stage.impl->cockpit->sorted_log()) {
    std::u16string plain;
    bool in_tag = false;
    for (const char16_t c : entry.text.view()) {
      if (c == u'[') in_tag = true;
      if (!in_tag) plain += c;
      if (c == u']') in_tag = false;
    }
    if (plain.find(text) != std::u16string::npos) return true;
  }
  return false;
}

// Ren, given charge with Z, bites with the first of the camp's skills, the
// attack every unit of the demo strikes with, the cell south of the party,
// where nobody stands: the bite hits nothing, and the battle log still
// tells of her attack.
TEST_F(BattleStops, ABiteThatHitsNothingIsToldInTheLog)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    z_gives_ren_charge(driver, files_);
    the_first_of_the_camps_skills_is_used(driver, "the camp's skills open for Ren's bite", "6y-bite-skills");
    driver.then_unseen("the bite that hit nothing is in the log", 600, [this](play_driver& d) {
      camp_closes_drawn(d);
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (count_lines(files_.log(), "battle: turn ") < 2 || !system || !system->is_waiting_for_player()) return false;
      if (!log_history_holds(u"Ren attacks")) d.fail("the bite is not in the battle log");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The stairs two cells east of the party are drawn on their cell: their
// cyan ring stands out of the floor, and the empty cell south of them shows
// none of it. Sparks rise from random points of the stairs' aura, and for a
// few frames a fresh one may reach down over the top of the south cell, so
// the cells are looked at in frames a quarter of a second apart: the ring
// stands on its cell in every one, and the south cell is judged by the
// cleanest, as a ring drawn on the wrong cell would show in all of them.
// The aura comes with the first frame drawn and has filled out three
// quarters of a second later, its effects stepping a few times a second
// while the battle waits; the frames between the looks play undrawn.
constexpr int kStairsFirstLook = 45, kStairsLooks = 6, kStairsLookSpacing = 15;

TEST_F(BattleStops, TheStairsAreDrawnOnTheirCell)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    constexpr int kNone = std::numeric_limits<int>::max();
    auto look = [looks = 0, next_look = kStairsFirstLook, least_stairs = kNone,
                 least_empty = kNone](play_driver& d) mutable {
      if (d.step_frames() == 0) d.draw_next();
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() < next_look || !system || !system->is_waiting_for_player() || !d.look()) return false;
      if (looks == 0) stop(d, "6t-stairs");
      next_look = d.step_frames() + kStairsLookSpacing;
      least_stairs =
          std::min(least_stairs, count_cyan(d, kStairsCellLeft, kStairsCellTop, kStairsCellRight, kStairsCellBottom));
      least_empty = std::min(
          least_empty, count_cyan(d, kStairsCellLeft, kStairsCellTop + 70, kStairsCellRight, kStairsCellBottom + 70));
      if (++looks < kStairsLooks) return false;
      if (least_stairs < 80)
        d.fail("the stairs are not drawn: " + std::to_string(least_stairs) + " cyan pixels on their cell");
      if (least_empty > 20)
        d.fail("the empty cell south of the stairs shows at least " + std::to_string(least_empty) +
               " cyan pixels in each of " + std::to_string(kStairsLooks) + " frames");
      return true;
    };
    driver.then_unseen("the stairs' cell shows the stairs", 300 + kStairsLooks * kStairsLookSpacing, look);
  }));
  expect_no_error_line(files_.log());
}

// A quick tap of an arrow key, let go long before a held key would step,
// steps once: the party stands a cell further north and one turn opened.
TEST_F(BattleStops, AnArrowTapStepsOnce)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  auto cell_before = std::make_shared<tobiro::horizontal_t<int>>();
  expect_played(start_game([this, watch, cell_before](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the first turn waits for the player", 300, [this, watch, cell_before](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() < 20 || !system || !system->is_waiting_for_player()) return false;
      watch->turns_before = count_lines(files_.log(), "battle: turn ");
      const std::shared_ptr<tobiro::battle::unit_t> player = system->player_unit();
      if (player) *cell_before = player->cell;
      return true;
    });
    // Held for a single frame, as a quick tap reaches the game at its frame
    // rate; a held key waits four frames before it steps.
    driver.then_unseen("a tap north steps once", 400, [this, watch, cell_before](play_driver& d) {
      if (d.step_frames() == 0) d.hold_key(SDLK_UP, 1);
      if (d.step_frames() < 300) return false;
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      const std::shared_ptr<tobiro::battle::unit_t> player = system ? system->player_unit() : nullptr;
      const int turns = count_lines(files_.log(), "battle: turn ") - watch->turns_before;
      if (!player || player->cell.x != cell_before->x || player->cell.y != cell_before->y - 1)
        d.fail("the tap did not step the party one cell north");
      if (turns != 1) d.fail("the tap opened " + std::to_string(turns) + " turns, not one");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The first floor's stairs lead down to the second, where the valet joins;
// after the player's step she takes her turn: she moves after the party or
// strikes an enemy, and her figure stands on the floor.
TEST_F(BattleStops, OnTheSecondFloorTheValetTakesHerTurnAfterThePlayers)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    auto cell_before = std::make_shared<tobiro::horizontal_t<int>>();
    driver.then_unseen("the valet stands on the floor", 60, [this, watch, cell_before](play_driver& d) {
      if (!files_.logged("dungeon: valet 1001 joins true")) d.fail("no valet joined");
      const std::shared_ptr<tobiro::battle::unit_t> unit = valet();
      if (!unit) {
        d.fail("no valet stands on the floor");
        return true;
      }
      *cell_before = unit->cell;
      watch->hp_before = enemies_hp();
      watch->turns_before = count_lines(files_.log(), "battle: turn ");
      return true;
    });
    driver.then("after the player's step the valet takes her turn", 600, [this, watch, cell_before](play_driver& d) {
      if (d.step_frames() == 10) d.hold_key(SDLK_RIGHT, 6);
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 30) return false;
      stop(d, "6n-valet-turn");
      const std::shared_ptr<tobiro::battle::unit_t> unit = valet();
      if (!unit) {
        d.fail("the valet left the floor");
        return true;
      }
      if (unit->cell == *cell_before && !(enemies_hp() < watch->hp_before))
        d.fail("the valet neither moved nor struck");
      if (count_like(d, kBesideLeft, kBesideTop, kBesideRight, kBesideBottom, kFigureClothes, 16) < 150)
        d.fail("the valet's figure is not drawn where the party stood");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The first floor's name shows on the caption at the top as its battle
// opens and is gone a few seconds later; on the second floor the valet who
// joins with the party has her panel at the left, under the DP panel.
TEST_F(BattleStops, TheFloorsCaptionComesAndGoesAndTheJoiningValetHasHerPanel)
{
  put_the_demo_save_in_slot_1();
  auto caption_seen = std::make_shared<int>(0);
  expect_played(start_game([this, caption_seen](play_driver& driver) {
    from_the_demo_save_into_the_first_battle(driver, files_);
    // The caption is looked for on every third frame until it has shown.
    driver.then_unseen("the floor's caption shows as the battle opens", 1200, [this, caption_seen](play_driver& d) {
      if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      if (*caption_seen == 0 && d.look_every(3)) {
        const int bar = count_like(d, kCaptionLeft, kCaptionTop, kCaptionRight, kCaptionBottom, kCaptionBar, 16);
        const int letters = count_like(d, kCaptionLeft, kCaptionTop, kCaptionRight, kCaptionBottom, kWhite, 40);
        if (bar >= kCaptionBarPixels && letters >= kCaptionLetterPixels) {
          stop(d, "6u-floor-caption");
          *caption_seen = bar;
        }
      }
      return files_.logged("battle: turn 1 opens");
    });
    driver.then_unseen("the caption is gone after its time", 300, [caption_seen](play_driver& d) {
      if (d.step_frames() < 120 || !d.look()) return false;
      stop(d, "6v-floor-caption-gone");
      if (*caption_seen == 0) d.fail("no floor caption showed");
      const int bar = count_like(d, kCaptionLeft, kCaptionTop, kCaptionRight, kCaptionBottom, kCaptionBar, 16);
      if (bar > 100) d.fail("the floor caption stays: " + std::to_string(bar) + " pixels of its bar");
      return true;
    });
    from_the_first_turn_to_the_second_floor(driver, files_);
    driver.then("the valet's panel stands at the left", 60, [](play_driver& d) {
      if (d.step_frames() < 30) return false;
      stop(d, "6w-valet-panel");
      if (!valet()) d.fail("no valet stands on the floor");
      const int bar =
          count_like(d, kValetPanelsLeft, kValetPanelsTop, kValetPanelsRight, kValetPanelsBottom, kHpBar, 40);
      if (bar < 40) d.fail("the valet has no panel: " + std::to_string(bar) + " pixels of her HP bar");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// A save on the second floor after a step, the game killed the moment the
// slot's file is complete, a fresh start and a load of that slot: the
// second floor again, with every unit where it stood, facing the same way
// (its figure too), with the same HP, and the same tiles discovered.
TEST_F(BattleStops, ABattleSavedOnTheSecondFloorAndKilledResumesAfterALoad)
{
  put_the_demo_save_in_slot_1();
  const std::filesystem::path kept = files_.root / "units-at-the-save.txt";
  const std::filesystem::path slot_2 = files_.root / "save" / "save002.dat";
  const pid_t saving = start_game([this, kept](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    driver.then_unseen("a step east and the next turn opens", 600, [this](play_driver& d) {
      if (d.step_frames() == 10) d.hold_key(SDLK_RIGHT, 6);
      return count_lines(files_.log(), "battle: turn 2 opens") >= 2 && d.step_frames() >= 40;
    });
    driver.then_unseen("the units and the discovered tiles are noted", 1, [kept](play_driver& d) {
      if (discovery_of_the_floor().find('+') == std::string::npos) d.fail("no tile of the floor is discovered");
      std::FILE* out = std::fopen(kept.c_str(), "w");
      const std::string floor = the_floor_noted();
      std::fputs(floor.c_str(), out);
      std::fclose(out);
      return !units_on_the_floor().empty();
    });
    slot_2_is_saved_over_the_battle(driver);
  });
  ASSERT_TRUE(killed_once(saving, [&] { return std::filesystem::exists(slot_2); }));

  expect_played(start_game([this, kept](play_driver& driver) {
    load_slot_from_the_title(driver, 2);
    driver.then_unseen("the second floor resumes, its page read", 1200, [this](play_driver& d) {
      if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      return files_.logged("dungeon: floor 2 resumed, run true") &&
             files_.logged("dungeon: the battle is the player's");
    });
    driver.then("every unit stands as it stood at the save, the same tiles discovered", 1, [kept](play_driver& d) {
      stop(d, "6s-resumed");
      std::ifstream in(kept);
      const std::string noted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::string now = the_floor_noted();
      if (now != noted) d.fail("the floor differs from the one at the save:\n" + noted + "now:\n" + now);
      if (const std::string otherwise = figures_facing_otherwise(); !otherwise.empty())
        d.fail("figures face otherwise than their units:\n" + otherwise);
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// A red rune lies hidden one cell north of the party. Aki steps onto it
// knowingly and Ren, her partner, warns her: the rune does not spring, Ren
// jumps in behind Aki for a moment and her warning stands in the battle log.
TEST_F(BattleStops, RenWarnsAkiOfTheHiddenRune)
{
  put_the_demo_save_in_slot_1();
  auto watch = std::make_shared<strike_watch>();
  expect_played(start_game([this, watch](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the first turn waits for the player", 300, [this, watch](play_driver& d) {
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (d.step_frames() < 20 || !system || !system->is_waiting_for_player() || !d.look()) return false;
      if (!files_.logged("dungeon: rune placed true")) d.fail("the rune was not placed");
      watch->note_the_turn(d, files_);
      return true;
    });
    driver.then_unseen("a step north onto the rune: Ren's warning in the log", 300, [this, watch](play_driver& d) {
      if (d.step_frames() == 0) d.hold_key(SDLK_UP, 6);
      if (count_lines(files_.log(), "battle: turn ") <= watch->turns_before || d.step_frames() < 90 || !d.look())
        return false;
      const int name = count_like(d, kLogLeft, kLogTop, kLogRight, kLogBottom, kPartyName, 40);
      stop(d, "6x-partner-warning");
      if (name < kNamePixels) d.fail("Ren's warning is not in the battle log: " + std::to_string(name) + " pixels");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// Every billboard the effect managers hold, with its age.
std::map<const CBillboard*, double> billboards_held()
{
  std::map<const CBillboard*, double> held;
  for (const CVertexMgr* manager : vertex_mgr_table)
    if (manager)
      for (const CBillboard* b : manager->entries)
        if (b) held[b] = b->time;
  return held;
}

// The billboards the effects emit from the moment it is made. A billboard
// freed and a new one made at its address look alike by address alone, as an
// optimised build's heap reuses freed blocks at once.
class billboards_emitted : public tobiro::effects::effect_observer {
 public:
  billboards_emitted() : watching_(tobiro::effects::effect_observation(), *this) {}
  void billboard_emitted(const CBillboard& billboard, std::u16string_view) override { emitted.insert(&billboard); }
  void sound_played(std::u16string_view, int, double) override {}
  std::set<const CBillboard*> emitted;

 private:
  scoped_install<tobiro::effects::effect_observer> watching_;
};

// The first floor's ward, rune and haze markers keep emitting billboards
// that live on for a second or more. Once the floor is left, none of the
// billboards held before the release is held any longer: the released
// floor's figures go with it, and the next floor opens without them.
TEST_F(BattleStops, TheLeftFloorsMarkersGoWithIt)
{
  put_the_demo_save_in_slot_1();
  auto before = std::make_shared<std::map<const CBillboard*, double>>();
  auto since = std::make_shared<std::unique_ptr<billboards_emitted>>();
  expect_played(start_game([this, before, since](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    two_steps_east_to_the_stairs(driver, files_);
    driver.then("the stairs ask, and yes leaves the floor", 600, [this, before, since](play_driver& d) {
      if (!files_.logged("dungeon: released")) {
        press_yes_to_the_question(d);
        *before = billboards_held();
        if (!*since) *since = std::make_unique<billboards_emitted>();
        (*since)->emitted.clear();
        return false;
      }
      if (before->empty()) d.fail("the first floor showed no markers' billboards");
      int stale = 0;
      for (const auto& [billboard, age] : billboards_held()) {
        const auto held = before->find(billboard);
        stale += held != before->end() && age >= held->second && (*since)->emitted.count(billboard) == 0;
      }
      if (stale > 0) d.fail(std::to_string(stale) + " billboards of the left floor are still held");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
