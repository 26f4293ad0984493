#pragma once
// What every play of the demo shares: the run's user folder and log, the
// stops whose pictures can be kept, the title's first look, the way in
// through the demo save and the run of the game itself.
// With GAME_PLAYTHROUGH_PICTURES set to a folder, each stop's picture is
// written there to be looked at.
#include "app/game_wiring.h"
#include "app/playthrough/play_driver.h"
#include "app/user_log.h"
#include "battle/system/battle_system.h"
#include "camp/camp_node.h"
#include "game_data/interface/msgbox.h"
#include "shell/frame_control.h"
#include "shell/process.h"
#include "shell/shell_services.h"
#include "shell/startup.h"
#include "system_menus/system_menu/page_stack.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uint32_t kTitleLetters = 0xFFF0C8, kMenuBox = 0x1D2A53, kWhite = 0xFFFFFF;

inline int count_like(play_driver& d, int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance)
{
  return (x1 - x0) * (y1 - y0) - d.count_unlike(x0, y0, x1, y1, rgb, tolerance);
}

// A stop: its picture is kept when asked.
inline void stop(play_driver& d, const char* name)
{
  if (const char* folder = std::getenv("GAME_PLAYTHROUGH_PICTURES"))
    d.save_picture((std::filesystem::path(folder) / (std::string(name) + ".bmp")).string());
}

// The camp's menu over a battle: Escape (pressed again while the turn is not
// yet the player's), then Items, Underfoot, Skills; the stop checks the
// skills list and Return uses its first skill.
inline constexpr int kSkillsLeft = 210, kSkillsTop = 135, kSkillsRight = 430, kSkillsBottom = 250;

// In a step that looks at no picture, the camp's menu over the battle has
// its frames drawn while it stands: it closes only as it is drawn.
inline void camp_closes_drawn(play_driver& d)
{
  if (top_process_name() == "Camp") d.draw_next();
}

// The battle before the camp opens is not drawn; the camp, which moves on
// only as it is drawn, is from the frame it is seen open, and so is it in
// the next step until it has closed (camp_closes_drawn). `row` more Down
// presses in the list use a later skill than the first.
inline void the_first_of_the_camps_skills_is_used(play_driver& driver, const char* step, const char* stop_name,
                                                  int row = 0)
{
  driver.then_unseen(step, 600, [stop_name, row, opened_at = -1, seen_at = -1](play_driver& d) mutable {
    const int f = d.step_frames();
    if (opened_at < 0) {
      if (top_process_name() != "Camp") {
        if (f % 60 == 10) d.tap_key(SDLK_ESCAPE);
        return false;
      }
      opened_at = f;
    }
    d.draw_next();
    if (f == opened_at + 20 || f == opened_at + 35) d.tap_key(SDLK_DOWN);
    if (f == opened_at + 50) d.tap_key(SDLK_RETURN);
    if (seen_at < 0) {
      if (f < opened_at + 80 || !d.look()) return false;
      seen_at = f;
      stop(d, stop_name);
      if (count_like(d, kSkillsLeft, kSkillsTop, kSkillsRight, kSkillsBottom, kMenuBox, 40) < 3000)
        d.fail("the skills list is not drawn");
    }
    if (f < seen_at + 10 * row) {
      if ((f - seen_at) % 10 == 0) d.tap_key(SDLK_DOWN);
      return false;
    }
    d.tap_key(SDLK_RETURN);
    return true;
  });
}

// What the play looks at besides the picture: the game's log and its save
// folder, both in the user folder of the run.
// Steps look at the log every frame: it is followed, each look reading
// only what the game wrote since the last.
struct play_files {
  std::filesystem::path root;

  const std::string& log() const
  {
    follow_utf16_log(root / "dorvani_3.log", log_read_, log_text_);
    return log_text_;
  }
  bool logged(const char* text) const { return log().find(text) != std::string::npos; }
  bool slot_1_saved() const { return std::filesystem::exists(root / "save" / "save001.dat"); }

 private:
  mutable std::uintmax_t log_read_ = 0;
  mutable std::string log_text_;
};

inline void the_title_is_drawn(play_driver& driver)
{
  driver.then_unseen("the title comes", 600,
                     [](play_driver& d) { return top_process_name() == "Title" && d.step_frames() >= 59; });
  driver.then("the title is drawn", 1, [](play_driver& d) {
    stop(d, "1-title");
    if (count_like(d, 400, 60, 880, 220, kTitleLetters, 24) < 2000) d.fail("the title's letters are not shown");
    if (count_like(d, 522, 378, 760, 428, kWhite, 40) < 200) d.fail("the START button is not shown");
    d.tap_key(SDLK_DOWN);
    return true;
  });
}

// The title's menu is up; the cursor is put on START.
inline void the_title_is_up(play_driver& driver)
{
  driver.then_unseen("the title is up", 600, [](play_driver& d) {
    if (top_process_name() != "Title" || d.step_frames() < 60) return false;
    d.tap_key(SDLK_DOWN);
    return true;
  });
}

// From the title: LOAD, the slot (1 the first, its cursor's place) and Yes
// to the question; the play goes on once the load page has closed over the
// loaded game. The way is fast-forwarded: its keys come as many 1/60 s
// after each other as before, in a quarter of the frames. `page_opened`
// runs once the load page is open, before its keys.
inline void load_slot_from_the_title(play_driver& driver, int slot, std::function<void()> page_opened = {})
{
  the_title_is_up(driver);
  driver.then("LOAD opens the load page", 300, [](play_driver& d) {
    if (d.step_frames() == 0) d.fast_forward(true);
    if (d.step_frames() == 3) d.tap_key(SDLK_DOWN);
    if (d.step_frames() == 5) d.tap_key(SDLK_RETURN);
    return IsSaveLoadMenuOpen() && d.step_frames() >= 13;
  });
  // The question's cursor starts on No.
  driver.then("the slot is loaded", 600, [slot, page_opened](play_driver& d) {
    const int f = d.step_frames();
    if (f == 0 && page_opened) page_opened();
    // The cursor moves down to the slot first, a key every five frames.
    const int chosen = 3 + 5 * (slot - 1);
    if (f < chosen && f % 5 == 3) d.tap_key(SDLK_DOWN);
    if (f == chosen) d.tap_key(SDLK_RETURN);
    if (f == chosen + 7) d.tap_key(SDLK_UP);
    if (f == chosen + 12) d.tap_key(SDLK_RETURN);
    if (f <= chosen + 12 || IsSaveLoadMenuOpen() || top_process_name() == "Title") return false;
    d.fast_forward(false);
    return true;
  });
}

inline void load_slot_1_from_the_title(play_driver& driver, std::function<void()> page_opened = {})
{
  load_slot_from_the_title(driver, 1, std::move(page_opened));
}

// Escape over the battle, pressed again while the turn is not yet the
// player's, until the camp's menu has stood for half a second; `opened_at`
// keeps the frame it opened in. The camp moves on only as it is drawn: in a
// step that looks at no picture its frames are drawn, the battle's before
// it not.
inline bool the_camps_menu_has_settled(play_driver& d, int& opened_at)
{
  const int f = d.step_frames();
  if (top_process_name() != "Camp") {
    if (f % 60 == 10) d.tap_key(SDLK_ESCAPE);
    return false;
  }
  d.draw_next();
  if (opened_at < 0) opened_at = f;
  return f >= opened_at + 30;
}

// The camp menu that has the focus, as a menu of that kind, or null.
template <class Menu>
Menu* on_top()
{
  const auto& stack = tobiro::camp::focus_stack();
  return stack.empty() ? nullptr : dynamic_cast<Menu*>(stack.back().lock().get());
}

// How many times the text stands in the log.
inline int count_lines(const std::string& log, const std::string& text)
{
  int count = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

// From the barn of the demo save, loaded, through the shop and the
// effect-test scene, each left with Escape, to the first battle floor as it
// opens under its page.
inline void from_the_barn_into_the_first_battle(play_driver& driver, const play_files& files)
{
  driver.then_unseen("the barn opens", 600,
                     [](play_driver& d) { return top_process_name() == "Camp" && d.step_frames() >= 59; });
  driver.then("the barn and the shop are left", 1200, [&files](play_driver& d) {
    if (d.step_frames() % 10 == 9) d.tap_key(SDLK_ESCAPE);
    return files.logged("efftest: walk");
  });
  driver.then_unseen("the effect-test scene is left", 600, [&files](play_driver& d) {
    if (d.step_frames() % 60 == 59) d.tap_key(SDLK_ESCAPE);
    return files.logged("efftest: left");
  });
}

// From the demo save in slot 1, loaded from the title, to the first battle
// floor as it opens under its page.
inline void from_the_demo_save_into_the_first_battle(play_driver& driver, const play_files& files)
{
  load_slot_1_from_the_title(driver);
  from_the_barn_into_the_first_battle(driver, files);
}

// The first battle floor's page read until its first turn opens.
inline void the_first_floors_page_read_to_its_first_turn(play_driver& driver, const play_files& files)
{
  driver.then_unseen("the page read, the first turn opens", 1200, [&files](play_driver& d) {
    if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
    return files.logged("battle: turn 1 opens");
  });
}

// On to the first battle floor's first turn, its page read.
inline void from_the_demo_save_to_the_first_turn(play_driver& driver, const play_files& files)
{
  from_the_demo_save_into_the_first_battle(driver, files);
  the_first_floors_page_read_to_its_first_turn(driver, files);
}

// Z hands control from Aki to Ren in the first turn.
inline void z_gives_ren_charge(play_driver& driver, const play_files& files)
{
  driver.then_unseen("Z gives Ren charge", 120, [&files](play_driver& d) {
    if (d.step_frames() == 20) d.tap_key(SDLK_z);
    return files.logged("battle: heroine 20 takes charge");
  });
}

// From the first floor's first turn two steps east onto its stairs, each
// step pressed once its turn has opened.
inline void two_steps_east_to_the_stairs(play_driver& driver, const play_files& files)
{
  driver.then_unseen("two steps east reach the stairs", 1800,
                     [&files, taps = 0, opened_at_tap = 0](play_driver& d) mutable {
                       const int opened = count_lines(files.log(), "battle: turn ");
                       if (taps == 2) return opened > opened_at_tap;
                       if (opened > opened_at_tap && d.step_frames() % 10 == 0) {
                         opened_at_tap = opened;
                         ++taps;
                         d.hold_key(SDLK_RIGHT, 6);
                       }
                       return false;
                     });
}

// Y answers the stairs' question yes; only a question box reads it. The
// question comes once the turns the step onto the stairs set off are played
// (on the second floor the valet's turn comes first), so Y is pressed from
// the thirtieth frame of the step every half second until it is answered:
// each frame waited for here is drawn, as the box moves on only as it is.
inline void press_yes_to_the_question(play_driver& d)
{
  if (d.step_frames() >= 30 && d.step_frames() % 30 == 0) d.tap_key(SDLK_y);
}

// A question box stands over the battle.
inline bool a_question_is_up()
{
  if (tobiro::battle::system_t* system = tobiro::battle::running_system())
    for (const auto& node : system->owned)
      if (std::dynamic_pointer_cast<tobiro::Interface::query_msgbox_t>(node)) return true;
  return false;
}

// From a floor's first turn two steps east onto its stairs, and yes to
// their question: the floor numbered `floor_no` is left. The turns before
// the question play undrawn; from the question box's coming every frame is
// drawn, as the box moves on only as it is.
inline void down_the_stairs_of_floor(play_driver& driver, const play_files& files, int floor_no)
{
  two_steps_east_to_the_stairs(driver, files);
  driver.then_unseen("the stairs ask, and yes leaves the floor", 600, [&files, floor_no](play_driver& d) {
    if (a_question_is_up()) d.draw_next();
    press_yes_to_the_question(d);
    return count_lines(files.log(), "dungeon: released") >= floor_no;
  });
}

// The next floor's page read until its first turn opens: the turn opening
// the run's `floor_no`-th floor.
inline void the_floors_page_read_to_its_first_turn(play_driver& driver, const play_files& files, int floor_no)
{
  driver.then_unseen("the floor's page read, its first turn opens", 1200, [&files, floor_no](play_driver& d) {
    if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
    return count_lines(files.log(), "battle: turn 1 opens") >= floor_no;
  });
}

// From the demo save down the first floor's stairs (two steps east) to the
// second floor's first turn, its page read.
inline void from_the_first_turn_to_the_second_floor(play_driver& driver, const play_files& files)
{
  down_the_stairs_of_floor(driver, files, 1);
  the_floors_page_read_to_its_first_turn(driver, files, 2);
}

inline void from_the_demo_save_to_the_second_floor(play_driver& driver, const play_files& files)
{
  from_the_demo_save_to_the_first_turn(driver, files);
  from_the_first_turn_to_the_second_floor(driver, files);
}

// From the demo save down both floors' stairs to the third floor's first
// turn, its page read.
inline void from_the_demo_save_to_the_third_floor(play_driver& driver, const play_files& files)
{
  from_the_demo_save_to_the_second_floor(driver, files);
  down_the_stairs_of_floor(driver, files, 2);
  the_floors_page_read_to_its_first_turn(driver, files, 3);
}

// A battle saved on the first floor, loaded: the floor resumes and its page
// is read.
inline void the_first_floor_resumes(play_driver& driver, const play_files& files)
{
  driver.then_unseen("the first floor resumes, its page read", 1200, [&files](play_driver& d) {
    if (d.step_frames() % 6 == 1) d.tap_key(SDLK_RETURN);
    return files.logged("dungeon: floor 1 resumed, run true") && files.logged("dungeon: the battle is the player's");
  });
}

// F6 opens the system menu over the battle, its cursor on Save; slot 2 is
// empty and is written at once. The step never ends: the game is killed
// once the slot is written (killed_once). A play whose stops failed before
// it ends there unsaved instead, since a killed game never tells them.
inline void slot_2_is_saved_over_the_battle(play_driver& driver)
{
  driver.then("slot 2 is saved", 600, [](play_driver& d) {
    if (!d.failures().empty()) return true;
    const int f = d.step_frames();
    if (f == 3) d.tap_key(SDLK_F6);
    if (f == 15) d.tap_key(SDLK_RETURN);
    if (f == 30) d.tap_key(SDLK_DOWN);
    if (f == 35) d.tap_key(SDLK_RETURN);
    return false;
  });
}

// Kills a run of start_game the moment `written` answers true, as a player's
// machine may die right after a save; fails when the game ended before,
// as a play whose stops failed before the save ends.
template <class Written>
::testing::AssertionResult killed_once(pid_t game, Written written)
{
  if (game <= 0) return ::testing::AssertionFailure() << "the game did not start";
  int status = 0;
  while (waitpid(game, &status, WNOHANG) == 0) {
    if (written()) kill(game, SIGKILL);
    usleep(1000);
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ::testing::AssertionSuccess();
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return ::testing::AssertionFailure() << "the game ended unsaved: a stop of the play failed (listed above)";
  return ::testing::AssertionFailure() << "the game ended before its save";
}

inline void expect_no_error_line(const std::string& log)
{
  for (const char* error : {"Error", "error", "not found", "failed"})
    EXPECT_EQ(log.find(error), std::string::npos) << error << " in the log:\n" << log;
}

// Runs the game in this process with the driver's steps; false when a step
// failed or did not run.
inline bool play(play_driver& driver)
{
  RunGame();
  for (const std::string& failure : driver.failures()) std::fprintf(stderr, "%s\n", failure.c_str());
  return driver.finished() && driver.failures().empty();
}

// A run of the game in a process of its own, as a player starts it; the
// answer is the child's exit status.
template <class Play>
pid_t start_game(Play play_steps)
{
  const pid_t child = fork();
  if (child != 0) return child;
  InstallGame();
  play_driver driver(*shell_frame());
  shell_frame().install(driver);
  play_steps(driver);
  const bool played = play(driver);
  std::fflush(nullptr);
  _exit(played ? 0 : 1);
}

// Waits for a run of start_game: every step of its play went through.
inline void expect_played(pid_t game)
{
  ASSERT_GT(game, 0);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stop of the play failed (listed above)";
}

// Each play runs in a user folder of its own, removed after it.
class Playthrough : public ::testing::Test {
 protected:
  void SetUp() override
  {
    files_.root = std::filesystem::temp_directory_path() / ("playthrough-" + std::to_string(getpid()));
    std::filesystem::remove_all(files_.root);
    setenv("GAME_USER_ROOT", files_.root.c_str(), 1);
    // The software renderer stays on the game's thread, as in every test
    // program: with a test running on each core, its worker threads only
    // added half again to a play's processor time.
    share_the_shader_cache();
  }
  void TearDown() override { std::filesystem::remove_all(files_.root); }

  // The demo save in slot 1: a play that loads it starts in the camp's
  // barn, past the scenes before the camp.
  void put_the_demo_save_in_slot_1()
  {
    std::filesystem::create_directories(files_.root / "save");
    std::filesystem::copy_file(DEMO_SAVE, files_.root / "save" / "save001.dat");
  }

  play_files files_;

 private:
  // The GL driver keeps the shaders it compiled in the user folder's cache,
  // which each play starts empty: compiling every shader again took a third
  // of a short play's processor time. The plays share the folder of the
  // run's GL test programs instead (the driver's writes are safe across
  // processes, and its keys tell drivers apart).
  void share_the_shader_cache()
  {
    const std::filesystem::path cache = files_.root / "cache";
    std::filesystem::create_directories(cache);
    std::filesystem::create_directories(PLAY_SHADER_CACHE);
    std::filesystem::create_directory_symlink(PLAY_SHADER_CACHE, cache / "mesa_shader_cache");
  }
};
