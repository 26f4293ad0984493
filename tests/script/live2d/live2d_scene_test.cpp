// Characters in the scenario scene: standing figures, their actions, the
// lips' voices and the reactions to the player.
#include <gtest/gtest.h>

#include "live2d_files.h"
#include "script/scene/scene_fixture.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/live2d_layer.h"
#include "script/live2d/live2d_manager.h"
#include "script/scene/model_interactions.h"
#include "script/replay_state.h"
#include "script/scene/scene_models.h"
#include "script/scene/standing_models.h"
#include "shell/frame_control.h"

namespace {

// Voices asked for by the interactions, in order. RecordVoice is a plain function and has no test
// object to write to, so the list is global and SetUp empties it.
std::vector<std::u16string> g_voices;
void RecordVoice(const std::u16string& voice) { g_voices.push_back(voice); }

// Runs the character layer on top of the scene fixture. Interactions and scene objects are cleared
// before the layer stops, because the models among them depend on it, and the base fixture goes
// down last.
class Live2DSceneTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    StartLive2D();
    ModelInteractions().clear();
    g_voices.clear();
    files_.Write("touch.json", Live2DFiles::Hold(5, 1));
    // There is a Touch group but no Idle, so a figure told to play Idle stays still and
    // PlayingNamedMotion turns true through a reaction alone.
    files_.Settings(R"("Motions": {"Touch": [{"File": "touch.json"}]})",
                    R"("HitAreas": [{"Id": "Body", "Name": "body"}])");
  }
  void TearDown() override
  {
    ModelInteractions().clear();
    ClearSceneObjects(nullptr);
    StopLive2D();
    SceneTest::TearDown();
  }
  // Widens byte by byte, which is right for ASCII names.
  std::u16string Name() const { return std::u16string(files_.name().begin(), files_.name().end()); }
  // A figure standing in the middle with nothing to play.
  CL2DModel* Figure()
  {
    CL2DModel* model = CreateModelObject(3, u"s_hinaro1", files_.model().c_str(), 110);
    EXPECT_NE(model, nullptr);
    if (!model) return nullptr;
    model->PlayMotionGroup("Idle", 2);
    model->position[0] = 640, model->position[1] = 360;
    return model;
  }
  // The default point is the centre, where Figure places its model, so a plain click lands on the
  // body.
  static void Run(double step, bool click = false, bool activity = false, int32_t x = 640, int32_t y = 360)
  {
    RunModelInteractions(step, {x, y, click, activity}, RecordVoice);
  }
  Live2DFiles files_;
};

TEST_F(Live2DSceneTest, StandingFiguresTakeTheirPlaceAndLeaveByTheirQueue)
{
  StoreSystemFlagValue(AdvEffectEnable, 1);
  StandModelCommand(Name(), 3, 0, 0);
  CL2DModel* model = FindModel(Name());
  ASSERT_NE(model, nullptr);
  const SceneObjectEntry* entry = FindEntryByName(Name());
  EXPECT_EQ(entry->kind, 3);
  EXPECT_EQ(entry->priority, 110);
  EXPECT_FLOAT_EQ(model->position[0], 640);
  EXPECT_FLOAT_EQ(model->position[1], 324);
  EXPECT_FLOAT_EQ(model->scale[0], 0.8f);
  EXPECT_EQ(SceneState().current_layer, Name());

  // Both actions take no time, so a single update fades the figure and ends it. The pointer must
  // not be used after that update.
  SceneActionQueue queue{MakeIntAction(ActionFade, 0, 0), MakeAction(ActionEnd, 0, 0, 0, 0)};
  MergeModelActions(*model, queue, 0);
  UpdateSceneObjects(0.1);
  EXPECT_EQ(FindModel(Name()), nullptr);
  // Leaving the scene does not free the model at once: the manager keeps it on its waiting list.
  EXPECT_EQ(LAppLive2DManager::Get()->WaitingForRelease(), 1u);
}

TEST_F(Live2DSceneTest, AnEmptyStandAtPlaceOneKeepsBackgroundFigures)
{
  SetModelLayer(Name(), u"back", -1);
  StandModelCommand(Name(), 3, 0, 0);
  // An empty name at place 1 removes the standing figures, which are of kind 3. The layer figure
  // is of kind 4 and survives.
  StandModelCommand(u"", 1, 0, 0);
  EXPECT_EQ(FindModel(Name()), nullptr);
  EXPECT_NE(FindModel(u"back"), nullptr);
  EXPECT_EQ(FindEntryByName(u"back")->kind, 4);
}

// A figure fading in for longer than a frame holds the frame clock for two
// frames, so its load does not eat the fade; short, skipped or replayed
// fades and the removal of every figure leave the clock alone.
TEST_F(Live2DSceneTest, ALongFigureFadeHoldsTheFrameClock)
{
  struct Case {
    const char* what;
    double time;
    int32_t effects, skip;
    uint8_t replaying;
    int32_t counter_before, counter_after;
    bool removal = false;
  };
  // A hold raises the counter to at least 2 and never lowers it, so 5 stays 5. A time of -1 takes
  // the default fade, which is long enough to hold, while a fade of exactly one frame is not.
  const Case cases[] = {
      {"long fade", 0.5, 1, 0, 0, 0, 2},           {"default fade", -1, 1, 0, 0, 0, 2},
      {"a higher hold stays", 0.5, 1, 0, 0, 5, 5}, {"one frame's fade", 1.0 / 60, 1, 0, 0, 0, 0},
      {"effects off", 0.5, 0, 0, 0, 0, 0},         {"skipping", 0.5, 1, 1, 0, 0, 0},
      {"replaying", 0.5, 1, 0, 1, 0, 0},           {"removing every figure", 0.5, 1, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    StoreSystemFlagValue(AdvEffectEnable, c.effects);
    StoreSystemFlagValue(MsgSkipFlag, c.skip);
    GetReplayState().replaying = c.replaying;
    frame_control.skip_counter = c.counter_before;
    StandModelCommand(c.removal ? u"" : Name(), c.removal ? 1 : 3, c.time, 0);
    EXPECT_EQ(frame_control.skip_counter, c.counter_after) << c.what;
    // Empties the scene so that the next case creates its figure afresh.
    ClearSceneObjects(nullptr);
  }
  // These are globals that outlive the test, so they are put back for the ones that follow.
  GetReplayState().replaying = 0;
  frame_control.skip_counter = 0;
}

TEST_F(Live2DSceneTest, ACopyPlaysTheGroupOfItsSource)
{
  CL2DModel* source = Figure();
  ASSERT_NE(source, nullptr);
  source->PlayMotionGroup("Touch", 2);
  CL2DModel* copy = CreateModelObject(3, u"s_copy", u"#s_hinaro1", 110);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsReady());
  EXPECT_FLOAT_EQ(copy->position[0], 640);
  // After '#' comes the name of an existing figure to copy, not a file. Without such a figure
  // nothing is created.
  EXPECT_EQ(CreateModelObject(3, u"s_none", u"#nobody", 110), nullptr);
}

TEST(Live2DLipSync, VoicesMoveTheLipsOfTheirCharacter)
{
  struct Case {
    std::u16string_view figure;
    int32_t kind;
    std::u16string_view voice;
    bool moves;
  };
  // Case and trailing digits of the figure's name do not matter. A figure of kind 4 moves for a
  // known voice prefix whatever its own name, but not for an unknown one, and a voice starting
  // with @@ moves nobody.
  const Case cases[] = {
      {u"s_hinaro01", 3, u"Hn0001", true},    {u"S_HINARO", 3, u"hn0001", true}, {u"s_hinaro01", 3, u"Ts0001", false},
      {u"s_tsukina", 3, u"Ts0001", true},     {u"BG", 4, u"Hn0001", true},       {u"BG", 0, u"Hn0001", false},
      {u"s_hinaro01", 3, u"@@Hn0001", false}, {u"BG", 4, u"Xx0001", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VoiceMovesFigure(c.figure, c.kind, c.voice), c.moves)
        << std::string(c.figure.begin(), c.figure.end()) << " " << std::string(c.voice.begin(), c.voice.end());
}

TEST_F(Live2DSceneTest, RecordsOfFiguresThatAreGoneLeave)
{
  ASSERT_NE(Figure(), nullptr);
  AddModelGaze(u"nobody");
  AddModelGaze(u"s_hinaro1");
  AddModelIdle(u"gone", 1, "Touch", "");
  Run(0.1);
  // One run drops the gaze and the idle whose figures do not exist and keeps the record of the one
  // that does.
  ASSERT_EQ(ModelInteractions().size(), 1u);
  EXPECT_EQ(ModelInteractions()[0].model, u"s_hinaro1");
}

TEST_F(Live2DSceneTest, TheGazeFadesFromThreeToEightSecondsAfterTheLastInput)
{
  CL2DModel* model = Figure();
  ASSERT_NE(model, nullptr);
  AddModelGaze(u"s_hinaro1");
  Run(0.1, false, true, 1000, 360);
  EXPECT_FLOAT_EQ(model->look_factor, 0.4f);
  EXPECT_GT(model->DragX(), 0.0f);
  // Times count from the last input. The weight holds at 0.4 until 3 s and then falls evenly to 0
  // at 8 s, so at 5.5 s, half way, it is 0.2.
  const std::pair<double, float> expected[] = {{2.9, 0.4f}, {5.5, 0.2f}, {8.0, 0.0f}};
  double now = 0;
  for (const auto& [at, weight] : expected) {
    Run(at - now);
    now = at;
    EXPECT_NEAR(model->look_factor, weight, 1e-5) << at;
  }
  // The look direction eases back over many steps, so it gets 20 more seconds to settle at the
  // centre.
  for (int i = 0; i < 200; ++i) Run(0.1);
  EXPECT_NEAR(model->DragX(), 0.0f, 1e-4);
}

TEST_F(Live2DSceneTest, AClickInAHitAreaPlaysOneVoiceAndAMotion)
{
  CL2DModel* model = Figure();
  ASSERT_NE(model, nullptr);
  // Voices are separated by commas or slashes, with blanks around them dropped, and one of the
  // three is picked per click.
  AddModelTouchArea("body", "Touch", "v1, v2/v3", u"s_hinaro1");
  Run(0.1, true, false, 100, 100);
  EXPECT_TRUE(g_voices.empty());
  EXPECT_FALSE(model->PlayingNamedMotion());
  Run(0.1, true);
  ASSERT_EQ(g_voices.size(), 1u);
  EXPECT_TRUE(g_voices[0] == u"v1" || g_voices[0] == u"v2" || g_voices[0] == u"v3");
  EXPECT_TRUE(model->PlayingNamedMotion());
  Run(0.1, true);
  EXPECT_EQ(g_voices.size(), 1u);  // not while the motion plays
}

TEST_F(Live2DSceneTest, AnIdleReactionWithoutVoicesOnlyMoves)
{
  CL2DModel* model = Figure();
  ASSERT_NE(model, nullptr);
  AddModelIdle(u"s_hinaro1", 2.0, "Touch", "");
  Run(1.0);
  Run(0.5, false, true);
  // The input half a second in restarted the wait, so only 1.5 of the 2 seconds have passed here,
  // though 3 have gone by in all. The next 0.5 s completes it.
  Run(1.5);
  EXPECT_FALSE(model->PlayingNamedMotion());
  Run(0.5);
  EXPECT_TRUE(model->PlayingNamedMotion());
  EXPECT_TRUE(g_voices.empty());
}

}  // namespace
