/*
 * Sends commands and messages to the window procedure and the main thread's request handler, then
 * checks the settings, the registry and the messages posted in answer. Dialogs and menus run
 * headless: they end at once, so what remains to check is the state they leave behind. Much of
 * that state is global (frame_control, the overlay and disguise flags, the message queue), so
 * SetUp resets the flags and the tests drain the queue before they count messages.
 */
#include "foundation/registry.h"
#include "platform/posted_messages.h"
#include "shell/display_change_texts.h"
#include "shell/frame_control.h"
#include "shell/main_thread_requests.h"
#include "shell/message_loop.h"
#include "shell/settings.h"
#include "shell/text_entry.h"
#include "shell/window_menu.h"
#include "shell/window_proc.h"
#include "support/posted_messages.h"
#include "support/scoped_settings.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

class WindowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The process id keeps test processes that run at the same time out of each other's directory.
    // Leftovers of an earlier run with the same id are removed first.
    root_ = std::filesystem::temp_directory_path() / ("window-commands-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(root_);
    setenv("GAME_USER_ROOT", root_.c_str(), 1);
    // If this fails, the test body is skipped, but TearDown still runs.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    frame_control = FrameControl{};
    frame_overlay_visible = false;
    screen_disguise_active = false;
  }
  void TearDown() override
  {
    screen_disguise_active = false;
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    std::filesystem::remove_all(root_);
  }

  static void command(UINT id) { MainWindowProc(WM_COMMAND, id, 0); }

  // Gives 0xFFFFFFFF when the value can't be read, which none of the expected values equals.
  static DWORD stored(const char16_t* name)
  {
    DWORD value = 0, size = 0;
    return ReadRegistryValue(u"main", name, &value, sizeof value, &size) ? value : 0xFFFFFFFF;
  }

  std::filesystem::path root_;
  const scoped_settings kept_;
};

}  // namespace

TEST_F(WindowCommandsTest, CaptureFormatIsStoredUnlessItStaysTheDefault)
{
  command(IDM_CAPTURE_PNG);
  EXPECT_EQ(settings::CaptureFormat, 3);
  EXPECT_FALSE(RegistryValueExists(u"main", u"CaptureFormat")) << "the default is not stored on its own";
  // JPEG, format 1, is not the default, so this creates the value. The return to PNG must then
  // overwrite it, or the old 1 would stay in force.
  command(IDM_CAPTURE_JPEG);
  EXPECT_EQ(settings::CaptureFormat, 1);
  EXPECT_EQ(stored(u"CaptureFormat"), 1u);
  command(IDM_CAPTURE_PNG);
  EXPECT_EQ(stored(u"CaptureFormat"), 3u) << "once stored, the default is stored too";
}

TEST_F(WindowCommandsTest, BattleTextToggleStoresAndAnnouncesTheChange)
{
  // Empties the queue, so the comparison below sees only what the command posts.
  drain_posted_messages();
  command(IDM_BATTLE_TEXT);
  EXPECT_EQ(settings::BtlTextVisible, 0);
  EXPECT_EQ(stored(u"BtlTextVisible"), 0u);
  EXPECT_EQ(drain_posted_messages(), std::vector<UINT>{WM_SETTINGS_CHANGED});
  command(IDM_BATTLE_TEXT);
  EXPECT_EQ(settings::BtlTextVisible, 1);
  EXPECT_EQ(stored(u"BtlTextVisible"), 1u);
}

TEST_F(WindowCommandsTest, ADisguiseLetsOnlyItsCommandsThrough)
{
  // The overlay is switched on before the disguise starts. A toggle that wrongly got through would
  // then show as false.
  command(IDM_FRAME_OVERLAY);
  EXPECT_TRUE(frame_overlay_visible);
  screen_disguise_active = true;
  command(IDM_FRAME_OVERLAY);
  EXPECT_TRUE(frame_overlay_visible) << "the overlay toggle does not work under a disguise";
  command(IDM_CAPTURE_JPEG);
  EXPECT_EQ(settings::CaptureFormat, 1);
  // The capture format and the battle text still change under a disguise; the text goes from its
  // default 1 to 0.
  command(IDM_BATTLE_TEXT);
  EXPECT_EQ(settings::BtlTextVisible, 0);
}

TEST_F(WindowCommandsTest, MenuLoopPausesUnlessADisguiseKeepsIt)
{
  MainWindowProc(WM_ENTERMENULOOP, 0, 0);
  EXPECT_EQ(frame_control.paused, 1);
  MainWindowProc(WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(frame_control.paused, 0);
  screen_disguise_active = true;
  MainWindowProc(WM_ENTERMENULOOP, 0, 0);
  // With a disguise active, leaving the menu does not lift the pause that entering it set.
  MainWindowProc(WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(frame_control.paused, 1);
}

TEST_F(WindowCommandsTest, TextEntryDialogOutcomes)
{
  // One run of the dialog: what is requested, what the player does, the limit the dialog is told,
  // and the resulting text and accepted flag.
  struct row {
    const char* name;
    std::u16string initial;
    int32_t maximum;
    bool ok;
    std::u16string typed;
    int32_t limit_seen;
    std::u16string text;
    uint8_t accepted;
  };
  // Zero and negative maxima both reach the dialog as 0, meaning no limit. The cut counts UTF-16
  // units: "a" and the emoji take 1 + 2 = 3, and a maximum of 2 would fall between the halves of
  // the pair, so the whole emoji goes and "a" remains.
  const row rows[] = {
      {"ok", u"Rin", INT_MAX, true, u"Sora", INT_MAX, u"Sora", 1},
      {"cancel keeps the text", u"Rin", INT_MAX, false, u"Sora", INT_MAX, u"Rin", 0},
      {"ok with nothing typed", u"Rin", INT_MAX, true, u"", INT_MAX, u"", 1},
      {"no limit", u"", 0, true, u"abc", 0, u"abc", 1},
      {"negative maximum is no limit", u"", -5, true, u"abc", 0, u"abc", 1},
      {"cut to the maximum", u"", 3, true, u"abcdef", 3, u"abc", 1},
      {"a surrogate pair is not split", u"", 2, true, u"a\U0001F600", 2, u"a", 1},
  };
  for (const row& r : rows) {
    INPUTTEXTINFO request;
    request.prompt = u"name?";
    request.text = r.initial;
    request.maximum_length = r.maximum;
    // The state goes from 1 before the dialog to 2 while it is shown and 3 once it has ended.
    request.state = 1;
    run_text_entry(request, [&](const std::u16string& prompt, std::u16string& text, int32_t limit) {
      EXPECT_EQ(prompt, u"name?");
      EXPECT_EQ(text, r.initial);
      EXPECT_EQ(limit, r.limit_seen) << r.name;
      EXPECT_EQ(request.state, 2);
      EXPECT_EQ(frame_control.dialog_box_mode, 1) << "shown in dialog-box mode";
      // The text is written even when the answer is cancel, so that row shows that the dialog's
      // edits are thrown away.
      text = r.typed;
      return r.ok;
    });
    EXPECT_EQ(request.state, 3) << r.name;
    EXPECT_EQ(request.text, r.text) << r.name;
    EXPECT_EQ(request.accepted, r.accepted) << r.name;
    EXPECT_EQ(frame_control.dialog_box_mode, 0);
  }
}

TEST_F(WindowCommandsTest, ATextRequestIsShownOnlyOnce)
{
  // The second request replaces the first before either is served: the first ends in state 4
  // without being shown, the second is shown and ends in 3. Two messages were posted, though, so
  // the handler runs twice.
  auto first = RequestTextInput(u"name?", u"");
  auto second = RequestTextInput(u"name?", u"Rin");
  LRESULT result = 0;
  ServeMainThreadRequest(WM_TEXT_INPUT, 0, 0, result);
  EXPECT_EQ(first->state, 4);
  EXPECT_EQ(second->state, 3);
  // A shown dialog resets accepted; the second post must leave it alone.
  second->accepted = 1;
  ServeMainThreadRequest(WM_TEXT_INPUT, 0, 0, result);
  EXPECT_EQ(second->accepted, 1);
  EXPECT_EQ(dialog_box_depth, 0);
}

TEST_F(WindowCommandsTest, DisplayChangeDialog)
{
  // 0 stands for a failed change to full screen, 1 for a failed change to a window. Both share
  // their second line; only the first case adds a third.
  const auto to_full_screen = display_change_dialog_texts(0).lines;
  ASSERT_EQ(to_full_screen.size(), 3u) << "with the hint";
  EXPECT_EQ(to_full_screen[0], u"フルスクリーンモードへの切り替えに失敗しました。");
  const auto to_window = display_change_dialog_texts(1).lines;
  ASSERT_EQ(to_window.size(), 2u);
  EXPECT_EQ(to_window[0], u"ウィンドウモードへの切り替えに失敗しました。");
  EXPECT_EQ(to_window[1], to_full_screen[1]);

  drain_posted_messages();
  // Starts at 1, so that a 0 afterwards shows the handler set it.
  LRESULT result = 1;
  EXPECT_TRUE(ServeMainThreadRequest(WM_DISPLAY_CHANGE_FAILED, 0, 1, result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(drain_posted_messages().empty()) << "headless the game resumes";
  EXPECT_EQ(dialog_box_depth, 0);
  EXPECT_EQ(frame_control.paused, 0);
}

// The settings chosen with a key or with the pointer (the system menu's
// Settings row clicked) open the dialog; headless it only announces the
// settings as changed once it has been "closed".
TEST_F(WindowCommandsTest, TheSettingsOpenChosenByKeyOrByThePointer)
{
  for (const UINT id : {IDM_CONFIG, IDM_CONFIG_BY_POINTER}) {
    drain_posted_messages();
    command(id);
    EXPECT_EQ(drain_posted_messages(), std::vector<UINT>{WM_SETTINGS_CHANGED}) << id;
    EXPECT_EQ(frame_control.dialog_box_mode, 0) << id;
  }
}

TEST_F(WindowCommandsTest, HeadlessWindowMenuChoosesNothing)
{
  drain_posted_messages();
  OpenWindowMenu();
  EXPECT_TRUE(drain_posted_messages().empty());
  EXPECT_EQ(frame_control.paused, 0) << "the menu loop ended";
}

TEST_F(WindowCommandsTest, AnAcceleratorKeyTypesNoCharacter)
{
  clear_typed_characters();
  // SDL reports a key press and the character it types as two events. Both are queued before
  // dispatching, so the loop meets them in the order a keyboard would give. The modifier goes into
  // the event and into SDL's own state, to keep the two in agreement.
  auto press = [](SDL_Scancode scancode, SDL_Keycode key, Uint16 mod, const char* text) {
    SDL_SetModState(static_cast<SDL_Keymod>(mod));
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym = {scancode, key, mod, 0};
    SDL_PushEvent(&down);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
    SDL_PushEvent(&typed);
    DispatchWaitingMessages();
  };
  press(SDL_SCANCODE_I, SDLK_i, KMOD_LSHIFT, "I");
  EXPECT_TRUE(frame_overlay_visible);
  EXPECT_EQ(typed_characters(), "");
  // Plain "i" is no accelerator: the overlay stays as it was and the character arrives, so the
  // swallowing did not outlast the earlier press.
  press(SDL_SCANCODE_I, SDLK_i, KMOD_NONE, "i");
  EXPECT_TRUE(frame_overlay_visible);
  EXPECT_EQ(typed_characters(), "i");
  // SDL keeps the modifier state for the whole process, so it is cleared for later tests.
  SDL_SetModState(KMOD_NONE);
}
