// The scenario process's frame: the script steps at most once a frame and
// never while something is waited for, the scene advances every frame, and
// the stick advances once per push.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "backends/input/di_application.h"
#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "script/scene/links.h"
#include "script/scenario_input.h"
#include "script/scene/scene_actions.h"
#include "script/scene/scene_layers.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_host.h"
#include "script/null_script_services.h"
#include "script/script_services.h"
#include "script/script_paths.h"
#include "script/system_flags.h"
#include "script/script_files.h"
#include "shell/frame_control.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "script/sprite/sprite_files.h"
#include "support/temp_folder.h"

namespace {

// A message window whose current window is shown; its text appears until
// it is completed.
struct shown_window : null_message_window_service {
  bool window_shown() override { return true; }
  bool text_appearing() override { return appearing; }
  // Clearing appearing makes the next text_appearing() answer false, as when a message has been
  // printed to its end. The count lets a test tell one completion from a repeated one.
  void complete_text() override
  {
    appearing = false;
    ++completed;
  }
  bool appearing = false;
  int completed = 0;
};

// SetUp leaves a recording script at its "top" label with the scenario process on the stack; the
// tests then call process_->Update() by hand, one call per frame. The input state, the frame
// control, the engine and the process stack are globals, so both SetUp and TearDown put them back.
class ScenarioProcessTest : public testing::Test {
 protected:
  void SetUp() override
  {
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    WriteScriptFile("_global", "function reload() end\nfunction init() end\n");
    // The script's one label counts its runs in the Lua global "steps". The "or 0" covers the
    // first run, when the global is still nil.
    WriteScriptFile(script_, RecordingScript(script_, "{top = function() steps = (steps or 0) + 1 end}"));
    ScenarioInput() = {};
    frame_control.active = 1;
    DestroyScriptEngine();
    const std::u16string path = ScriptResourcePath(std::u16string(script_.begin(), script_.end()));
    ASSERT_TRUE(ExecScriptEntry(&path, "top"));
    // The pointer is borrowed: the process belongs to the stack, and TearDown releases it there
    // with whatever a test pushed above it.
    process_ = CProcess::Top();
    ASSERT_NE(process_, nullptr);
  }
  void TearDown() override
  {
    ClearSceneObjects(nullptr);
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
    ScenarioInput() = {};
    frame_control.active = 1;
    // The tests point g_input at a local DIApplication, which is already destroyed when TearDown
    // runs, so the pointer must not survive into the next test.
    g_input = nullptr;
  }
  // Reads the script's counter from the running engine. A missing global reads as nil, which
  // lua_tointeger turns into 0, and the pop leaves the Lua stack as it was found.
  int Steps()
  {
    lua_State* L = CurrentScriptEngine()->lua.state;
    lua_getglobal(L, "steps");
    const int steps = int(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return steps;
  }

  // The process id gives test processes that run at the same time different script file names.
  std::string script_ = "proc" + std::to_string(::getpid());
  CProcess* process_ = nullptr;
  SpriteFiles files_;
};

TEST_F(ScenarioProcessTest, TheScriptStepsOnceAFrameAndNotWhileAWaitRuns)
{
  // The counts are compared with this start value, so steps taken while the entry was set up do
  // not matter.
  const int before = Steps();
  process_->Update(0.02);
  process_->Update(0.02);
  EXPECT_EQ(Steps(), before + 2);
  // The wait of 0.05 s falls to 0.03 and 0.01 in the next two frames, which leave the counter
  // alone. The third frame uses up the rest and already steps the script, and the wait ends at
  // exactly 0 instead of at -0.01.
  ScenarioInput().wait_time = 0.05;
  process_->Update(0.02);
  process_->Update(0.02);
  EXPECT_EQ(Steps(), before + 2);
  process_->Update(0.02);
  EXPECT_EQ(Steps(), before + 3);
  EXPECT_EQ(ScenarioInput().wait_time, 0.0);
}

TEST_F(ScenarioProcessTest, WithAnotherWindowActiveTheSceneAdvancesAndTheScriptDoesNot)
{
  const std::u16string file = files_.Write("moving", R"({"tag":"SPA2"})");
  CSprite* sprite = CreateSpriteObject(u"S", file.c_str());
  ASSERT_NE(sprite, nullptr);
  // The move needs 0.1 s and the three frames below give 0.15 s, so the sprite must stand at its
  // target although the window is inactive.
  sprite->actions = {MakeAction(ActionMoveTo, 100, 0, 0.1, 0)};
  frame_control.active = 0;
  const int before = Steps();
  for (int frame = 0; frame < 3; ++frame) process_->Update(0.05);
  EXPECT_EQ(Steps(), before);
  EXPECT_EQ(sprite->x, 100.0f);
}

TEST_F(ScenarioProcessTest, AHeldStickAdvancesOncePerPush)
{
  DIApplication input;
  g_input = &input;
  // Declared before the scoped_install, so the window is destroyed after it and outlives its
  // installation. Its text is not appearing, so an advance ends the page directly.
  shown_window window;
  scoped_install<message_window_service> installed(scenario_message_window(), window);
  ScenarioInputState& in = ScenarioInput();
  // The two arrays are read side by side, one entry a frame. The push to 1000 ends the page in
  // frame 1 only; holding it through frames 2 and 3 does nothing, and the return to 0 in frame 4
  // arms the stick again, so 950 in frame 5 counts as a new push.
  const int32_t positions[] = {0, 1000, 1000, 1000, 0, 950};
  const int32_t page_ends[] = {0, 1, 0, 0, 0, 1};
  for (size_t frame = 0; frame < std::size(positions); ++frame) {
    // The wait is set again in each frame, so that a page ended earlier cannot pass for one ended
    // now.
    in.page_wait = 1;
    input.pad.js.lY = positions[frame];
    process_->Update(0.02);
    EXPECT_EQ(in.page_wait == 0, page_ends[frame] == 1) << "frame " << frame;
  }
}

TEST_F(ScenarioProcessTest, OneWheelNotchCompletesTheTextAndTheNextFrameEndsThePage)
{
  DIApplication input;
  input.wheel_step = 120;
  g_input = &input;
  shown_window window;
  window.appearing = true;
  scoped_install<message_window_service> installed(scenario_message_window(), window);
  ScenarioInputState& in = ScenarioInput();
  in.page_wait = 1;
  // The value lies just beyond one wheel_step of 120, so it counts as a single notch. While text
  // is still appearing, the advance completes the text and leaves the page waiting.
  input.mouse.wheel = -121;  // one notch toward the player
  process_->Update(0.02);
  EXPECT_EQ(window.completed, 1);
  EXPECT_EQ(in.page_wait, 1);
  // The wheel is at rest in the second frame and the page still ends: the one notch serves both
  // frames. The completion count stays at 1, since there is no text left to complete.
  input.mouse.wheel = 0;
  process_->Update(0.02);
  EXPECT_EQ(in.page_wait, 0);
  EXPECT_EQ(window.completed, 1);
}

TEST_F(ScenarioProcessTest, ThePlayersAdvanceKeyTurnsThePage)
{
  temp_folder user;
  ::setenv("GAME_USER_ROOT", user.path().c_str(), 1);
  DIApplication input;
  g_input = &input;
  shown_window window;
  scoped_install<message_window_service> installed(scenario_message_window(), window);
  ScenarioInputState& in = ScenarioInput();
  // Plays one key press over two frames. Nothing polls the keyboard here, so the lambda moves the
  // state into previous_keys itself: the first frame sees the key newly down (0x80 is the pressed
  // bit), the second sees it released. The result tells whether either frame ended the page.
  auto tap = [&](int key) {
    in.page_wait = 1;
    input.keys[key] = 0x80;
    process_->Update(0.02);
    input.previous_keys[key] = input.keys[key];
    input.keys[key] = 0;
    process_->Update(0.02);
    // Without this the next tap of the same key would start with the key already held and would
    // not look like a new press.
    input.previous_keys[key] = 0;
    return in.page_wait == 0;
  };
  EXPECT_FALSE(tap('K')) << "K is no key of the scenario's own";
  // The unbound key is tried first, so the later success can only come from the binding. The other
  // entries stay zero. The same process goes on running, so the new value has to take effect
  // without a restart.
  DWORD keys[key_custom_entries] = {};
  keys[4] = 'K';
  ASSERT_TRUE(WriteRegistryValue(u"custom", u"KeyCustom", REG_BINARY, keys, sizeof keys));
  EXPECT_TRUE(tap('K')) << "bound to the advance entry";
  ::unsetenv("GAME_USER_ROOT");
}

TEST_F(ScenarioProcessTest, AModeProcessOnTopResetsTheSceneAndLocksTheInput)
{
  // Counts the resets by their argument: index 0 for a partial one, index 1 for a full one.
  struct : null_scene_service {
    void reset_for_mode_change(bool full) override { ++resets[full ? 1 : 0]; }
    int resets[2] = {0, 0};
  } scene;
  scoped_install<scene_service> installed(scenario_scene(), scene);
  const int(&resets)[2] = scene.resets;
  // A new process places itself on top of the stack. The scenario process is updated directly
  // although it is no longer the top one, and that is how it notices the mode above it. "Camp"
  // asks for a partial reset, "Battle" for a full one.
  CProcess* camp = new CProcess("Camp");
  process_->Update(0.02);
  EXPECT_EQ(resets[0], 1);
  EXPECT_EQ(ScenarioInput().input_lock, 1);
  // Camp has to leave first, so that Battle is the only mode above the scenario.
  camp->Release();
  new CProcess("Battle");
  process_->Update(0.02);
  EXPECT_EQ(resets[1], 1);
}

TEST_F(ScenarioProcessTest, AnEntryWithoutAPathCallsTheTopFramesScript)
{
  const std::u16string empty;
  // Frame 0 is the newest call and frame 1 its caller. The empty path takes over the caller's
  // script name, so both frames name the same script while the label is the one passed in.
  ASSERT_TRUE(CallScriptEntry(&empty, "top")) << "an empty path, as a battle event without a script of its own";
  ASSERT_NE(GetScriptFrameName(1), nullptr);
  EXPECT_EQ(*GetScriptFrameName(0), *GetScriptFrameName(1));
  EXPECT_EQ(*GetScriptFrameLabel(0), "top");

  // Without an engine there is no frame to take a script name from, so the empty path fails just
  // as the null one does.
  DestroyScriptEngine();
  EXPECT_FALSE(ExecScriptEntry(nullptr, "top"));
  EXPECT_FALSE(CallScriptEntry(nullptr, "top"));
  EXPECT_FALSE(CallScriptEntry(&empty, "top"));
}

TEST_F(ScenarioProcessTest, WithLowCancelAnAdvanceKeepsSkippingOnlyWhileLinksWait)
{
  // The setting is a global that TearDown does not restore, so the test saves it and puts it back
  // itself.
  const int32_t saved = settings::MsgSkipLowCancel;
  settings::MsgSkipLowCancel = 1;
  for (const int32_t shown : {1, 0}) {
    GetLinkState().shown = shown;
    // The flag and the advance are set anew in both passes, because the update may consume them.
    // With links shown (1) the skip survives the advance; with none shown (0) the same advance
    // ends it.
    StoreSystemFlagValue(MsgSkipFlag, 1);
    ScenarioInput().pending_advance = 1;
    process_->Update(0.02);
    EXPECT_EQ(GetSystemFlag(MsgSkipFlag), shown == 1) << "links shown " << shown;
  }
  GetLinkState() = {};
  StoreSystemFlagValue(MsgSkipFlag, 0);
  settings::MsgSkipLowCancel = saved;
}

}  // namespace
