// The camp's facilities as a new game shows them, from the title through
// the opening pages: the base camp under the system menu, the shop's goods
// list, a refine the party's purse pays for and the exchange, each looked
// at as the player sees it.
#include "app/playthrough/play_helpers.h"
#include "camp/facilities/refine_menu.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The first two rows of a goods list: the name column and the owned and
// price columns, and the money viewer's amount.
constexpr int kNameLeft = 400, kNameRight = 590, kValuesLeft = 600, kValuesRight = 820;
constexpr int kFirstRowTop = 184, kSecondRowTop = 208, kRowHeight = 20;
constexpr int kAmountLeft = 1150, kAmountTop = 26, kAmountRight = 1205, kAmountBottom = 44;
// The base camp's command menu.
constexpr int kCommandsLeft = 70, kCommandsTop = 130, kCommandsRight = 186, kCommandsBottom = 316;

double mean_blue(play_driver& d, int x0, int y0, int x1, int y1)
{
  const std::vector<uint32_t> pixels = d.region(x0, y0, x1, y1);
  double sum = 0.0;
  for (const uint32_t p : pixels) sum += double(p & 0xFF);
  return pixels.empty() ? 0.0 : sum / double(pixels.size());
}

// The selection bar's blue over the first row, beyond the second's.
double bar_blue(play_driver& d, int x0, int x1)
{
  return mean_blue(d, x0, kFirstRowTop, x1, kFirstRowTop + kRowHeight) -
         mean_blue(d, x0, kSecondRowTop, x1, kSecondRowTop + kRowHeight);
}

// The demo's knife, which the camp's stock brings at +3.
constexpr std::int32_t kKnife = 0x02000001;

// The refinery's step menu stands and offers steps, not only the reason
// why none can be bought.
bool refine_steps_offered()
{
  const tobiro::camp::refine_menu_t* menu = on_top<tobiro::camp::refine_menu_t>();
  return menu && menu->offered && !menu->options.empty();
}

bool refined_knife_in_the_inventory()
{
  for (const tobiro::data::item_t& item : tobiro::data::item_section_get(tobiro::data::game_data_store().items).items)
    if (item.id == kKnife && item.individual() && item.level_or_rot.level == 4) return true;
  return false;
}

// From the title through the opening pages to the base camp, fast-forwarded.
void to_the_base_camp(play_driver& driver, const play_files& files)
{
  the_title_is_up(driver);
  driver.then_unseen("START is chosen", 300, [](play_driver& d) {
    if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
    return top_process_name() != "Title";
  });
  driver.then("the pages lead to the base camp", 6000, [&files](play_driver& d) {
    if (d.step_frames() == 0) d.fast_forward(true);
    if (!files.logged("party: ") && d.step_frames() % 4 == 1) d.hold_key(SDLK_RETURN, 1);
    if (!files.logged("camp: open kind 1: true") || top_process_name() != "Camp") return false;
    d.fast_forward(false);
    return true;
  });
}

// Escape leaves each facility until the one of `kind` has opened; Return
// then opens its first list, which `look` checks once it has settled.
void in_the_facility(play_driver& driver, const play_files& files, int kind, const char* name,
                     std::function<void(play_driver&)> opened, std::function<void(play_driver&)> look)
{
  const std::string line = "camp: open kind " + std::to_string(kind) + ": true";
  driver.then(name, 3000, [&files, line, name, opened, look, at = -1](play_driver& d) mutable {
    const int f = d.step_frames();
    if (at < 0) {
      if (files.logged(line.c_str()))
        at = f;
      else if (f % 10 == 9)
        d.tap_key(SDLK_ESCAPE);
      return false;
    }
    if (f == at + 60) {
      stop(d, (std::string(name) + "-commands").c_str());
      opened(d);
      d.tap_key(SDLK_RETURN);
    }
    if (f < at + 100) return false;
    stop(d, name);
    look(d);
    return true;
  });
}

// The base camp's command menu, and F6 over it: the system menu's page
// stands over a darkened, blurred copy of the camp, its menu no longer drawn
// sharp above that copy.
void the_system_menu_covers_the_camp(play_driver& driver)
{
  driver.then("9-system-menu-over-the-camp", 600, [opened_at = -1](play_driver& d) mutable {
    const int f = d.step_frames();
    if (f == 60) {
      if (count_like(d, kCommandsLeft, kCommandsTop, kCommandsRight, kCommandsBottom, kMenuBox, 40) < 2000)
        d.fail("the base camp's command menu is not drawn");
      d.tap_key(SDLK_F6);
    }
    if (opened_at < 0) {
      if (f > 60 && IsSystemMenuOpen()) opened_at = f;
      return false;
    }
    if (f < opened_at + 20) return false;
    stop(d, "9-system-menu-over-the-camp");
    // The darkened copy has no white: the menu's words drawn sharp have.
    const int sharp = count_like(d, kCommandsLeft, kCommandsTop, kCommandsRight, kCommandsBottom, kWhite, 40);
    if (sharp > 50) d.fail("the camp's menu is drawn over the system menu's background: " + std::to_string(sharp));
    d.tap_key(SDLK_ESCAPE);
    return true;
  });
  driver.then_unseen("the system menu is closed", 300,
                     [](play_driver& d) { return !IsSystemMenuOpen() && d.step_frames() > 10; });
}

}  // namespace

TEST_F(Playthrough, TheCampLiesUnderTheSystemMenuItsListsMarkTheWholeRowItsRefineIsAffordableAndTheExchangeCountsGold)
{
  expect_played(start_game([this](play_driver& driver) {
    to_the_base_camp(driver, files_);
    the_system_menu_covers_the_camp(driver);
    // The shop's goods: the selection bar lies under the name as under the
    // owned count and the price.
    in_the_facility(
        driver, files_, 2, "9a-shop-goods", [](play_driver&) {},
        [](play_driver& d) {
          const double values = bar_blue(d, kValuesLeft, kValuesRight);
          if (values < 20.0) d.fail("no selection bar on the first row: " + std::to_string(values));
          const double name = bar_blue(d, kNameLeft, kNameRight);
          if (name < values / 2.0) d.fail("the selection bar leaves the name out: " + std::to_string(name));
        });
    // The refinery's list opens on its first command; Return on the knife
    // (+3, sixth under Organize) offers the steps the purse pays for, the
    // cursor on the most of them; Home puts it on one step, and Return
    // refines the knife a level for 500 gold of the 20,000.
    in_the_facility(
        driver, files_, 3, "9c-refinery", [](play_driver&) {}, [](play_driver&) {});
    driver.then("the knife is refined a level for what the purse holds", 400, [this](play_driver& d) {
      const int f = d.step_frames();
      if (f > 0 && f <= 50 && f % 10 == 0) d.tap_key(SDLK_DOWN);
      if (f == 70) d.tap_key(SDLK_RETURN);
      if (f == 110) {
        stop(d, "9d-refine-steps");
        if (!refine_steps_offered()) d.fail("the refinery offers the knife no step the purse pays for");
        d.tap_key(SDLK_HOME);
      }
      if (f == 130) d.tap_key(SDLK_RETURN);
      if (f < 190) return false;
      stop(d, "9e-refined");
      if (tobiro::data::get_integer_value(3) != 19500)
        d.fail("the purse holds " + std::to_string(tobiro::data::get_integer_value(3)) + " after the refine");
      if (!refined_knife_in_the_inventory()) d.fail("no knife +4 is carried after the refine");
      return true;
    });
    // The exchange trades in the party's gold, 19,500 here: its viewer
    // shows more than the single 0 of an empty purse, and its goods have a
    // name.
    in_the_facility(
        driver, files_, 6, "9b-exchange",
        [](play_driver& d) {
          if (count_like(d, kAmountLeft, kAmountTop, kAmountRight, kAmountBottom, kWhite, 60) < 30)
            d.fail("the exchange's money viewer does not show the party's gold");
        },
        [](play_driver& d) {
          if (count_like(d, kNameLeft, kFirstRowTop, kNameRight, kFirstRowTop + kRowHeight, kWhite, 60) < 60)
            d.fail("the exchange's goods have no name");
        });
  }));
  expect_no_error_line(files_.log());
}
