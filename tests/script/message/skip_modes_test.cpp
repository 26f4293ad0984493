#include <gtest/gtest.h>

#include <memory>

#include "script/message/mode_animation.h"
#include "script/message/read_marks.h"
#include "script/message/skip_modes.h"
#include "runtime/scenario_services.h"
#include "runtime/skip_input.h"
#include "script/null_script_services.h"
#include "script/scenario_input.h"
#include "script/scene/scenario_engine_link.h"
#include "script/script_services.h"
#include "script/sprite/sprite.h"
#include "script/system_flags.h"
#include "script/sprite/sprite_files.h"
#include "shell/process.h"
#include "support/scoped_settings.h"

namespace {

struct HookLog {
  int button_updates = 0;
  int indicator_refreshes = 0;
  bool popup_blocks = false;
  bool backlog_open = false;
};
HookLog g_hooks;

// The buttons, pop-ups and backlog around the modes, recorded in g_hooks.
struct recording_backlog : null_backlog_service {
  bool view_open() override { return g_hooks.backlog_open; }
  void close_view() override { g_hooks.backlog_open = false; }
  void update_buttons() override { ++g_hooks.button_updates; }
  bool popup_blocks() override { return g_hooks.popup_blocks; }
};

struct recording_window : null_message_window_service {
  void refresh_mode_indicator() override { ++g_hooks.indicator_refreshes; }
};

class SkipModesTest : public testing::Test {
 protected:
  void SetUp() override
  {
    // The debug flag is left as it is; the others start at 0, so no mode or ban carries over from
    // an earlier test.
    for (uint32_t i = 0; i < SystemFlagCount; ++i)
      if (i != DebugMsgFlag) StoreSystemFlagValue(static_cast<SystemFlag>(i), 0);
    ScenarioInput() = {};
    ReadMarks().current_unread = false;
    g_hooks = {};
  }
  void TearDown() override
  {
    for (uint32_t i = 0; i < SystemFlagCount; ++i)
      if (i != DebugMsgFlag) StoreSystemFlagValue(static_cast<SystemFlag>(i), 0);
    ReadMarks().current_unread = false;
  }
  scoped_settings settings_;
  recording_backlog backlog_;
  recording_window window_;
  // Declared after the services, so these are destroyed first and do not outlast the objects they
  // refer to.
  scoped_install<backlog_service> backlog_installed_{scenario_backlog(), backlog_};
  scoped_install<message_window_service> window_installed_{scenario_message_window(), window_};
};

TEST_F(SkipModesTest, SkipStartsOnlyOnReadTextUnlessUnseenTextIsSkipped)
{
  ReadMarks().current_unread = true;
  ToggleSkipMode();
  EXPECT_FALSE(GetSystemFlag(MsgSkipMode));
  // A refused toggle still updates the buttons and the indicator, once each.
  EXPECT_EQ(g_hooks.button_updates, 1);
  EXPECT_EQ(g_hooks.indicator_refreshes, 1);

  settings::MsgSkipUnseen = 1;
  StoreSystemFlagValue(MsgAutoMode, 1);
  ToggleSkipMode();
  EXPECT_TRUE(GetSystemFlag(MsgSkipMode));
  EXPECT_TRUE(GetSystemFlag(MsgSkipFlag));
  EXPECT_FALSE(GetSystemFlag(MsgAutoMode));  // the modes exclude each other
  ToggleSkipMode();
  EXPECT_FALSE(GetSystemFlag(MsgSkipMode));
  EXPECT_FALSE(GetSystemFlag(MsgSkipFlag));

  StoreSystemFlagValue(DisableSkip, 1);
  ToggleSkipMode();
  // MsgSkipMode is the switch, MsgSkipFlag tells whether skipping takes effect. DisableSkip holds
  // back the second but not the first.
  EXPECT_TRUE(GetSystemFlag(MsgSkipMode));
  EXPECT_FALSE(GetSystemFlag(MsgSkipFlag));  // switched on, but not skipping
  ToggleSkipMode();

  // The toggle just before switched the mode off, so it would come on here if the pop-up did not
  // block it.
  g_hooks.popup_blocks = true;
  ToggleSkipMode();
  EXPECT_FALSE(GetSystemFlag(MsgSkipMode));
}

TEST_F(SkipModesTest, SkipRequestFollowsModeKeysAndWindow)
{
  const struct {
    const char* what;
    // In order: Ctrl is held, the window is active, the skip key is held. Ctrl needs the active
    // window, while skip mode goes on without it unless PauseInactive is set.
    SkipInput input;
    SystemFlag flag;  // set for the case; SystemFlagCount for none
    int pause_inactive;
    bool skips;
  } cases[] = {
      {"nothing", {false, true, false}, SystemFlagCount, 0, false},
      {"ctrl", {true, true, false}, SystemFlagCount, 0, true},
      {"ctrl after a load", {true, true, false}, CancelLoadSkip, 0, false},
      {"ctrl in another window", {true, false, false}, SystemFlagCount, 0, false},
      {"skip key", {false, true, true}, SystemFlagCount, 0, true},
      {"skip mode", {false, true, false}, MsgSkipMode, 0, true},
      {"skip mode in another window", {false, false, false}, MsgSkipMode, 0, true},
      {"skip mode, paused while inactive", {false, false, false}, MsgSkipMode, 1, false},
      {"input disabled", {true, true, true}, DisableInput, 0, false},
      {"skip disabled", {true, true, true}, DisableSkip, 0, false},
  };
  for (const auto& c : cases) {
    scoped_setting pause(settings::PauseInactive, c.pause_inactive);
    // Each row's flag is set just for its own check and cleared again, so the rows do not depend
    // on their order.
    if (c.flag != SystemFlagCount) StoreSystemFlagValue(c.flag, 1);
    EXPECT_EQ(IsSkipRequested(c.input), c.skips) << c.what;
    if (c.flag != SystemFlagCount) StoreSystemFlagValue(c.flag, 0);
  }
}

TEST_F(SkipModesTest, CtrlHeldWhenCtrlSkipIsDisabledSkipsOnlyAfterARelease)
{
  const SkipInput held{true, true, false}, released{false, true, false};
  // The ban lasts as long as Ctrl stays down. The first request seen with Ctrl up clears the flag,
  // so asking twice while it is held changes nothing, and the next press skips.
  StoreSystemFlagValue(DisableCtrlSkip, 1);
  EXPECT_FALSE(IsSkipRequested(held));
  EXPECT_FALSE(IsSkipRequested(held));
  EXPECT_TRUE(GetSystemFlag(DisableCtrlSkip));
  EXPECT_FALSE(IsSkipRequested(released));
  EXPECT_FALSE(GetSystemFlag(DisableCtrlSkip));
  EXPECT_TRUE(IsSkipRequested(held));
}

TEST_F(SkipModesTest, AutoModeTogglesAndClosesTheBacklog)
{
  ScenarioInputState& in = ScenarioInput();
  StoreSystemFlagValue(MsgSkipMode, 1);
  g_hooks.backlog_open = true;
  ToggleAutoMode();
  EXPECT_TRUE(GetSystemFlag(MsgAutoMode));
  EXPECT_FALSE(GetSystemFlag(MsgSkipMode));
  EXPECT_FALSE(g_hooks.backlog_open);

  // Switching off puts the page wait the auto wait took back.
  in.saved_page_wait = 1;
  // Auto mode was waiting, with 700 of its 1000 left. Switching it off drops that rest and
  // restores the saved page wait, so the page waits for the player again.
  in.auto_wait = 1000;
  in.wait_remaining = 700;
  ToggleAutoMode();
  EXPECT_FALSE(GetSystemFlag(MsgAutoMode));
  EXPECT_EQ(in.page_wait, 1);
  EXPECT_EQ(in.wait_remaining, 0u);

  g_hooks.popup_blocks = true;
  ToggleAutoMode();
  EXPECT_FALSE(GetSystemFlag(MsgAutoMode));
}

TEST_F(SkipModesTest, TheBacklogInterruptsBothModes)
{
  ScenarioInputState& in = ScenarioInput();
  // With MsgSkipLowCancel set, both skip flags survive the interruption; without it both are
  // cleared. The running wait is cut short either way.
  for (int low_cancel : {0, 1}) {
    StoreSystemFlagValue(MsgSkipLowCancel, low_cancel);
    StoreSystemFlagValue(MsgSkipMode, 1);
    StoreSystemFlagValue(MsgSkipFlag, 1);
    in.strict_wait = 1;
    in.wait_remaining = 500;
    InterruptModesForBacklog();
    EXPECT_EQ(in.strict_wait, -1);
    EXPECT_EQ(in.wait_remaining, 0u);
    EXPECT_EQ(SystemFlagValue(MsgSkipMode), low_cancel);
    EXPECT_EQ(SystemFlagValue(MsgSkipFlag), low_cancel);
  }
  StoreSystemFlagValue(MsgSkipMode, 0);
  StoreSystemFlagValue(MsgAutoMode, 1);
  InterruptModesForBacklog();
  EXPECT_FALSE(GetSystemFlag(MsgAutoMode));

  // The earlier interruptions have already counted, so the comparison is with the number reached
  // so far.
  const int updates = g_hooks.button_updates;
  in.strict_wait = 1;
  InterruptModesForBacklog();  // no mode runs: nothing changes
  EXPECT_EQ(in.strict_wait, 1);
  EXPECT_EQ(g_hooks.button_updates, updates);
}

TEST_F(SkipModesTest, IndicatorPlaysBeginThenLoopAndEndThenStandard)
{
  SpriteFiles files;
  std::string list;
  // Each mode has a BEGIN part, a looping part and an END part; STANDARD is what plays when no
  // mode is on. The names must match those the watcher asks for.
  for (const char* name : {"STANDARD", "AUTO_BEGIN", "AUTO", "AUTO_END", "SKIP_BEGIN", "SKIP", "SKIP_END"})
    list += std::string(list.empty() ? "" : ",") + R"({"name":")" + name + R"(","text":"s100p1,2"})";
  const std::u16string name = files.Write("indicator", R"({"tag":"SPA2","animations":[)" + list + "]}");
  std::unique_ptr<ISprite> sprite(ISprite::Create(name.c_str(), 1));
  ASSERT_TRUE(sprite);
  sprite->PlayByName("STANDARD", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP, 0);

  ModeAnimation state;
  // One frame: the sprite moves on first, so the watcher sees in the same frame that an animation
  // has run out and can start the next.
  auto frame = [&](double seconds) {
    sprite->Advance(seconds);
    WatchModeIndicator(sprite.get(), true, state);
  };
  StoreSystemFlagValue(MsgAutoMode, 1);
  frame(0.05);  // the watcher sees auto mode start
  EXPECT_EQ(sprite->animation_name, "AUTO_BEGIN");
  // Long enough for the BEGIN part to finish, upon which the looping part follows.
  frame(0.3);
  EXPECT_EQ(sprite->animation_name, "AUTO");
  EXPECT_TRUE(sprite->flags & ISprite::FLAG_LOOP);

  StoreSystemFlagValue(MsgAutoMode, 0);
  frame(0.05);
  EXPECT_EQ(sprite->animation_name, "AUTO_END");
  frame(0.3);
  EXPECT_EQ(sprite->animation_name, "STANDARD");

  // The skip animation follows MsgSkipFlag; MsgSkipMode is still 0 here.
  StoreSystemFlagValue(MsgSkipFlag, 1);
  // Unlike the watcher, this acts at once, without the sprite having to advance.
  RefreshModeIndicator(sprite.get(), true, state);
  EXPECT_EQ(sprite->animation_name, "SKIP_BEGIN");
  RefreshModeIndicator(sprite.get(), true, state);  // already on its way
  EXPECT_EQ(sprite->animation_name, "SKIP_BEGIN");
  StoreSystemFlagValue(MsgSkipFlag, 0);
  // The flag is already 0, but a hidden indicator keeps its animation. The change is picked up by
  // the next call that says it is visible.
  RefreshModeIndicator(sprite.get(), false, state);  // hidden: unchanged
  EXPECT_EQ(sprite->animation_name, "SKIP_BEGIN");
  RefreshModeIndicator(sprite.get(), true, state);
  EXPECT_EQ(sprite->animation_name, "SKIP_END");
}

// The game modes see the effect skip of the fast-forward: set while it runs
// unless skipping is disabled, and held as the script's skip input only
// while the scenario's process is on top.
TEST_F(SkipModesTest, TheModesEffectSkipFollowsTheFastForward)
{
  tobiro::core::scenario_engine_t& engine = script_scenario_engine();
  // The game modes find the engine through this link, which lasts until the end of the test.
  const scoped_install<tobiro::core::scenario_engine_t> linked(tobiro::core::scenario_engine(), engine);
  settings::MsgSkipUnseen = 1;
  ToggleSkipMode();
  EXPECT_TRUE(engine.effect_skip());
  CProcess* script = new CProcess("Script");
  EXPECT_TRUE(tobiro::core::skip_input_for_script());
  // A new process goes on top, so the script no longer receives the skip input although the
  // fast-forward still runs.
  CProcess* other = new CProcess("Camp");
  EXPECT_FALSE(tobiro::core::skip_input_for_script());
  other->Release();
  script->Release();
  ToggleSkipMode();
  EXPECT_FALSE(engine.effect_skip());
  // The toggle switches the mode on, but the effect skip needs skipping to be allowed as well.
  StoreSystemFlagValue(DisableSkip, 1);
  ToggleSkipMode();
  EXPECT_FALSE(engine.effect_skip()) << "skipping is disabled";
}

}  // namespace
