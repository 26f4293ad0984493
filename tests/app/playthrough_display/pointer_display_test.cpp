// The demo's first battle played in a window on a virtual desktop with a
// window manager, as a player meets it there: the pointer is moved over the
// game's window as the desktop moves it (xdotool), without a button, and
// left resting. Run on a virtual display (scripts/xvfb-session); without a
// display it is skipped.
#include "app/playthrough/play_helpers.h"
#include "app/playthrough/unit_pointer.h"
#include "battle/system/battle_system.h"
#include "foundation/registry.h"
#include "game_data/records/unit_records.h"
#include "platform/pointer.h"
#include "shell/launcher.h"
#include "shell/main_window.h"
#include "shell/settings.h"

#include <SDL_syswm.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <string>

extern char** environ;

namespace {

// The warden the script stands one cell west of the party.
constexpr std::int32_t kWarden = 1011;
constexpr DWORD kEnglish = 1033;
// A point of the desktop off the game's window, above it, where the title
// takes the pointer to stand before its first item, and slot 1's row on the
// load page.
constexpr const char* kOffTheWindow = "1279 0";
constexpr int kSlot1X = 480, kSlot1Y = 140;

// Runs xdotool with the words; false when it could not be run or failed.
bool xdotool(const std::string& words) { return std::system(("xdotool " + words).c_str()) == 0; }

unsigned long game_window_id()
{
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* window = main_window::window_sdl();
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

// The pointer moved over the game's window onto a point of the 1280x720
// screen, as the desktop moves it.
bool move_the_pointer_to(int x, int y)
{
  SDL_Window* window = main_window::window_sdl();
  const unsigned long id = game_window_id();
  if (!window || id == 0) return false;
  const POINT p = BufferToClient(window, main_window::screen_width, main_window::screen_height, POINT{x, y});
  return xdotool("mousemove --window " + std::to_string(id) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// The game as a first start on a desktop would have it but for the
// launcher and the first questions: the language chosen, the network left
// alone, and the launcher's start pressed at once.
void skip_the_launcher()
{
  WriteRegistryDword(kEnglish, u"main", u"Language");
  settings::ConnectNetwork = 0;
  settings::store(settings::ConnectNetwork);
  settings::AutoUpdate = 0;
  settings::store(settings::AutoUpdate);
  launcher_window() = [](launcher_dialog&) { return 0; };
}

// Each play runs beside a window manager of its own, which frames the
// game's window with a title bar, as a desktop does.
class PointerOnADisplay : public Playthrough {
 protected:
  void SetUp() override
  {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) != "x11")) GTEST_SKIP() << "no desktop to play on";
    Playthrough::SetUp();
    char openbox[] = "openbox";
    char* arguments[] = {openbox, nullptr};
    ASSERT_EQ(posix_spawnp(&window_manager_, openbox, nullptr, nullptr, arguments, environ), 0);
    ASSERT_TRUE(xdotool(std::string("mousemove ") + kOffTheWindow));
  }
  void TearDown() override
  {
    if (window_manager_ > 0) {
      kill(window_manager_, SIGTERM);
      waitpid(window_manager_, nullptr, 0);
    }
    Playthrough::TearDown();
  }

 private:
  pid_t window_manager_ = 0;
};

// The pointer, off the window at the start, is moved onto the warden
// once the first turn waits for the player. Resting there it turns the party to the warden under the
// preview, and the strike key strikes it.
TEST_F(PointerOnADisplay, ThePointerRestingOnTheWardenTurnsThePartyAndTheStrikeKeyStrikesIt)
{
  put_the_demo_save_in_slot_1();
  expect_played(start_game([this](play_driver& driver) {
    skip_the_launcher();
    // The title moves the pointer onto its LOAD; on the load page it is
    // moved onto slot 1, which its keys choose.
    load_slot_1_from_the_title(driver, [] { move_the_pointer_to(kSlot1X, kSlot1Y); });
    from_the_barn_into_the_first_battle(driver, files_);
    the_first_floors_page_read_to_its_first_turn(driver, files_);
    driver.then("the pointer resting on the warden turns the party to it", 300,
                [moved_at = -1](play_driver& d) mutable {
                  tobiro::battle::system_t* system = tobiro::battle::running_system();
                  if (moved_at < 0) {
                    if (d.step_frames() < 20 || !system || !system->is_waiting_for_player()) return false;
                    const std::optional<screen_point> warden = screen_point_of_record(kWarden);
                    if (!warden) return d.fail("no warden on the floor"), true;
                    if (!move_the_pointer_to(warden->x, warden->y))
                      return d.fail("the pointer could not be moved over the game's window"), true;
                    moved_at = d.step_frames();
                    return false;
                  }
                  if (party_facing() != party_direction_to(kWarden)) {
                    if (d.step_frames() < moved_at + 60) return false;
                    return d.fail("the pointer resting on the warden leaves the party facing " +
                                  std::to_string(party_facing())),
                           true;
                  }
                  return true;
                });
    driver.then("the strike key strikes the warden the pointer rests on", 600,
                [this, turns = -1, hp_before = 0.0](play_driver& d) mutable {
                  const std::shared_ptr<tobiro::battle::unit_t> warden = floor_unit_of_record(kWarden);
                  if (turns < 0) {
                    turns = count_lines(files_.log(), "battle: turn ");
                    hp_before = warden ? warden->hp() : 0.0;
                    d.tap_key(SDLK_SPACE);
                    return false;
                  }
                  if (count_lines(files_.log(), "battle: turn ") <= turns || d.step_frames() < 30) return false;
                  if (!warden || !(warden->hp() < hp_before)) d.fail("the strike key did not strike the warden");
                  return true;
                });
  }));
  expect_no_error_line(files_.log());
}

}  // namespace
