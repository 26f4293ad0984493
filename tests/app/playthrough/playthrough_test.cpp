// One path through the demo, played as a player plays it: the title,
// START, the first pages, the question at the crossroads answered the other
// way, a save in slot 1, the camp's facilities, the effect-test scene, the
// staff roll and the title again. Each stop checks what the player sees.
// With GAME_PLAYTHROUGH_PICTURES set to a folder, each stop's picture is
// written there to be looked at.
#include "app/game_wiring.h"
#include "app/playthrough/play_driver.h"
#include "app/user_log.h"
#include "menu_toolkit/popup_menu.h"
#include "shell/frame_control.h"
#include "shell/shell_services.h"
#include "shell/startup.h"
#include "system_menus/system_menu/page_stack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The whole game runs in this program and leaves behind a few blocks of
// libraries it loaded and unloaded, which the leak checker can no longer
// name; the game program itself runs without the leak checker too.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr uint32_t kTitleLetters = 0xFFF0C8, kMenuBox = 0x1D2A53, kWhite = 0xFFFFFF, kSky = 0x6BA5E6;

// The lines of the message window's text.
constexpr int kTextLeft = 60, kTextTop = 570, kTextRight = 700, kTextBottom = 640;
// The end of the first page's second line ("... from the rest.").
constexpr int kLineEndLeft = 520, kLineEndTop = 624, kLineEndRight = 580, kLineEndBottom = 648;

int count_like(play_driver& d, int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance)
{
  return (x1 - x0) * (y1 - y0) - d.count_unlike(x0, y0, x1, y1, rgb, tolerance);
}

// A stop: its picture is kept when asked.
void stop(play_driver& d, const char* name)
{
  if (const char* folder = std::getenv("GAME_PLAYTHROUGH_PICTURES"))
    d.save_picture((std::filesystem::path(folder) / (std::string(name) + ".bmp")).string());
}

class Playthrough : public ::testing::Test {
 protected:
  void SetUp() override
  {
    root_ = std::filesystem::temp_directory_path() / ("playthrough-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    setenv("GAME_USER_ROOT", root_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string log() const { return read_utf16_log(root_ / "dorvani_3.log"); }

  std::filesystem::path root_;
};

}  // namespace

TEST_F(Playthrough, FromTheTitleThroughTheDemoBackToTheTitle)
{
  InstallGame();
  play_driver driver(services().frame());
  services().install(driver);
  const std::filesystem::path log_path = root_ / "dorvani_3.log";
  auto logged = [log_path](const char* text) { return read_utf16_log(log_path).find(text) != std::string::npos; };

  driver.then("the title is drawn", 600, [](play_driver& d) {
    if (top_process_name() != "Title" || d.step_frames() < 60) return false;
    stop(d, "1-title");
    if (count_like(d, 400, 60, 880, 220, kTitleLetters, 24) < 2000) d.fail("the title's letters are not shown");
    if (count_like(d, 522, 378, 760, 428, kWhite, 40) < 200) d.fail("the START button is not shown");
    d.tap_key(SDLK_DOWN);
    return true;
  });
  driver.then("START is chosen", 300, [](play_driver& d) {
    if (d.step_frames() == 10) d.tap_key(SDLK_RETURN);
    return top_process_name() != "Title";
  });
  // The first page writes its text little by little: after four seconds
  // its second line is there to its end.
  driver.then("the first page's text is shown whole", 600, [&logged](play_driver& d) {
    if (!logged("greeting: hello") || d.step_frames() < 240) return false;
    stop(d, "2-first-page");
    if (count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 300)
      d.fail("the message window shows no text");
    if (count_like(d, kLineEndLeft, kLineEndTop, kLineEndRight, kLineEndBottom, kWhite, 40) < 40)
      d.fail("the second line is not written to its end");
    return true;
  });
  driver.then("the pages lead to the question", 6000, [](play_driver& d) {
    if (CMenu::GetActive()) {
      stop(d, "3-choice");
      if (count_like(d, 480, 325, 800, 395, kMenuBox, 24) < 1000) d.fail("the choice menu is not drawn");
      return true;
    }
    if (d.step_frames() % 20 == 19) d.tap_key(SDLK_RETURN);
    return false;
  });
  driver.then("the other answer is taken", 600, [&logged](play_driver& d) {
    if (d.step_frames() == 10) d.tap_key(SDLK_DOWN);
    if (d.step_frames() == 20) d.tap_key(SDLK_RETURN);
    if (d.step_frames() < 120) return false;
    stop(d, "4-answer");
    if (!logged("trial: way 1 code 2")) d.fail("the second answer was not taken");
    if (count_like(d, kTextLeft, kTextTop, kTextRight, kTextBottom, kWhite, 40) < 300)
      d.fail("the answer's page shows no text");
    return true;
  });
  // F6 opens the system menu over the answer's page, its cursor on Save.
  driver.then("the save page opens", 300, [](play_driver& d) {
    if (d.step_frames() == 10) d.tap_key(SDLK_F6);
    if (d.step_frames() == 60) d.tap_key(SDLK_RETURN);
    return IsSaveLoadMenuOpen() && d.step_frames() > 90;
  });
  // Slot 1 is empty: it is written at once, and its notice waits for a key.
  driver.then("slot 1 is saved", 600, [this, saved_at = 0](play_driver& d) mutable {
    const int f = d.step_frames();
    if (f == 10) d.tap_key(SDLK_RETURN);
    if (saved_at == 0 && f > 10 && std::filesystem::exists(root_ / "save" / "save001.dat")) saved_at = f;
    if (saved_at == 0) return false;
    if (f == saved_at + 30) d.tap_key(SDLK_RETURN);
    return f > saved_at + 30 && !IsSystemMenuOpen() && !IsSaveLoadMenuOpen();
  });
  driver.then("the save page shows slot 1 with its picture", 300, [](play_driver& d) {
    if (d.step_frames() == 10) d.tap_key(SDLK_F6);
    if (d.step_frames() == 60) d.tap_key(SDLK_RETURN);
    if (!IsSaveLoadMenuOpen() || d.step_frames() < 120) return false;
    stop(d, "5-saved");
    if (count_like(d, 534, 94, 694, 130, kSky, 40) < 2000) d.fail("slot 1 shows no picture of the scene");
    if (count_like(d, 534, 204, 694, 240, kSky, 40) > 0) d.fail("slot 2 shows a picture");
    return true;
  });
  driver.then("the menus close again", 300, [](play_driver& d) {
    if (d.step_frames() % 30 == 10) d.tap_key(SDLK_ESCAPE);
    return !IsSystemMenuOpen() && !IsSaveLoadMenuOpen();
  });
  driver.then("the camp's command menu opens", 3000, [](play_driver& d) {
    if (top_process_name() == "Camp" && d.step_frames() > 60) {
      stop(d, "6-camp");
      if (count_like(d, 70, 130, 186, 316, kMenuBox, 40) < 2000) d.fail("the command menu is not drawn");
      return true;
    }
    if (top_process_name() != "Camp" && d.step_frames() % 20 == 19) d.tap_key(SDLK_RETURN);
    return false;
  });

  driver.then("each facility is left in turn", 6000, [&logged](play_driver& d) {
    if (d.step_frames() % 30 == 29) d.tap_key(SDLK_ESCAPE);
    return logged("efftest: walk");
  });
  driver.then("the effect-test scene is left", 600, [&logged](play_driver& d) {
    if (d.step_frames() % 60 == 59) d.tap_key(SDLK_ESCAPE);
    return logged("efftest: left");
  });
  driver.then("the closing page leads to the staff roll", 1200, [&logged](play_driver& d) {
    if (top_process_name() == "Staffroll") {
      if (d.step_frames() < 600) return false;
      stop(d, "7-staff-roll");
      if (!logged("trial: staff roll true")) d.fail("the staff roll did not begin");
      if (d.count_unlike(320, 0, 960, 720, 0x000000, 40) < 200) d.fail("the staff roll shows no names");
      return true;
    }
    if (d.step_frames() % 30 == 29) d.tap_key(SDLK_RETURN);
    return false;
  });
  driver.then("the title comes again", 20000, [&logged](play_driver& d) {
    if (top_process_name() != "Title" || !logged("trial: the end") || d.step_frames() < 60) return false;
    stop(d, "8-title-again");
    if (count_like(d, 400, 60, 880, 220, kTitleLetters, 24) < 2000) d.fail("the title's letters are not shown");
    return true;
  });

  RunGame();
  for (const std::string& failure : driver.failures()) ADD_FAILURE() << failure;
  EXPECT_TRUE(driver.finished());
  const std::string text = log();
  for (const char* error : {"Error", "error", "not found", "failed"})
    EXPECT_EQ(text.find(error), std::string::npos) << error << " in the log:\n" << text;
}
