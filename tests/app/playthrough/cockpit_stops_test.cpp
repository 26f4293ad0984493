// The battle screen's cockpit in the running game. On the second floor the
// valet who joined falls to the party's strike: her panel slides out, and
// the DP panel leaves with her, the party's last DP user. On the first
// floor the developer's radar word for the floor map reveals the whole
// floor and, typed again, hides it; the radar in the corner draws the
// floor again each time. A battle saved in a loss state with
// the warden held by the party and loaded again shows the loss screen (the
// gauges faded out) and the pair held on the stage. The camp's menu opened
// over the battle shows its caption on the cockpit's wide band at the top,
// which leaves with the menu.
#include "app/playthrough/play_helpers.h"
#include "battle/hud/caption_drawer.h"
#include "battle/hud/cockpit.h"
#include "battle/stage/actor_holders.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_saves.h"
#include "battle/system/battle_system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_base.h"
#include "dungeon/rogue_map.h"
#include "dungeon/stratum.h"
#include "game_data/records/unit_records.h"
#include "shell/settings.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The player's HP panel at the top left, its bar in the full-health green;
// the valets' panels stand under the DP panel, each with such a bar.
constexpr uint32_t kHpBar = 0x36C100;
constexpr int kPanelLeft = 0, kPanelTop = 0, kPanelRight = 300, kPanelBottom = 60;
constexpr int kValetPanelsLeft = 0, kValetPanelsTop = 66, kValetPanelsRight = 300, kValetPanelsBottom = 140;
// The DP panel between them, dark blue over the whole of its face.
constexpr uint32_t kDpFace = 0x2C2E44;
constexpr int kDpLeft = 0, kDpTop = 54, kDpRight = 130, kDpBottom = 76;
// The middle of the screen, where the stage is drawn.
constexpr int kStageLeft = 300, kStageTop = 200, kStageRight = 980, kStageBottom = 520;
// The radar's corner map at the bottom right: the room's outline over the
// walls behind it, and the green blips of the units on it.
constexpr int kRadarLeft = 1205, kRadarTop = 650, kRadarRight = 1280, kRadarBottom = 716;
// The cockpit's wide caption: a dark blue band across the top, the floor's
// name in its middle and the menu's line at the right. The floor's narrow
// caption, long gone by then, shows the same band in the middle.
constexpr int kWideBandLeft = 500, kWideBandTop = 44, kWideBandRight = 780, kWideBandBottom = 78;
constexpr int kWideBandPixels = 2000;
// Frames after the first turn opens by which the floor's caption is gone.
constexpr int kFloorCaptionGone = 130;
// The warden the script stands one cell west of the party on the first floor.
constexpr std::int32_t kWarden = 1011;

tobiro::battle::stage_parts_t* stage_parts()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  return system ? dynamic_cast<tobiro::battle::stage_parts_t*>(system->parts.stage.get()) : nullptr;
}

std::shared_ptr<tobiro::battle::unit::unit_t> unit_where(bool (*fits)(const tobiro::battle::unit_t&))
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  if (!system) return nullptr;
  for (const auto& [id, unit] : system->registry.units())
    if (unit && fits(*unit)) return std::dynamic_pointer_cast<tobiro::battle::unit::unit_t>(unit);
  return nullptr;
}

std::shared_ptr<tobiro::battle::unit::unit_t> valet()
{
  return unit_where([](const tobiro::battle::unit_t& unit) { return unit.is_valet(); });
}

std::shared_ptr<tobiro::battle::unit::unit_t> warden()
{
  return unit_where([](const tobiro::battle::unit_t& unit) { return unit.record && unit.record->id == kWarden; });
}

std::shared_ptr<tobiro::battle::unit::unit_t> player()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  return system ? std::dynamic_pointer_cast<tobiro::battle::unit::unit_t>(system->player_unit()) : nullptr;
}

// How many tiles of the floor the party knows.
int known_tiles()
{
  int known = 0;
  if (tobiro::battle::system_t* system = tobiro::battle::running_system())
    if (const tobiro::stratum::implement_t* floor = system->floor())
      for (const ROGUE::RogueTip& tile : floor->map().tiles) known += (tile.flags & ROGUE::flags_known) != 0;
  return known;
}

// How many tiles of the floor its map reveals beyond what the party saw.
int revealed_tiles()
{
  int revealed = 0;
  if (tobiro::battle::system_t* system = tobiro::battle::running_system())
    if (const tobiro::stratum::implement_t* floor = system->floor())
      for (const ROGUE::RogueTip& tile : floor->map().tiles) revealed += (tile.flags & ROGUE::flag_revealed) != 0;
  return revealed;
}

int floor_tiles()
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  const tobiro::stratum::implement_t* floor = system ? system->floor() : nullptr;
  return floor ? int(floor->map().tiles.size()) : 0;
}

bool waiting_for_the_player(play_driver& d, int settle_frames)
{
  tobiro::battle::system_t* system = tobiro::battle::running_system();
  return d.step_frames() >= settle_frames && system && system->is_waiting_for_player();
}

bool green(uint32_t rgb)
{
  const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
  return g > r + 40 && g > b + 40;
}

int distance(uint32_t a, uint32_t b)
{
  int sum = 0;
  for (int shift : {0, 8, 16}) sum += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
  return sum;
}

// Dark blue, as the band laid over the stage shows.
int band_pixels(play_driver& d)
{
  int count = 0;
  for (const uint32_t rgb : d.region(kWideBandLeft, kWideBandTop, kWideBandRight, kWideBandBottom)) {
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    count += b >= r + 24 && b >= g + 16 && b < 160;
  }
  return count;
}

std::vector<uint32_t> radar(play_driver& d) { return d.region(kRadarLeft, kRadarTop, kRadarRight, kRadarBottom); }

// The radar's pictures with the room's outline and without it. The pixels
// the outline changes are those unlike in the two, the green blips and
// their rings left out. The party's white blip blinks, so a few of them
// change with it and the checks look at shares.
struct radar_pictures_t {
  std::vector<uint32_t> drawn, forgotten;
  std::vector<std::size_t> outline;

  void find_outline()
  {
    for (std::size_t i = 0; i < drawn.size() && i < forgotten.size(); ++i)
      if (!green(drawn[i]) && !green(forgotten[i]) && distance(drawn[i], forgotten[i]) > 60) outline.push_back(i);
  }
  // The outline's pixels of the picture nearer the drawn outline's colour
  // than the forgotten floor's, in percent.
  int outline_drawn(const std::vector<uint32_t>& picture) const
  {
    if (outline.empty() || picture.size() != drawn.size()) return 0;
    int nearer = 0;
    for (const std::size_t i : outline) nearer += distance(picture[i], drawn[i]) < distance(picture[i], forgotten[i]);
    return int(100 * nearer / int(outline.size()));
  }
};

class CockpitStops : public Playthrough {};

// The valet who joined on the second floor falls: her panel slides out,
// and the DP panel with it.
TEST_F(CockpitStops, TheFallenValetsPanelAndTheDpPanelLeave)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_second_floor(driver, files_);
    driver.then("the valet's panel and the DP panel stand", 300, [](play_driver& d) {
      if (!waiting_for_the_player(d, 30)) return false;
      stop(d, "7a-valet-and-dp-panels");
      if (!valet()) d.fail("no valet stands on the floor");
      if (const int face = count_like(d, kDpLeft, kDpTop, kDpRight, kDpBottom, kDpFace, 20); face < 500)
        d.fail("the DP panel is not shown: " + std::to_string(face) + " pixels of its face");
      const int bar =
          count_like(d, kValetPanelsLeft, kValetPanelsTop, kValetPanelsRight, kValetPanelsBottom, kHpBar, 40);
      if (bar < 40) d.fail("the valet has no panel: " + std::to_string(bar) + " pixels of her HP bar");
      return true;
    });
    // Her HP is dropped to nothing as a blow would; the party's next act,
    // a strike into the empty cell it faces, settles her fall.
    driver.then_unseen("the valet falls as the party strikes", 600, [this, turns_before = 0](play_driver& d) mutable {
      if (d.step_frames() == 0) {
        turns_before = count_lines(files_.log(), "battle: turn ");
        const std::shared_ptr<tobiro::battle::unit::unit_t> her = valet();
        if (!her) {
          d.fail("no valet to fall");
          return true;
        }
        her->set_hp(0.0, true);
      }
      if (d.step_frames() == 2) d.tap_key(SDLK_SPACE);
      return count_lines(files_.log(), "battle: turn ") > turns_before && d.step_frames() >= 30;
    });
    driver.then("her panel and the DP panel are gone", 120, [](play_driver& d) {
      if (d.step_frames() < 60) return false;
      stop(d, "7b-valet-fallen");
      if (valet()) d.fail("the valet did not fall");
      const int bar =
          count_like(d, kValetPanelsLeft, kValetPanelsTop, kValetPanelsRight, kValetPanelsBottom, kHpBar, 40);
      if (bar > 10) d.fail("the fallen valet's panel stays: " + std::to_string(bar) + " pixels of her HP bar");
      if (const int face = count_like(d, kDpLeft, kDpTop, kDpRight, kDpBottom, kDpFace, 20); face > 50)
        d.fail("the DP panel stays: " + std::to_string(face) + " pixels of its face");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// Holding Control, the developer types the radar word for the floor map,
// which sets the marker mode's first bit: the floor map reveals every tile.
// Typed again, it reveals none, and the party knows the floor as far as it
// has seen it. The map is read from the floor's tiles here; the radar's
// picture of it is the next stop's.
TEST_F(CockpitStops, TheMapMarkerRevealsTheFloorAndHidesItAgain)
{
  put_the_demo_save_in_slot_1();
  auto seen = std::make_shared<int>(0);
  expect_played(start_game([this, seen](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the first turn waits for the player", 300, [seen](play_driver& d) {
      if (!waiting_for_the_player(d, 20) || !d.look()) return false;
      stop(d, "7c-floor-seen");
      *seen = known_tiles();
      if (*seen >= floor_tiles()) d.fail("the whole floor is known before the marker");
      settings::BtlDeveloperConsole = 1;
      return true;
    });
    driver.then("the map word reveals the floor", 120, [this](play_driver& d) {
      if (d.step_frames() == 0) d.hold_key(SDLK_LCTRL, 20);
      if (d.step_frames() == 5) d.type_text("rmap");
      if (!files_.logged("@rmap on") || d.step_frames() < 40) return false;
      stop(d, "7d-floor-revealed");
      if (revealed_tiles() != floor_tiles())
        d.fail("the map reveals " + std::to_string(revealed_tiles()) + " of " + std::to_string(floor_tiles()) +
               " tiles");
      return true;
    });
    driver.then("the map word again hides it", 120, [this, seen](play_driver& d) {
      if (d.step_frames() == 0) d.hold_key(SDLK_LCTRL, 20);
      if (d.step_frames() == 5) d.type_text("rmap");
      if (!files_.logged("@rmap off") || d.step_frames() < 40) return false;
      stop(d, "7e-floor-hidden");
      if (revealed_tiles() != 0) d.fail("the hidden map still reveals " + std::to_string(revealed_tiles()) + " tiles");
      if (known_tiles() != *seen)
        d.fail("the hidden map shows " + std::to_string(known_tiles()) + " tiles, not the " + std::to_string(*seen) +
               " seen");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// The radar draws what the party knows of the floor. The party forgets the
// floor, as the forgetting spell makes it, and the room's outline leaves
// the radar; the developer's radar word for the floor map brings it back
// at once, and typed again takes it away.
TEST_F(CockpitStops, TheRadarRedrawsTheFloorAsTheMapMarkerTurns)
{
  put_the_demo_save_in_slot_1();
  auto pictures = std::make_shared<radar_pictures_t>();
  expect_played(start_game([this, pictures](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then("the radar draws the room", 300, [pictures](play_driver& d) {
      if (!waiting_for_the_player(d, 20)) return false;
      stop(d, "7g-radar-drawn");
      pictures->drawn = radar(d);
      tobiro::battle::running_system()->strata.floor()->forget_map();
      settings::BtlDeveloperConsole = 1;
      return true;
    });
    driver.then("the forgotten floor leaves the radar", 60, [pictures](play_driver& d) {
      if (d.step_frames() < 10) return false;
      stop(d, "7h-radar-forgotten");
      pictures->forgotten = radar(d);
      pictures->find_outline();
      if (pictures->outline.size() < 120)
        d.fail("the forgotten room stays on the radar: " + std::to_string(pictures->outline.size()) +
               " pixels changed");
      return true;
    });
    driver.then("the map word draws the floor on the radar again", 120, [this, pictures](play_driver& d) {
      if (d.step_frames() == 0) d.hold_key(SDLK_LCTRL, 20);
      if (d.step_frames() == 5) d.type_text("rmap");
      if (!files_.logged("@rmap on") || d.step_frames() < 40) return false;
      stop(d, "7i-radar-revealed");
      if (const int drawn = pictures->outline_drawn(radar(d)); drawn < 60)
        d.fail("the revealed floor is not drawn on the radar: " + std::to_string(drawn) + "% of the room's outline");
      return true;
    });
    driver.then("the map word again takes the floor off the radar", 120, [this, pictures](play_driver& d) {
      if (d.step_frames() == 0) d.hold_key(SDLK_LCTRL, 20);
      if (d.step_frames() == 5) d.type_text("rmap");
      if (!files_.logged("@rmap off") || d.step_frames() < 40) return false;
      stop(d, "7j-radar-hidden");
      if (const int drawn = pictures->outline_drawn(radar(d)); drawn > 40)
        d.fail("the hidden floor stays on the radar: " + std::to_string(drawn) + "% of the room's outline");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// Escape opens the camp's menu over the battle. The menu's caption, the
// party's money and youkon, goes to the battle's cockpit, under the floor's
// name on the wide band at the top; Escape again closes the menu, and the
// band goes with it.
TEST_F(CockpitStops, TheCampsMenuOverTheBattleShowsItsCaptionOnTheCockpitsWideBand)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("the first turn waits for the player, no band at the top", 400, [](play_driver& d) {
      if (!waiting_for_the_player(d, kFloorCaptionGone) || !d.look()) return false;
      stop(d, "7k-no-band");
      if (const int band = band_pixels(d); band > kWideBandPixels / 5)
        d.fail("a band stands at the top before the menu: " + std::to_string(band) + " pixels");
      return true;
    });
    driver.then(
        "Escape opens the camp's menu and its caption shows on the band", 600,
        [opened_at = -1](play_driver& d) mutable {
          if (!the_camps_menu_has_settled(d, opened_at)) return false;
          stop(d, "7l-menu-caption");
          if (const int band = band_pixels(d); band < kWideBandPixels)
            d.fail("the menu's caption has no band at the top: " + std::to_string(band) + " pixels");
          tobiro::battle::stage_parts_t* parts = stage_parts();
          const auto& wide =
              parts && parts->stage.impl->cockpit ? parts->stage.impl->cockpit->caption_drawers[1] : nullptr;
          if (!wide || wide->items.empty() || !wide->items.back().texts[1] || wide->items.back().texts[1]->empty())
            d.fail("the cockpit's wide caption holds no line of the menu's");
          return true;
        });
    driver.then("Escape closes the menu and the band goes with it", 600, [closed_at = -1](play_driver& d) mutable {
      const int f = d.step_frames();
      if (top_process_name() == "Camp") {
        if (f % 30 == 5) d.tap_key(SDLK_ESCAPE);
        return false;
      }
      if (closed_at < 0) closed_at = f;
      if (f < closed_at + 20) return false;
      stop(d, "7m-menu-closed");
      if (const int band = band_pixels(d); band > kWideBandPixels / 5)
        d.fail("the band stays after the menu closed: " + std::to_string(band) + " pixels");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

// No demo floor brings a loss state or a hold about, so the play sets both
// on the first floor: a loss state runs and the party holds the warden.
// The battle is saved in slot 2, the game killed once the slot is written,
// and a fresh start loads it: the gauges are faded out for the loss, and
// the warden's figure is held by the party's.
TEST_F(CockpitStops, ABattleSavedInALossStateHoldingTheWardenLoadsSo)
{
  put_the_demo_save_in_slot_1();
  const std::filesystem::path slot_2 = files_.root / "save" / "save002.dat";
  const pid_t saving = start_game([this](play_driver& driver) {
    from_the_demo_save_to_the_first_turn(driver, files_);
    driver.then_unseen("a loss state runs and the party holds the warden", 300, [](play_driver& d) {
      if (!waiting_for_the_player(d, 20)) return false;
      const std::shared_ptr<tobiro::battle::unit::unit_t> held = warden();
      const std::shared_ptr<tobiro::battle::unit::unit_t> holder = player();
      if (!held || !holder) {
        d.fail("no warden or no party");
        return true;
      }
      tobiro::battle::unit::make_hug(*held, *holder);
      tobiro::battle::running_system()->conditions().loss = 30;
      // The battle's own autosave, as at each command phase, takes both
      // into the game's state that a save writes.
      tobiro::battle::request_autosave(true, true);
      return true;
    });
    slot_2_is_saved_over_the_battle(driver);
  });
  ASSERT_TRUE(killed_once(saving, [&] { return std::filesystem::exists(slot_2); }));

  expect_played(start_game([this](play_driver& driver) {
    load_slot_from_the_title(driver, 2);
    the_first_floor_resumes(driver, files_);
    driver.then("the gauges are faded out and the warden is held", 300, [](play_driver& d) {
      if (!waiting_for_the_player(d, 60)) return false;
      stop(d, "7f-loss-and-hold-resumed");
      tobiro::battle::system_t* system = tobiro::battle::running_system();
      if (!system->conditions().loss) d.fail("the loss state did not resume");
      if (d.count_unlike(kStageLeft, kStageTop, kStageRight, kStageBottom, 0x000000, 24) < 10000)
        d.fail("the stage is not drawn");
      if (const int bar = count_like(d, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kHpBar, 40); bar > 20)
        d.fail("the player's HP panel shows through the loss: " + std::to_string(bar) + " pixels of its bar");
      const std::shared_ptr<tobiro::battle::unit::unit_t> held = warden();
      const std::shared_ptr<tobiro::battle::unit::unit_t> holder = player();
      tobiro::battle::stage_parts_t* parts = stage_parts();
      if (!held || !holder || !parts) {
        d.fail("no warden, party or stage after the load");
        return true;
      }
      if (tobiro::battle::unit::hug_holder_of(*held) != holder) d.fail("the hold did not resume");
      const std::shared_ptr<tobiro::Interface::actor_t> held_figure = parts->stage.impl->find_actor(held->id);
      const std::shared_ptr<tobiro::Interface::actor_t> holder_figure = parts->stage.impl->find_actor(holder->id);
      const std::shared_ptr<tobiro::Interface::actor_t::hug_t> hug = held_figure ? held_figure->hug.lock() : nullptr;
      if (!hug || !holder_figure || hug->carrier != holder_figure.get())
        d.fail("the warden's figure is not held by the party's");
      return true;
    });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
