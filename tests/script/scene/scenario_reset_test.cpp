// The scenario reset: the scene, the message defaults and every switch back
// at the start, every process gone, and a restart that runs the start
// script at "restart".
#include <gtest/gtest.h>

#include "foundation/resource_paths.h"
#include "scene_fixture.h"
#include "script/message/message_controls.h"
#include "script/live2d/lapp_allocator.h"
#include "script/message/message_buttons.h"
#include "script/message/message_geometry.h"
#include "script/scenario_input.h"
#include "script/scene/model_interactions.h"
#include "script/scene/scenario_reset.h"
#include "script/scene/scenario_scene.h"
#include "script/scene/scene_draw.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_files.h"
#include "script/script_host.h"
#include "script/script_paths.h"
#include "script/script_services.h"
#include "shell/process.h"
#include "shell/settings.h"

namespace {

// Adds the path tables and the script side to SceneTest. The base class is set up first and torn
// down last, so the scene state still exists while the engine and the processes are taken down.
class ScenarioResetTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  }
  void TearDown() override
  {
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
    // The message button test changes this global setting, so it is put back here for the tests
    // that follow.
    settings::MsgBtnAutoHide = 0;
    ScenarioInput() = {};
    SceneTest::TearDown();
  }
};

TEST_F(ScenarioResetTest, TheNextMessageUsesTheDefaultColumnsAndDrawPoint)
{
  MessageTextSettings& text = GetMessageTextSettings();
  // Values other than the defaults go in first; otherwise a reset that did nothing would pass. The
  // column must return from 40 to 28 and the draw point from (100, 200) to unset.
  text.SetColumn(40);
  text.SetDrawPoint(100, 200);
  ResetScenario();
  EXPECT_EQ(GetMessageTextSettings().column, 28);
  EXPECT_EQ(GetMessageTextSettings().draw_x, kTextDrawPointUnset);
  EXPECT_EQ(GetMessageTextSettings().draw_y, kTextDrawPointUnset);
}

TEST_F(ScenarioResetTest, ACrossFadeLeavesNoFadeLayerAndTheProcessesGo)
{
  ColorLayer(u"bg");
  ASSERT_TRUE(CrossFadeScene(1.0f));
  // Makes sure that the fade object really is in the scene; without it the check after the reset
  // would prove nothing.
  ASSERT_NE(FindEntryByName(u"FADE"), nullptr);
  // The test keeps no pointer to these two processes: they sit on the process stack, and the reset
  // has to take them off it.
  new CProcess("Camp");
  new CProcess("Script");
  ResetScenario();
  EXPECT_EQ(FindEntryByName(u"FADE"), nullptr);
  EXPECT_TRUE(SceneObjects().empty());
  EXPECT_TRUE(CProcess::Stack().empty());
}

// A script that calls itself for ever stops at the deepest call stack with
// a script error, with one scenario process per frame; the reset the
// game's shut-down runs takes every one of them down.
TEST_F(ScenarioResetTest, ASelfCallingScriptStopsAtTheCallDepthAndTheResetEndsItsProcesses)
{
  // A safety limit for the script: with a depth of 256 it gives up after 1024 calls. Should the
  // depth check stop working, the run still ends and the test fails instead of hanging. The
  // returned 'c' with an empty path and the same label is a call of the script's own label again.
  const std::string calls = std::to_string(4 * kMaxScriptCallDepth);
  WriteScriptFile("self",
                  "function _self_jump_(label) end\n"
                  "function _self_loop_(label) calls = (calls or 0) + 1\n"
                  "  if calls > " +
                      calls + " then return nil end return 'c', '', label end\n");
  EnsureHostedScriptEngine();
  ASSERT_TRUE(CallScript(ScriptResourcePath(u"self"), "top", u": CallScript:"));
  ::testing::internal::CaptureStderr();
  // The script error comes back as false, and the message goes to stderr, which is captured just
  // around this call.
  EXPECT_FALSE(RunScript());
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("the script call stack is full (256 frames)"), std::string::npos) << log.substr(0, 500);
  ASSERT_NE(CurrentScriptEngine(), nullptr);
  // The error leaves the full stack standing: the engine still holds its 256 frames and there is
  // one process for each. This is the state the reset below has to clear.
  EXPECT_EQ(CurrentScriptEngine()->stack.size(), kMaxScriptCallDepth);
  EXPECT_EQ(CProcess::Stack().size(), kMaxScriptCallDepth);
  ResetScenario();
  EXPECT_TRUE(CProcess::Stack().empty());
}

TEST_F(ScenarioResetTest, MessageButtonsStartHiddenWhenTheyHideByThemselves)
{
  // Both settings are run because the reset reads the setting each time: progress 0.0 means the
  // buttons are hidden, 1.0 that they are out.
  for (const bool auto_hide : {true, false}) {
    settings::MsgBtnAutoHide = auto_hide ? 1 : 0;
    GetMessageButtons().ResetSlide(!auto_hide);
    ResetScenario();
    EXPECT_EQ(GetMessageButtons().progress(), auto_hide ? 0.0 : 1.0);
  }
}

TEST_F(ScenarioResetTest, EverySwitchTakesItsDefault)
{
  // One switch and the value the reset must give it. A switch added to the reset needs a row in
  // the table below to be checked.
  struct Default {
    SystemFlag flag;
    int32_t value;
  };
  const Default defaults[] = {
      {LoadEnable, 1},       {SaveEnable, 1},          {RestartEnable, 1},
      {MsgSkipMode, 0},      {MsgAutoMode, 0},         {MsgSkipFlag, 0},
      {DisableSkip, 0},      {DisableCtrlSkip, 0},     {DisableSystemMenu, 0},
      {DisableInput, 0},     {DisableLog, 0},          {DisableRecord, 0},
      {DisableSavePoint, 0}, {DisableSelSkip, 0},      {SkipRender, 0},
      {CancelLoadSkip, 0},   {EnableRealtimeScene, 0}, {ThumbnailMosaic, 0},
      {SSUploadEnable, 0},   {FaceRight, 0},           {MultiMsg, 0},
      {MsgUpper, 0},
  };
  // Each switch first gets the opposite of its default, for example 0 for LoadEnable and 1 for
  // MsgSkipMode, so one that the reset passes over shows up as a failure.
  for (const Default& d : defaults) StoreSystemFlagValue(d.flag, 1 - d.value);
  // SkipRender is kept in two copies. It is set through SetSystemFlag as well, because the second
  // copy is checked apart from the flag's own value.
  SetSystemFlag(SkipRender, 1);
  SceneState().background_color = 0xFFFFFFFF;
  SceneState().curtain_progress = 0.5;
  // This is a reference to the shared state, so the checks after the reset read the new values and
  // not a copy taken before it.
  ScenarioInputState& in = ScenarioInput();
  in.page_wait = in.auto_wait = 1;
  in.wait_remaining = 500;
  in.voice_end_time = 9;
  ResetScenario();
  for (const Default& d : defaults) EXPECT_EQ(SystemFlagValue(d.flag), d.value) << d.flag;
  EXPECT_EQ(SkipRenderSecondCopy(), 0);
  // The background goes back from opaque white to opaque black, with the alpha byte still full.
  EXPECT_EQ(SceneState().background_color, 0xFF000000u);
  EXPECT_EQ(SceneState().curtain_progress, 0.0);
  EXPECT_EQ(in.page_wait, 0);
  EXPECT_EQ(in.auto_wait, 0);
  EXPECT_EQ(in.wait_remaining, 0u);
  EXPECT_EQ(in.voice_end_time, 0.0);
}

TEST_F(ScenarioResetTest, TheCharactersReactionsAndPaceGoWithTheScene)
{
  // Puts the scenario's own scene parts in place for this test, so that the clears below work on
  // the real reactions and clock.
  const scoped_install<scene_service> scene(scenario_scene(), ScenarioSceneParts());
  CreateLive2DClock();
  ModelInteractions().push_back(ModelInteraction{});
  // A reference into the live clock, valid until DestroyLive2DClock() at the end; the checks have
  // to come before that call.
  Live2DClock& clock = *Live2DUpdateClock();
  clock = {0.001, 3.0};
  // The partial clear comes first and must leave the speed of 3.0 alone. Only the scenario reset
  // after it brings the speed back to 1.0 and empties the accumulated time and the reactions.
  ClearScenarioScene(false);
  EXPECT_EQ(clock.speed, 3.0) << "a mode over the scenario keeps the pace";
  ResetScenario();
  EXPECT_TRUE(ModelInteractions().empty());
  EXPECT_EQ(clock.accumulated, 0.0);
  EXPECT_EQ(clock.speed, 1.0);
  DestroyLive2DClock();
}

TEST_F(ScenarioResetTest, AModeOverTheScenarioKeepsTheSceneUnlessFull)
{
  ColorLayer(u"bg");
  StoreSystemFlagValue(MsgUpper, 1);
  StoreSystemFlagValue(MultiMsg, 1);
  // The partial clear keeps the objects but still drops the two message switches. The same layer
  // is then used to show that the full clear removes the objects too.
  ClearScenarioScene(false);
  EXPECT_NE(FindEntryByName(u"bg"), nullptr);
  EXPECT_EQ(SystemFlagValue(MsgUpper), 0);
  EXPECT_EQ(SystemFlagValue(MultiMsg), 0);
  ClearScenarioScene(true);
  EXPECT_TRUE(SceneObjects().empty());
}

TEST_F(ScenarioResetTest, ARestartRunsTheStartScriptAtRestart)
{
  // The script has both labels, so the label of the frame shows that the restart chose "restart"
  // and not the usual "top".
  WriteScriptFile("trial", RecordingScript("trial", "{top = {}, restart = {}}"));
  ColorLayer(u"bg");
  ASSERT_TRUE(RestartScript());
  EXPECT_TRUE(SceneObjects().empty());
  ASSERT_NE(GetScriptFrameName(0), nullptr);
  EXPECT_EQ(*GetScriptFrameName(0), u"trial");
  EXPECT_EQ(*GetScriptFrameLabel(0), "restart");
  EXPECT_TRUE(CProcess::IsTop("Script"));
  // A restart must not stack a second scenario process on an old one: exactly one is left, and it
  // is the top one.
  EXPECT_EQ(CProcess::Stack().size(), 1u);
}

}  // namespace
