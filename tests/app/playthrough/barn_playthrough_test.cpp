// The barn played as a player plays it, from the demo save, which resumes
// in the camp's barn: Moss raised one level through the build-up, youriki
// rank 2 bought for it, and both views of the records opened. Each stop
// checks the game's data and what the player sees.
#include "app/playthrough/play_helpers.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "camp/valets/buildup_menu.h"
#include "camp/camp_system.h"
#include "camp/facilities/command_menu.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/valets/record_menu.h"
#include "camp/valets/youriki_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"

#include <functional>
#include <string>
#include <vector>

namespace {

namespace camp = tobiro::camp;
namespace data = tobiro::data;

constexpr std::int32_t kMoss = 1004, kMossRow = 2;
constexpr uint32_t kYellow = 0xFFFF00, kGrey = 0x808080, kCyan = 0x00FFFF;

// The barn's command menu, the lists beside it, the middle of the screen
// where the rank menu and the growth reports stand, and the money viewer.
constexpr int kCommandsLeft = 70, kCommandsTop = 133, kCommandsRight = 190, kCommandsBottom = 270;
constexpr int kListLeft = 280, kListTop = 133, kListRight = 760, kListBottom = 520;
constexpr int kMiddleLeft = 440, kMiddleTop = 240, kMiddleRight = 840, kMiddleBottom = 480;
constexpr int kMoneyLeft = 1040, kMoneyTop = 20, kMoneyRight = 1216, kMoneyBottom = 84;
// Frames for a menu to finish opening once it has the focus.
constexpr int kSettle = 12;

std::int32_t money() { return data::get_integer_value(3); }

int cursor_row()
{
  const camp::menu_node_t* menu = on_top<camp::menu_node_t>();
  return menu && menu->menu ? menu->menu->list().GetCursor().row : -1;
}

bool report_shown()
{
  const camp::system_t* system = camp::running_system();
  if (!system) return false;
  for (const auto& node : system->owned)
    if (dynamic_cast<const tobiro::Interface::msgbox_t*>(node.get())) return true;
  return false;
}

// Taps a key until the game has done what it asks: a cursor key every four
// frames, a key that opens or closes a menu every ten. A stop that looks at
// the picture waits for the menus to settle first.
void press_until(play_driver& driver, const char* name, SDL_Keycode key, std::function<bool()> done,
                 std::function<void(play_driver&)> look = nullptr)
{
  const int every = key == SDLK_DOWN ? 4 : 10;
  driver.then(name, 240, [name, key, every, done, look, settled = -1](play_driver& d) mutable {
    const int f = d.step_frames();
    if (settled < 0) {
      if (done()) {
        settled = look ? f + kSettle : f;
      } else if (f % every == 0 && key != SDLK_UNKNOWN) {
        d.tap_key(key);
      }
      return false;
    }
    if (f < settled) return false;
    stop(d, name);
    if (look) look(d);
    return true;
  });
}

void expect_colour(play_driver& d, int x0, int y0, int x1, int y1, uint32_t rgb, int at_least, const char* what)
{
  const int seen = count_like(d, x0, y0, x1, y1, rgb, 40);
  if (seen < at_least) d.fail(std::string(what) + ": " + std::to_string(seen) + " pixels");
}

// What a stop keeps of its picture for a later stop to compare with.
struct barn_seen {
  std::vector<uint32_t> money_shown, before_report;
};

// From the barn's command menu: Moss's build-up and youriki ranks, then
// the records.
void walk_the_barn(play_driver& driver, const play_files& files, barn_seen& seen)
{
  load_slot_1_from_the_title(driver);
  press_until(
      driver, "b1-barn", SDLK_UNKNOWN, [] { return on_top<camp::command_menu_t>() != nullptr; },
      [&seen](play_driver& d) {
        expect_colour(d, kCommandsLeft, kCommandsTop, kCommandsRight, kCommandsBottom, kYellow, 150,
                      "the barn's own rows");
        if (money() != 20000 || data::valet_youriki(kMoss) != 250 || data::valet_best_level(kMoss) != 2)
          d.fail("the barn is not stocked");
        seen.money_shown = d.region(kMoneyLeft, kMoneyTop, kMoneyRight, kMoneyBottom);
      });

  // Build-up: Moss is the demo save's third valet; the level menu's cursor
  // starts on one level.
  press_until(
      driver, "b2-buildup-list", SDLK_RETURN, [] { return on_top<camp::itemlike_menu_t>() != nullptr; },
      [](play_driver& d) {
        expect_colour(d, kListLeft, kListTop, kListRight, kListBottom, kCyan, 100, "the list's title");
        expect_colour(d, kListLeft, kListTop, kListRight, kListBottom, kWhite, 300, "the valets");
      });
  press_until(driver, "b3-moss", SDLK_DOWN, [] { return cursor_row() == kMossRow; });
  press_until(
      driver, "b4-level-menu", SDLK_RETURN, [] { return on_top<camp::buildup_menu_t>() != nullptr; },
      [&seen](play_driver& d) { seen.before_report = d.region(kMiddleLeft, kMiddleTop, kMiddleRight, kMiddleBottom); });
  press_until(driver, "b5-built", SDLK_RETURN, report_shown, [&seen](play_driver& d) {
    if (data::valet_best_level(kMoss) != 3) d.fail("Moss is not one level higher");
    if (money() != 20000 - 150) d.fail("the level did not cost 150: " + std::to_string(money()));
    if (d.count_unlike(kMiddleLeft, kMiddleTop, kMiddleRight, kMiddleBottom, seen.before_report, 40) < 2000)
      d.fail("the growth report is not drawn");
    if (d.count_unlike(kMoneyLeft, kMoneyTop, kMoneyRight, kMoneyBottom, seen.money_shown, 40) < 50)
      d.fail("the money shown did not change");
  });
  press_until(driver, "b6-report-read", SDLK_ESCAPE, [] { return !report_shown(); });
  press_until(driver, "b7-list-left", SDLK_ESCAPE, [] { return on_top<camp::command_menu_t>() != nullptr; });

  // Youriki: Moss holds 250, enough for rank 2 but not for rank 3; the
  // cursor starts on the highest rank within reach.
  press_until(driver, "c1-youriki-row", SDLK_DOWN, [] { return cursor_row() == 2; });
  press_until(driver, "c2-youriki-list", SDLK_RETURN, [] { return on_top<camp::itemlike_menu_t>() != nullptr; });
  press_until(driver, "c3-moss", SDLK_DOWN, [] { return cursor_row() == kMossRow; });
  press_until(
      driver, "c4-rank-menu", SDLK_RETURN, [] { return on_top<camp::youriki_menu_t>() != nullptr; },
      [&seen](play_driver& d) {
        expect_colour(d, kMiddleLeft, kMiddleTop, kMiddleRight, kMiddleBottom, kGrey, 150, "the ranks out of reach");
        seen.before_report = d.region(kMiddleLeft, kMiddleTop, kMiddleRight, kMiddleBottom);
      });
  press_until(driver, "c5-bought", SDLK_RETURN, report_shown, [&seen](play_driver& d) {
    if (data::valet_youriki_rank(kMoss) != 2) d.fail("Moss did not reach rank 2");
    if (money() != 20000 - 150 - 1500) d.fail("ranks 1 and 2 did not cost 1500: " + std::to_string(money()));
    if (data::valet_youriki(kMoss) != 250) d.fail("the youriki a rank needs was spent");
    if (d.count_unlike(kMiddleLeft, kMiddleTop, kMiddleRight, kMiddleBottom, seen.before_report, 40) < 2000)
      d.fail("the growth report is not drawn");
  });
  press_until(driver, "c6-report-read", SDLK_ESCAPE, [] { return !report_shown(); });
  press_until(driver, "c7-list-left", SDLK_ESCAPE, [] { return on_top<camp::command_menu_t>() != nullptr; });

  // Records: the valets met are white or, in the party, yellow; the rest grey.
  press_until(driver, "d1-records-row", SDLK_DOWN, [] { return cursor_row() == 3; });
  press_until(driver, "d2-record-menu", SDLK_RETURN, [] { return on_top<camp::record_menu_t>() != nullptr; });
  press_until(
      driver, "d3-by-kind", SDLK_RETURN, [] { return on_top<camp::itemlike_menu_t>() != nullptr; },
      [](play_driver& d) {
        expect_colour(d, kListLeft, kListTop, kListRight, kListBottom, kWhite, 300, "the valets met");
        expect_colour(d, kListLeft, kListTop, kListRight, kListBottom, kGrey, 150, "the valets not met");
        if (count_like(d, kListLeft, kListTop, kListRight, kListBottom, kYellow, 40) > 0)
          d.fail("a valet of this view is yellow");
      });
  press_until(driver, "d4-views-again", SDLK_ESCAPE, [] { return on_top<camp::record_menu_t>() != nullptr; });
  press_until(driver, "d5-by-group-row", SDLK_DOWN, [] { return cursor_row() == 2; });
  press_until(
      driver, "d6-by-group", SDLK_RETURN, [] { return on_top<camp::itemlike_menu_t>() != nullptr; },
      [](play_driver& d) {
        expect_colour(d, kListLeft, kListTop, kListRight, kListBottom, kYellow, 300, "the party's valets");
        expect_colour(d, kListLeft, kListTop, kListRight, kListBottom, kGrey, 150, "the groups not met");
      });
  press_until(driver, "d7-barn-left", SDLK_ESCAPE, [&files] { return files.logged("camp: kind 7 Result"); });
}

}  // namespace

// The game runs in a process of its own: a process runs it only once.
TEST_F(Playthrough, TheBarnRaisesAValetsLevelAndRankAndShowsBothRecordViews)
{
  put_the_demo_save_in_slot_1();
  barn_seen seen;
  expect_played(start_game([this, &seen](play_driver& driver) { walk_the_barn(driver, files_, seen); }));
  expect_no_error_line(files_.log());
}
