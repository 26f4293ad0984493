// A capture in the demo as a player makes it: on the third floor a wisp
// stands one step west of the party. The pointer turns the party to it and
// a click strikes it down with a blow far above its HP, which captures it:
// the battle log says so, the dungeon script is told of the capture with
// the new valet's race, and once it is told the race's figure pops up over
// the party's cell, rises and is gone a few seconds later. The battle is
// then saved, the game killed and the save loaded: the valet is still the
// party's, the wisp stays off the floor, and the capture is not told again.
#include "app/playthrough/play_helpers.h"
#include "battle/hud/pop_any.h"
#include "battle/system/battle_system.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/valet_roster.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The wisp the script stands west of the party on the third floor, and the
// valet its capture brings.
constexpr std::int32_t kWisp = 3030, kWispValet = 2030;
// The wisp's cell on the screen.
constexpr int kWispX = 497, kWispY = 425;
// The figure that pops up is navy; the room and the figures on the floor
// show no such colour where it rises, above the cell it pops up over (the
// party's, which the camera keeps in the middle), and the floor's caption
// above stays out of the probe.
constexpr uint32_t kPoppedFigure = 0x2C3459;
constexpr int kRiseLeft = -100, kRiseTop = -275, kRiseRight = 100, kRiseBottom = -100;
constexpr int kPoppedPixels = 1500;
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
// Where it rises over the party's cell in the middle of the screen.
constexpr int kPartyCellX = 640, kPartyCellY = 360;
// The battle log's lines along the bottom left.
constexpr int kLogLeft = 0, kLogTop = 600, kLogRight = 400, kLogBottom = 720;
constexpr const char* kCaptureTold = "dungeon: capture, BtlArg0 2030";

bool wisp_on_the_floor()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (!system) return false;
  return std::any_of(system->registry.units().begin(), system->registry.units().end(), [](const auto& entry) {
    return entry.second && entry.second->record && entry.second->record->id == kWisp;
  });
}

bool waiting_for_the_player(play_driver& d, int settle_frames)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  return d.step_frames() >= settle_frames && system && system->is_waiting_for_player();
}

// The pop-ups of a race's figure alive in the battle, and where the cell
// of the last one lies on the screen.
struct race_popups_t {
  int count = 0;
  int x = kPartyCellX, y = kPartyCellY;
};

race_popups_t race_popups()
{
  race_popups_t popups;
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (!system) return popups;
  system->advancers.pass([&popups](tobiro::advancer::node_t& node) {
    namespace pop = tobiro::Interface::POP_ANY;
    const auto* popup = dynamic_cast<const pop::pop_any_t*>(&node);
    if (!popup || !dynamic_cast<const pop::shape_ex*>(popup->shape.get())) return;
    ++popups.count;
    const D3DXVECTOR2 at = tobiro::Interface::project_to_virtual(popup->position);
    popups.x = int(at.x);
    popups.y = int(at.y);
  });
  return popups;
}

// The navy figure's pixels above the cell.
int popped_figure_pixels(play_driver& d, int x, int y)
{
  return count_like(d, std::max(x + kRiseLeft, 0), std::max(y + kRiseTop, 0), std::min(x + kRiseRight, 1280),
                    std::max(y + kRiseBottom, 0), kPoppedFigure, 16);
}

int popped_figure_pixels(play_driver& d) { return popped_figure_pixels(d, kPartyCellX, kPartyCellY); }

bool navy(uint32_t rgb)
{
  for (int shift : {0, 8, 16})
    if (std::abs(int(rgb >> shift & 0xFF) - int(kPoppedFigure >> shift & 0xFF)) > 16) return false;
  return true;
}

// The navy pixels above the cell that were not navy on the frame before
// the figure popped up: what the pop-up itself brings, whatever else of
// that colour stands on the screen.
int new_figure_pixels(play_driver& d, int x, int y, const std::vector<uint32_t>& before)
{
  if (before.size() != std::size_t(kScreenWidth) * kScreenHeight) return 0;
  const int x0 = std::max(x + kRiseLeft, 0), x1 = std::min(x + kRiseRight, kScreenWidth);
  const int y0 = std::max(y + kRiseTop, 0), y1 = std::clamp(y + kRiseBottom, 0, kScreenHeight);
  int count = 0;
  for (int row = y0; row < y1; ++row)
    for (int column = x0; column < x1; ++column)
      count += navy(d.pixel(column, row)) && !navy(before[std::size_t(row) * kScreenWidth + column]);
  return count;
}

struct capture_watch {
  std::vector<uint32_t> log_before;
  // The whole screen on the latest frame before the figure popped up.
  std::vector<uint32_t> before_popup;
  bool popup_seen = false;
  int popped_seen = 0;
};

class CaptureStops : public Playthrough {};

TEST_F(CaptureStops, TheFelledWispIsCapturedShownAndKeptOverASaveAndLoad)
{
  put_the_demo_save_in_slot_1();
  const std::filesystem::path slot_2 = files_.root / "save" / "save002.dat";
  auto watch = std::make_shared<capture_watch>();
  const pid_t saving = start_game([this, watch](play_driver& driver) {
    from_the_demo_save_to_the_third_floor(driver, files_);
    driver.then("the wisp stands west of the party, not yet the party's", 300, [this, watch](play_driver& d) {
      if (!waiting_for_the_player(d, 20)) return false;
      stop(d, "8a-wisp");
      if (!files_.logged("dungeon: wisp 3030 placed true") || !wisp_on_the_floor()) d.fail("no wisp on the floor");
      if (tobiro::data::valet_exists(kWispValet)) d.fail("the wisp's valet is the party's before the capture");
      if (race_popups().count != 0) d.fail("a figure pops up before the capture");
      if (const int popped = popped_figure_pixels(d); popped > 50)
        d.fail("a figure shows over the party before the capture: " + std::to_string(popped) + " pixels");
      watch->log_before = d.region(kLogLeft, kLogTop, kLogRight, kLogBottom);
      return true;
    });
    // The figure pops up once the script is told; it is looked for from then
    // until two seconds later, its pixels while it is alive and where it is,
    // against the last frame before it.
    driver.then("a click strikes the wisp down and captures it", 900,
                [this, watch, told_at = -1](play_driver& d) mutable {
                  const int f = d.step_frames();
                  if (f == 2) d.point_at(kWispX, kWispY);
                  if (f == 20) d.click(kWispX, kWispY);
                  if (told_at < 0 && files_.logged(kCaptureTold)) told_at = f;
                  const race_popups_t popups = race_popups();
                  if (popups.count == 0 && !watch->popup_seen && f >= 20)
                    watch->before_popup = d.region(0, 0, kScreenWidth, kScreenHeight);
                  if (told_at >= 0 && popups.count > 0) {
                    watch->popup_seen = true;
                    watch->popped_seen =
                        std::max(watch->popped_seen, new_figure_pixels(d, popups.x, popups.y, watch->before_popup));
                  }
                  if (told_at < 0 || (watch->popped_seen < kPoppedPixels && f < told_at + 120)) return false;
                  stop(d, "8b-wisp-captured");
                  if (!watch->popup_seen) d.fail("the wisp's figure did not pop up");
                  if (watch->popup_seen && watch->popped_seen < kPoppedPixels)
                    d.fail("the popped-up figure is not drawn over its cell: " + std::to_string(watch->popped_seen) +
                           " new pixels at most");
                  if (!tobiro::data::valet_exists(kWispValet)) d.fail("the wisp's valet did not join the roster");
                  if (wisp_on_the_floor()) d.fail("the captured wisp stays on the floor");
                  if (d.count_unlike(kLogLeft, kLogTop, kLogRight, kLogBottom, watch->log_before, 40) < 200)
                    d.fail("the battle log shows no capture line");
                  return true;
                });
    driver.then_unseen("the popped-up figure is gone after its time", 600, [](play_driver& d) {
      if (d.step_frames() < 240 || !d.look()) return false;
      stop(d, "8c-popup-gone");
      if (race_popups().count != 0) d.fail("the popped-up figure stays alive");
      if (const int popped = popped_figure_pixels(d); popped > 50)
        d.fail("the popped-up figure stays: " + std::to_string(popped) + " pixels");
      return true;
    });
    slot_2_is_saved_over_the_battle(driver);
  });
  ASSERT_TRUE(killed_once(saving, [&] { return std::filesystem::exists(slot_2); }));

  expect_played(start_game([this](play_driver& driver) {
    load_slot_from_the_title(driver, 2);
    driver.then_unseen("the third floor resumes, its page read", 1200, [this](play_driver& d) {
      if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
      return files_.logged("dungeon: floor 3 resumed, run true") &&
             files_.logged("dungeon: the battle is the player's");
    });
    driver.then_unseen("the valet is still the party's and the capture is not told again", 300, [this](play_driver& d) {
      if (!waiting_for_the_player(d, 60) || !d.look()) return false;
      stop(d, "8d-capture-resumed");
      if (!tobiro::data::valet_exists(kWispValet)) d.fail("the captured valet left the roster over the load");
      if (wisp_on_the_floor()) d.fail("the captured wisp is back on the floor");
      // The log goes on from the saving run's, which told it once.
      if (count_lines(files_.log(), kCaptureTold) > 1) d.fail("the capture was told again after the load");
      if (race_popups().count != 0 || popped_figure_pixels(d) > 50) d.fail("a figure pops up again after the load");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
