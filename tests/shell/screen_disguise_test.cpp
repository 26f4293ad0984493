/*
 * Starts the disguises through StartDisguise() or through window messages, and checks the window,
 * sound, tray, questions and memo by what the fake services recorded. The setting for the current
 * screen mode picks the kind, and active_disguise with screen_disguise_active tells whether one is
 * shown. The black and tray kinds stay until End() or a restoring command, while the notepad kind
 * runs inside StartDisguise() and is over when that returns. For this reason the notepad is tested
 * from a script that the fake desktop calls in the middle. The fixture resets the globals before
 * each test, as they outlive it.
 */
#include "shell/screen_disguise.h"

#include "foundation/product_info.h"
#include "foundation/resource_paths.h"
#include "platform/dialog_control.h"
#include "platform/message_box.h"
#include "platform/posted_messages.h"
#include "platform/product_identity.h"
#include "shell/frame_control.h"
#include "shell/local_text.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/music_volume_limit.h"
#include "shell/null_services.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_icon.h"
#include "shell/window_proc.h"
#include "support/demo_data.h"
#include "support/posted_messages.h"
#include "support/program_files.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"
#include "tlib/log_capture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

struct watched_sound : null_sound_service {
  int32_t master_volume() override { return master; }
  void set_master_volume(int32_t volume) override { master = volume; }
  // Notes the limit as it stands at the moment of the call, which shows whether the limit was
  // changed before the refresh or too late for it.
  void refresh_music_volume() override { heard_limits.push_back(music_volume_limit.load()); }
  void pause_music(bool pause) override { music_paused = pause; }
  // Neither silence nor full volume, so a test can tell the player's own volume from a default put
  // back in its place.
  int32_t master = -300;
  bool music_paused = false;
  std::vector<int> heard_limits;
};

// A desktop where the player answers every question the same way (in the
// disguise's own dialog when it can be made, else in the Yes/No box), the
// tray takes its icon when asked to, and the notepad runs a script of its
// own.
struct scripted_desktop : null_desktop_service {
  int ask_yes_no(const std::u16string& text, const std::u16string&) override
  {
    questions.push_back(text);
    return answer;
  }
  int ask_question(const question_dialog_layout& question) override
  {
    // A result of 0 means that no dialog could be made, and the question then goes to ask_yes_no.
    // Nothing is recorded here in that case, so each question lands in just one of the two lists.
    if (!dialog_works) return 0;
    dialog_questions.push_back(question);
    return answer;
  }
  bool add_tray_icon(const std::u16string& tip, const icon_picture& picture) override
  {
    // Tip and picture are kept even when the tray refuses the icon. With tray_works false, a
    // disguise of type 3 comes out as the black screen.
    tray_tip = tip;
    tray_picture = picture;
    return tray_works;
  }
  void remove_tray_icon() override { ++trays_removed; }
  int show_tray_menu(const std::vector<popup_menu_entry>&) override { return tray_choice; }
  bool run_notepad(notepad_page& page) override
  {
    // Without a script the notepad counts as not shown. With one, the script runs to its end
    // before this returns, so the disguise is active during the script and no longer.
    if (!notepad) return false;
    notepad(page);
    return true;
  }

  int answer = IDNO;
  bool dialog_works = false;
  std::vector<question_dialog_layout> dialog_questions;
  bool tray_works = false;
  int tray_choice = 0;
  int trays_removed = 0;
  std::u16string tray_tip;
  icon_picture tray_picture;
  std::vector<std::u16string> questions;
  std::function<void(notepad_page&)> notepad;
};

class ScreenDisguise : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ::setenv("GAME_USER_ROOT", root_.path().c_str(), 1);
    init_path_tables(kMakerAndProduct);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    frame_control = FrameControl{};
    main_window::windowed_state = 1;
    music_volume_limit = 10000;
    // Drops the memo held in memory, so that a test does not see the text of the one before it.
    ForgetMemo();
  }
  void TearDown() override
  {
    // Ends a disguise that a test left behind, for instance after a failed ASSERT. This happens in
    // TearDown because the fake services are still installed then; the members are destroyed
    // later.
    if (active_disguise) active_disguise->End();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  temp_folder root_;
  scoped_settings settings_;
  watched_sound sound_;
  scripted_desktop desktop_;
  // The installs are declared after the fakes they point to. Members are destroyed in reverse
  // order, so each install goes while its fake still exists.
  scoped_install<sound_service> with_sound_{shell_sound(), sound_};
  scoped_install<desktop_service> with_desktop_{shell_desktop(), desktop_};
  window_proc_commands window_commands_;
  scoped_install<window_command_service> with_window_commands_{shell_window_commands(), window_commands_};
};

// Type 2 starts and yet leaves nothing active, because the notepad has come and gone within the
// call. Type 3 gives the black screen as the tray takes no icon here, and 7, a number without a
// kind of its own, gives it too.
TEST_F(ScreenDisguise, TheKindFollowsTheSettingOfTheScreenMode)
{
  struct row {
    int32_t type;
    bool started;
    const char* active;
  } rows[] = {{0, false, "none"}, {1, true, "black"}, {2, true, "none"}, {3, true, "black"}, {7, true, "black"}};
  for (const row& r : rows) {
    settings::WindowDisguiseType = r.type;
    // Set to 0 so that reading the wrong one of the two settings would fail the rows that expect a
    // start.
    settings::FullScreenDisguiseType = 0;
    EXPECT_EQ(CanDisguise(), r.type != 0) << r.type;
    EXPECT_EQ(StartDisguise(), r.started) << r.type;
    const std::string active = !active_disguise                                             ? "none"
                               : dynamic_cast<TDISGUISE_BLACK*>(active_disguise) != nullptr ? "black"
                                                                                            : "other";
    EXPECT_EQ(active, r.active) << r.type;
    EXPECT_EQ(screen_disguise_active, active_disguise != nullptr);
    if (active_disguise) active_disguise->End();
  }
  // Full screen reads its own setting.
  main_window::windowed_state = 0;
  // The window setting would allow a disguise, but windowed_state is 0 now, so the full-screen
  // setting, still 0, decides.
  settings::WindowDisguiseType = 1;
  EXPECT_FALSE(CanDisguise());
  EXPECT_FALSE(StartDisguise());
}

TEST_F(ScreenDisguise, SilenceLastsAsLongAsTheDisguise)
{
  settings::WindowDisguiseType = 1;
  ASSERT_TRUE(StartDisguise());
  EXPECT_EQ(sound_.master, -10000);
  EXPECT_EQ(music_volume_limit.load(), 0);
  EXPECT_TRUE(sound_.music_paused);
  // One refresh, made after the limit had gone to 0. If the limit were lowered after the refresh,
  // the list would hold 10000 and the music would not have heard of the change.
  EXPECT_EQ(sound_.heard_limits, std::vector<int>{0});
  ASSERT_TRUE(active_disguise->End());
  EXPECT_FALSE(screen_disguise_active);
  EXPECT_EQ(sound_.master, -300);
  EXPECT_EQ(music_volume_limit.load(), 10000);
  EXPECT_FALSE(sound_.music_paused);
  // End() keeps the same order: first the limit goes back to 10000, then the refresh.
  EXPECT_EQ(sound_.heard_limits, (std::vector<int>{0, 10000}));
}

TEST_F(ScreenDisguise, F1AgainAsksAndNoKeepsTheBlackScreen)
{
  settings::WindowDisguiseType = 1;
  MainWindowProc(WM_COMMAND, IDM_DISGUISE, 0);
  ASSERT_TRUE(screen_disguise_active);
  EXPECT_TRUE(desktop_.questions.empty());

  desktop_.answer = IDNO;
  // The same command that started the disguise now asks text 136 first, and No changes nothing.
  MainWindowProc(WM_COMMAND, IDM_DISGUISE, 0);
  ASSERT_EQ(desktop_.questions.size(), 1u);
  EXPECT_EQ(desktop_.questions[0], system_text(136));
  EXPECT_TRUE(screen_disguise_active);

  // The notepad's restore item works only while a disguise is shown.
  desktop_.answer = IDYES;
  MainWindowProc(WM_COMMAND, IDM_DISGUISE_RETURN, 0);
  EXPECT_FALSE(screen_disguise_active);
  EXPECT_EQ(frame_control.paused, 0);
  // No disguise is left, so the command does nothing and asks nothing: the count below stays at 2,
  // one question for the refused return and one for the accepted.
  MainWindowProc(WM_COMMAND, IDM_DISGUISE_RETURN, 0);
  EXPECT_FALSE(screen_disguise_active);
  EXPECT_EQ(desktop_.questions.size(), 2u);
}

TEST_F(ScreenDisguise, ClosingTheWindowUnderADisguiseAsksToQuit)
{
  settings::WindowDisguiseType = 1;
  ASSERT_TRUE(StartDisguise());
  // Clears whatever is waiting, so that the checks below see just what WM_CLOSE posts.
  drain_posted_messages();
  desktop_.answer = IDNO;
  MainWindowProc(WM_CLOSE, 0, 0);
  EXPECT_TRUE(drain_posted_messages().empty());
  EXPECT_EQ(desktop_.questions.back(), system_text(137));
  desktop_.answer = IDYES;
  MainWindowProc(WM_CLOSE, 0, 0);
  // Yes does not quit on the spot: it posts WM_QUIT_GAME once, for the message loop to handle.
  EXPECT_EQ(drain_posted_messages(), std::vector<UINT>{WM_QUIT_GAME});
}

TEST_F(ScreenDisguise, TheTrayRestoresOnAClickAskingOnlyInAWindow)
{
  struct row {
    int32_t windowed;
    std::size_t questions;
  } rows[] = {{1, 1}, {0, 0}};
  for (const row& r : rows) {
    main_window::windowed_state = r.windowed;
    // Both settings get the tray kind, so each row starts it whichever of the two its screen mode
    // reads.
    settings::WindowDisguiseType = settings::FullScreenDisguiseType = 3;
    desktop_.tray_works = true;
    desktop_.questions.clear();
    ASSERT_TRUE(StartDisguise());
    ASSERT_NE(dynamic_cast<TDISGUISE_HIDE*>(active_disguise), nullptr);
    EXPECT_EQ(desktop_.tray_tip, GetProductTitle());
    // Matters in the window row alone; in full screen the click restores without asking, so the
    // answer is not used.
    desktop_.answer = IDYES;
    MainWindowProc(WM_TRAY_NOTIFY, 0, TRAY_LEFT_UP);
    EXPECT_FALSE(screen_disguise_active) << r.windowed;
    EXPECT_EQ(desktop_.questions.size(), r.questions) << r.windowed;
  }
  // One removal for each of the two rounds: every restored disguise takes its icon out of the
  // tray.
  EXPECT_EQ(desktop_.trays_removed, 2);
}

// The icons as the demo data has them, loose beside the test program.
void place_icon_pictures()
{
  for (const char* name : {"program", "notepad", "disguise"}) {
    const std::string bytes = demo_source(std::string("bmp/icon/") + name + ".png");
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on, marked
    // as failed.
    ASSERT_FALSE(bytes.empty()) << name;
    write_program_file(std::string("bmp/icon/") + name + ".png", bytes);
  }
}

TEST_F(ScreenDisguise, TheIconPicturesAreSmallAndDistinct)
{
  place_icon_pictures();
  std::vector<std::vector<uint32_t>> seen;
  for (const int id : {kProgramIcon, kNotepadIcon, kDisguiseIcon}) {
    const icon_picture picture = load_icon_picture(id);
    EXPECT_EQ(picture.width, 48) << id;
    ASSERT_EQ(picture.pixels.size(), 48u * 48u) << id;
    // Row 24, column 24 of a 48 by 48 picture, so index 1176. The top byte of a pixel is its
    // opacity.
    EXPECT_EQ(picture.pixels[24 * 48 + 24] >> 24, 0xFFu) << id << ": the middle is opaque";
    EXPECT_EQ(picture.pixels[0] >> 24, 0u) << id << ": the corner lets the desktop through";
    // Compared with each picture loaded before it, so two ids that share one picture would be
    // noticed.
    for (const auto& other : seen) EXPECT_NE(picture.pixels, other) << id;
    seen.push_back(picture.pixels);
  }
  log_capture log;
  // An id without a picture gives an empty one and a line in the log, not a failure that stops the
  // caller.
  EXPECT_TRUE(load_icon_picture(103).empty());
  EXPECT_NE(log.take().find("window icon 103"), std::string::npos);
}

TEST_F(ScreenDisguise, EachDisguiseLendsTheWindowItsIconAndGivesTheOwnOneBack)
{
  place_icon_pictures();
  struct row {
    int32_t type;
    int icon;
  } rows[] = {{1, kDisguiseIcon}, {3, kDisguiseIcon}, {2, kNotepadIcon}};
  desktop_.tray_works = true;
  int during = 0;
  icon_picture notepad_icon;
  // The notepad's icon must be read in here, since the window has its own icon back when
  // StartDisguise() returns. The other two kinds are still active then and are read in the loop.
  desktop_.notepad = [&](notepad_page& page) {
    during = window_icon();
    notepad_icon = page.icon();
  };
  for (const row& r : rows) {
    settings::WindowDisguiseType = r.type;
    ASSERT_EQ(window_icon(), kProgramIcon) << r.type;
    ASSERT_TRUE(StartDisguise());
    if (active_disguise) {
      during = window_icon();
      active_disguise->End();
    }
    EXPECT_EQ(during, r.icon) << r.type;
    EXPECT_EQ(window_icon(), kProgramIcon) << r.type;
  }
  // The tray picture was left by the row of type 3, the one kind here that uses the tray.
  EXPECT_EQ(desktop_.tray_picture.pixels, load_icon_picture(kDisguiseIcon).pixels);
  EXPECT_EQ(notepad_icon.pixels, load_icon_picture(kNotepadIcon).pixels);
}

// The questions come in the disguise's own dialog, under the disguise's
// caption with its icon, Yes and No in the language in use; the Yes/No box
// asks only where that dialog cannot be made.
TEST_F(ScreenDisguise, TheQuestionsAreTheDisguisesOwnDialog)
{
  place_icon_pictures();
  desktop_.dialog_works = true;
  settings::WindowDisguiseType = 1;
  ASSERT_TRUE(StartDisguise());
  desktop_.answer = IDNO;
  // While a disguise is shown, this call asks whether to end it. No gives false and keeps the
  // black screen.
  EXPECT_FALSE(StartDisguise());
  EXPECT_TRUE(screen_disguise_active);
  // The setting changes while the black screen is still up. The second question nevertheless
  // carries the black screen's caption and icon, so these come from the disguise shown and not
  // from the setting.
  settings::WindowDisguiseType = 2;
  desktop_.answer = IDYES;
  EXPECT_TRUE(StartDisguise());
  EXPECT_FALSE(screen_disguise_active);
  // Closing the notepad asks text 137, under the notepad's own caption and icon. The result 1
  // tells the desktop that it may close.
  desktop_.notepad = [](notepad_page& page) { EXPECT_EQ(page.command(WM_CLOSE), 1); };
  EXPECT_TRUE(StartDisguise());
  EXPECT_TRUE(desktop_.questions.empty()) << "the Yes/No box asked";

  struct row {
    int text;
    std::u16string caption;
    int icon;
  };
  const std::vector<row> rows = {{136, GetProductTitle(), kDisguiseIcon},
                                 {136, GetProductTitle(), kDisguiseIcon},
                                 {137, system_text(139), kNotepadIcon}};
  ASSERT_EQ(desktop_.dialog_questions.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const question_dialog_layout& asked = desktop_.dialog_questions[i];
    EXPECT_EQ(asked.question, system_text(rows[i].text)) << i;
    EXPECT_EQ(asked.title, rows[i].caption) << i;
    EXPECT_EQ(asked.yes, u"はい(&Y)") << i;
    EXPECT_EQ(asked.no, u"いいえ(&N)") << i;
    EXPECT_FALSE(asked.icon.empty()) << i;
    EXPECT_EQ(asked.icon.pixels, load_icon_picture(rows[i].icon).pixels) << i;
  }
  // Throws away the quit message that the Yes in the notepad posted.
  drain_posted_messages();

  // The same question again with no dialog to be had: it moves to the Yes/No box, and the dialog
  // list does not grow.
  desktop_.dialog_works = false;
  settings::WindowDisguiseType = 1;
  ASSERT_TRUE(StartDisguise());
  desktop_.answer = IDNO;
  EXPECT_FALSE(StartDisguise());
  EXPECT_EQ(desktop_.questions, std::vector<std::u16string>{system_text(136)});
  EXPECT_EQ(desktop_.dialog_questions.size(), rows.size());
}

// A lone line feed becomes CR LF, and a CR LF already there is not doubled. The result is 20 units
// and the mark, so 42 bytes in the file.
TEST_F(ScreenDisguise, TheMemoIsUtf16WithAMarkAndCrLf)
{
  ASSERT_TRUE(SaveMemo(u"first\nsecond\r\nthird"));
  const std::u16string expected = u"\uFEFFfirst\r\nsecond\r\nthird";
  EXPECT_EQ(temp_folder::read(root_.path() / "memo.txt"),
            std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
  // Makes LoadMemo() read the file instead of the text still in memory. The mark does not come
  // back as part of the text.
  ForgetMemo();
  EXPECT_EQ(LoadMemo(), u"first\r\nsecond\r\nthird");
}

TEST_F(ScreenDisguise, AMemoThatCannotBeWrittenIsKeptAndLogged)
{
  log_capture log;
  const std::filesystem::path root = std::getenv("GAME_USER_ROOT");
  // A folder with the memo's name stands in the way, so the file cannot be opened for writing.
  std::filesystem::create_directories(root / "memo.txt");
  EXPECT_FALSE(SaveMemo(u"kept\r\ntext"));
  EXPECT_NE(log.take().find("Error: TDISGUISE_NOTEPAD: The memo cannot be written."), std::string::npos);
  // The text comes from memory, as no file was written. A failed save must not cost the player
  // what was typed.
  EXPECT_EQ(LoadMemo(), u"kept\r\ntext");
}

TEST_F(ScreenDisguise, AMemoThatFailedIsWrittenAtTheEnd)
{
  log_capture log;
  const std::filesystem::path root = std::getenv("GAME_USER_ROOT");
  std::filesystem::create_directories(root / "memo.txt");
  EXPECT_FALSE(SaveMemo(u"late"));
  std::filesystem::remove(root / "memo.txt");
  // With the folder gone, the text kept from the failed save can be written. Success also ends the
  // wait, so the second call below creates no file.
  WriteUnsavedMemo();
  const std::u16string expected = u"\uFEFFlate";
  EXPECT_EQ(temp_folder::read(root / "memo.txt"),
            std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
  std::filesystem::remove(root / "memo.txt");
  WriteUnsavedMemo();
  EXPECT_FALSE(std::filesystem::exists(root / "memo.txt")) << "written once: nothing more to do";
}

TEST_F(ScreenDisguise, TheNotepadShowsTheMemoAndSavesItOnClosing)
{
  settings::WindowDisguiseType = 2;
  SaveMemo(u"old");
  std::u16string shown;
  desktop_.answer = IDYES;
  desktop_.notepad = [&](notepad_page& page) {
    EXPECT_TRUE(screen_disguise_active);
    EXPECT_EQ(page.title(), system_text(138));
    EXPECT_FALSE(page.covers_screen());
    // Stands in for the edit field that opened() expects. It is no window and measures nothing, so
    // no real control is needed.
    struct no_control : dialog_control {
      bool is_window() const override { return false; }
      int vertical_dpi() const override { return 96; }
      LRESULT set_font(dialog_font*) override { return 0; }
      bool measure_text(int&) const override { return false; }
      RECT rect() const override { return {}; }
      void resize(int, int) override {}
    } edit;
    shown = page.opened(edit);
    // The disguise command inside the notepad asks text 136, and Yes gives 1, the sign to close.
    // The text is handed over afterwards, in closed().
    EXPECT_EQ(page.command(IDM_DISGUISE), 1);
    page.closed(u"typed\nline");
  };
  EXPECT_TRUE(StartDisguise());
  EXPECT_EQ(shown, u"old");
  EXPECT_FALSE(screen_disguise_active);
  EXPECT_EQ(desktop_.questions, std::vector<std::u16string>{system_text(136)});
  // The memory is dropped first, so the text below can come from nowhere but the file, with its
  // line feed turned into CR LF.
  ForgetMemo();
  EXPECT_EQ(LoadMemo(), u"typed\r\nline");
}

TEST_F(ScreenDisguise, TheNotepadCoversTheScreenOnlyInFullScreen)
{
  struct row {
    int32_t windowed;
    bool covers;
    bool window_form;
  } rows[] = {{1, false, true}, {0, true, false}};
  settings::WindowDisguiseType = 2;
  settings::FullScreenDisguiseType = 2;
  for (const row& r : rows) {
    main_window::windowed_state = r.windowed;
    // Both begin as the opposite of what the row expects, so a script that never runs fails the
    // checks.
    bool covers = !r.covers, window_form = !r.window_form;
    desktop_.notepad = [&](notepad_page& page) {
      covers = page.covers_screen();
      window_form = dynamic_cast<TDISGUISE_NOTEPAD_WINDOW*>(active_disguise) != nullptr;
    };
    EXPECT_TRUE(StartDisguise()) << r.windowed;
    EXPECT_EQ(covers, r.covers) << r.windowed;
    EXPECT_EQ(window_form, r.window_form) << r.windowed;
    EXPECT_FALSE(screen_disguise_active) << "the notepad's disguise ends with it";
  }
}

// Three commands lead to the quit question: the window's close, IDCANCEL and IDM_EXIT. With No the
// command gives 0 and posts nothing, and the same goes for a refused IDM_DISGUISE_RETURN.
TEST_F(ScreenDisguise, ClosingTheNotepadWithYesQuitsTheGame)
{
  settings::WindowDisguiseType = 2;
  drain_posted_messages();
  struct row {
    int command;
    int answer;
    int closes;
    bool quits;
  } rows[] = {{WM_CLOSE, IDNO, 0, false},
              {WM_CLOSE, IDYES, 1, true},
              {IDCANCEL, IDYES, 1, true},
              {IDM_EXIT, IDYES, 1, true},
              {IDM_DISGUISE_RETURN, IDNO, 0, false}};
  for (const row& r : rows) {
    desktop_.answer = r.answer;
    // No expected result is -1, so it shows when the script did not run.
    int closes = -1;
    desktop_.notepad = [&](notepad_page& page) { closes = page.command(r.command); };
    EXPECT_TRUE(StartDisguise());
    EXPECT_EQ(closes, r.closes) << r.command;
    EXPECT_EQ(drain_posted_messages() == std::vector<UINT>{WM_QUIT_GAME}, r.quits) << r.command;
  }
}

}  // namespace
