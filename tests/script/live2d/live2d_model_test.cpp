/*
 * Parses model settings from inline text, and plays motions, expressions and hit areas from small
 * files that the fixture writes, loads and steps on the manager's clock. In the sequencing tests
 * each file holds ParamMotion at its own number, so the value read back tells which file is
 * playing. Files and settings have to be written before Load, which reads them. The log switch,
 * the update clock and the manager are shared between tests, so a test sets what it depends on
 * before it measures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/log.h"
#include "live2d_fixture.h"
#include "script/log_capture.h"
#include "script/live2d/eye_blink.h"
#include "script/live2d/model_setting_json.h"

namespace {

ModelSettingJsonEx Settings(const std::string& text) { return ModelSettingJsonEx(text.data(), text.size()); }

TEST(ModelSettings, ExtraKeysAndTheirDefaults)
{
  // Many optional keys are given in one entry and left out or null in the next, so the same getter
  // is checked for the value it reads and for its default.
  const ModelSettingJsonEx s = Settings(R"({
    "FileReferences": {"Moc": "m.json", "Textures": ["t/a.png"],
      "Motions": {"Idle": [
        {"File": "i0.json", "LipId": ["A", "B"], "LipTimer": [0.5], "JumpIndex": 0, "EndDelay": 1.5,
         "BreathWeight": 0.25, "Memo": "calm"},
        {"File": "i1.json", "JumpIndex": null, "LipWeight": [0.5, null]}]},
      "Expressions": [{"Name": "smile", "File": "s.json", "PartsNo": 2, "LipId": ["M"]}, {"Name": "plain"}],
      "Layout": {"Width": 2}},
    "HitAreas": [{"Id": "Body", "Name": "body", "OffsetX": 4, "ScaleY": 0.5}],
    "Groups": [{"Name": "EyeBlink", "Ids": ["L", "R"]}]})");
  ASSERT_TRUE(s.IsValid());
  std::vector<std::string> ids;
  std::vector<float> numbers;
  EXPECT_EQ(s.GetMotionLipIds("Idle", 0, ids), 2u);
  EXPECT_EQ(ids, (std::vector<std::string>{"A", "B"}));
  s.GetMotionLipWeights("Idle", 0, numbers);
  EXPECT_TRUE(numbers.empty());  // the model weighs missing weights 1.0
  s.GetMotionLipTimers("Idle", 0, numbers);
  EXPECT_EQ(numbers, std::vector<float>{0.5f});
  s.GetMotionLipWeights("Idle", 1, numbers);
  // A null inside the array keeps its place and reads as 1.0, so later weights stay lined up with
  // their lip ids. The vector still held {0.5} from the timers, so the getter replaces its
  // contents rather than appending.
  EXPECT_EQ(numbers, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(s.GetMotionJumpIndex("Idle", 0), 0);
  // An explicit null counts as no jump, reported as -1, because 0 is a valid index.
  EXPECT_EQ(s.GetMotionJumpIndex("Idle", 1), -1);
  EXPECT_EQ(s.GetMotionEndDelay("Idle", 0), 1.5f);
  EXPECT_EQ(s.GetMotionEndDelay("Idle", 1), 0.0f);
  EXPECT_EQ(s.GetMotionBreathWeight("Idle", 0), 0.25f);
  EXPECT_EQ(s.GetMotionBreathWeight("Idle", 1), 1.0f);
  EXPECT_EQ(s.GetMotionMemo("Idle"), "calm");
  EXPECT_EQ(s.GetMotionMemo("Talk"), "");
  EXPECT_EQ(s.GetExpressionPartsNo(0), 2);
  EXPECT_EQ(s.GetExpressionPartsNo(1), 0);
  EXPECT_EQ(s.GetExpressionLipIds(0, ids), 1u);
  EXPECT_EQ(s.GetHitAreaNumber(0, "OffsetX", 0), 4.0f);
  // The last argument is what comes back for an absent key, so a missing offset can be 0 while a
  // missing scale is 1.
  EXPECT_EQ(s.GetHitAreaNumber(0, "OffsetY", 0), 0.0f);
  EXPECT_EQ(s.GetHitAreaNumber(0, "ScaleX", 1), 1.0f);
  EXPECT_EQ(s.GetHitAreaNumber(0, "ScaleY", 1), 0.5f);
  EXPECT_EQ(s.GetMotionFadeInTimeValue("Idle", 0), -1.0f);
  EXPECT_EQ(s.GetTextureDirectory(), "t");
  EXPECT_EQ(s.GetEyeBlinkParameterCount(), 2);
  EXPECT_EQ(s.GetLipSyncParameterCount(), 0);
  std::map<std::string, float> layout;
  EXPECT_TRUE(s.GetLayoutMap(layout));
  EXPECT_EQ(layout["Width"], 2.0f);
}

TEST(ModelSettings, LayoutAtTheRootIsNoLayout)
{
  std::map<std::string, float> layout;
  // A layout counts inside FileReferences, as in the test above. At the root it gives false and
  // adds nothing to the map.
  EXPECT_FALSE(Settings(R"({"FileReferences": {}, "Layout": {"Width": 2}})").GetLayoutMap(layout));
  EXPECT_TRUE(layout.empty());
}

TEST(ModelSettings, TextThatIsNotJsonLeavesNoDocument)
{
  logging_enabled = 1;
  // The second holds a number beyond a double, which the parser throws for.
  for (const char* text : {"{\"FileReferences\": ", "{\"Version\": 76e777}"}) {
    // Declared inside the loop so that each text has its own capture: the text can be taken once,
    // and Google Test allows one capture of standard error at a time.
    LogCapture log;
    EXPECT_FALSE(Settings(text).IsValid()) << text;
    EXPECT_NE(log.Text().find("[CSM][E][CubismJsonHolder] Invalid Json document.\n"), std::string::npos) << text;
  }
}

TEST(EyeBlink, BlinksWithinItsLongestWaitEvenAtTheTopOfTheDraw)
{
  Live2DFiles files;
  std::string error;
  const std::string text = Live2DFiles::Model("[]");
  auto model = CubismModel::Create(text.data(), text.size(), &error);
  ASSERT_TRUE(model) << error;
  EyeBlinkEx blink({"ParamEyeOpen"});
  float lowest = 1;
  // 480 frames of 1/60 s make 8 seconds. The draw is fixed at 1.0, the top of its range, so the
  // longest wait has to end and the eye has to close within that time.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    blink.Update(*model, 1.0f / 60, [] { return 1.0f; });
    lowest = std::min(lowest, model->GetParameterValue("ParamEyeOpen"));
  }
  // Exactly 0 means that at least one frame showed the eye fully shut, not merely on its way.
  EXPECT_EQ(lowest, 0.0f);
}

class Live2DModelTest : public Live2DTest {
 protected:
  // ParamMotion at each step, with repeats dropped.
  std::vector<int> Played(double step, int frames)
  {
    // A value is compared with the last entry alone, so a return to an earlier motion is kept: 10,
    // 10, 11, 10 gives {10, 11, 10}. A motion that faded in could add the rounded values in
    // between as entries of their own.
    std::vector<int> seen;
    for (int i = 0; i < frames; ++i) {
      Step(step);
      const int value = int(std::lround(Value("ParamMotion")));
      if (seen.empty() || seen.back() != value) seen.push_back(value);
    }
    return seen;
  }
  // Holds 10, 11 and 12 in Idle and 20 and 21 in Talk. The extra text lands inside the second
  // idle's object, right after its file name, so it must start with a comma, as in , "JumpIndex":
  // 0.
  void ThreeIdles(const std::string& extra_on_second = "")
  {
    for (int i = 0; i < 3; ++i) files_.Write("idle" + std::to_string(i) + ".json", Live2DFiles::Hold(10 + i));
    files_.Settings(R"("Motions": {"Idle": [{"File": "idle0.json"}, {"File": "idle1.json")" + extra_on_second +
                    R"(}, {"File": "idle2.json"}],
                      "Talk": [{"File": "talk0.json"}, {"File": "talk1.json"}]})");
    files_.Write("talk0.json", Live2DFiles::Hold(20));
    files_.Write("talk1.json", Live2DFiles::Hold(21));
  }
};

TEST_F(Live2DModelTest, GroupsPlayInSequenceWithJumps)
{
  ThreeIdles();
  LAppModel& model = Load();
  EXPECT_GT(model.PlayMotionGroup("Idle", 2), 0);
  // 40 steps of 0.1 s cover four motions of one second, so the group wraps from 12 back to 10.
  EXPECT_EQ(Played(0.1, 40), (std::vector<int>{10, 11, 12, 10}));

  ThreeIdles(R"(, "JumpIndex": 0)");
  // Load replaces the fixture's model, so the reference from the first half is dead from here on.
  // The jump on the second idle leads back to index 0, and 12 is never reached.
  LAppModel& jumping = Load();
  jumping.PlayMotionGroup("Idle", 2);
  EXPECT_EQ(Played(0.1, 40), (std::vector<int>{10, 11, 10, 11}));
}

TEST_F(Live2DModelTest, ANextGroupPlaysOnceThenTheCurrentGroupGoesOn)
{
  ThreeIdles();
  LAppModel& model = Load();
  model.PlayMotionGroup("Idle", 2);
  Step(0.1, 5);
  // With 1 the group is queued to play once, while 2 makes a group the current one. Idle is half a
  // second into its first motion and is cut off at once, since the first value seen next is 20.
  model.PlayMotionGroup("Talk", 1);
  EXPECT_TRUE(model.PlayingNamedMotion());
  // 2.5 seconds cover both Talk motions and the start of the idle that follows.
  EXPECT_EQ(Played(0.1, 25), (std::vector<int>{20, 21, 10}));
  EXPECT_FALSE(model.PlayingNamedMotion());
}

TEST_F(Live2DModelTest, AnEndDelayHoldsTheLastPose)
{
  files_.Write("a.json", Live2DFiles::Hold(10));
  files_.Write("b.json", Live2DFiles::Hold(11));
  files_.Settings(R"("Motions": {"Idle": [{"File": "a.json", "EndDelay": 1.5}, {"File": "b.json"}]})");
  LAppModel& model = Load();
  model.PlayMotionGroup("Idle", 2);
  Step(0.1, 24);  // 2.4 s: the motion ended after 1 s
  EXPECT_EQ(std::lround(Value("ParamMotion")), 10);
  // The second motion is due after 1 s of motion and 1.5 s of delay. 24 steps stop just short of
  // that at 2.4 s, and five more reach 2.9 s.
  Step(0.1, 5);
  EXPECT_EQ(std::lround(Value("ParamMotion")), 11);
}

TEST_F(Live2DModelTest, RestartingAFinishedMotionHasNoFadeIn)
{
  files_.Write("a.json", Live2DFiles::Hold(10, 0.5));
  // The delay of 100 s keeps the group on its finished motion, so the second call restarts that
  // same motion instead of meeting the next one.
  files_.Settings(R"("Motions": {"Once": [{"File": "a.json", "FadeInTime": 1.0, "EndDelay": 100}],
                                 "Other": [{"File": "a.json", "FadeInTime": 1.0}]})");
  LAppModel& model = Load();
  model.PlayMotionGroup("Once", 2);
  Step(0.1, 10);
  model.Model()->SetParameterValue("ParamMotion", 0);
  // Saving makes the zero the base that the next update blends onto. From there a one-second fade
  // would show far less than 10 after 0.1 s, so reading 10 proves that the fade was skipped.
  model.Model()->SaveParameters();
  model.PlayMotionGroup("Once", 2);
  Step(0.1);
  EXPECT_NEAR(Value("ParamMotion"), 10.0f, 1e-4);

  Step(0.1, 10);
  // The same file and fade in another group is not a restart, so it does fade in and stays below
  // half way after one step.
  model.PlayMotionGroup("Other", 2);
  model.Model()->SetParameterValue("ParamMotion", 0);
  model.Model()->SaveParameters();
  Step(0.1);
  EXPECT_LT(Value("ParamMotion"), 5.0f);
}

TEST_F(Live2DModelTest, ARefusedExplicitPriorityIsLogged)
{
  ThreeIdles();
  LAppModel& model = Load();
  model.debug_logging = 1;
  logging_enabled = 1;
  model.PlayMotionGroup("Idle", 2);
  EXPECT_GT(model.BeginMotion("Talk", 0, 2), 0);
  LogCapture log;
  // A positive result means started, -1 refused because a motion of equal priority holds the
  // place, and 0 that the group does not exist, whatever the priority. The capture begins after
  // the accepted motion, so the message belongs to this call.
  EXPECT_EQ(model.BeginMotion("Talk", 1, 2), -1);
  EXPECT_NE(log.Text().find("[APP]can't start motion."), std::string::npos);
  EXPECT_EQ(model.BeginMotion("None", 0, 3), 0);
}

TEST_F(Live2DModelTest, ExpressionsKeepOnePerPart)
{
  files_.Write("a.json", Live2DFiles::Expression("ParamA", 1));
  files_.Write("b.json", Live2DFiles::Expression("ParamB", 1));
  files_.Write("c.json", Live2DFiles::Expression("ParamC", 1));
  files_.Write("i.json", Live2DFiles::Hold(1, 100));
  files_.Settings(R"("Motions": {"Idle": [{"File": "i.json"}]},
                    "Expressions": [{"Name": "a", "File": "a.json"}, {"Name": "b", "File": "b.json", "PartsNo": 1},
                                    {"Name": "c", "File": "c.json", "PartsNo": 0}])");
  LAppModel& model = Load();
  model.PlayMotionGroup("Idle", 2);
  model.SetPartExpression("a");
  model.SetPartExpression("b");
  Step(0.1);
  EXPECT_EQ(Value("ParamA"), 1.0f);
  EXPECT_EQ(Value("ParamB"), 1.0f);
  // "a" names no part and so falls in part 0, the part of "c". The new expression therefore
  // replaces "a", while "b" in part 1 stays.
  model.SetPartExpression("c");
  Step(0.1);
  EXPECT_EQ(Value("ParamA"), 0.0f);
  EXPECT_EQ(Value("ParamB"), 1.0f);
  EXPECT_EQ(Value("ParamC"), 1.0f);
}

TEST_F(Live2DModelTest, LipIdsTakeTurnsByTheirTimers)
{
  files_.Write("t.json", Live2DFiles::Hold(1, 100));
  files_.Settings(R"("Motions": {"Talk": [{"File": "t.json", "LipId": ["ParamLipA", "ParamLipB"],
                                           "LipTimer": [0.5]}]})");
  LAppModel& model = Load();
  model.lip_value = 1;
  model.PlayMotionGroup("Talk", 2);
  Step(0.1, 3);
  EXPECT_EQ(Value("ParamLipA"), 1.0f);
  EXPECT_EQ(Value("ParamLipB"), 0.0f);
  // The first id speaks for 0.5 s. After 0.3 s it still has the turn, and after 0.7 s in total the
  // second one has it and the first is back at 0.
  Step(0.1, 4);
  EXPECT_EQ(Value("ParamLipA"), 0.0f);
  EXPECT_EQ(Value("ParamLipB"), 1.0f);
}

TEST_F(Live2DModelTest, TheManagerUpdatesOncePerTwoMillisecondsWithAllTheTime)
{
  files_.Write("t.json", Live2DFiles::Hold(1, 100));
  files_.Settings(R"("Motions": {"Idle": [{"File": "t.json"}]})");
  Load().PlayMotionGroup("Idle", 2);
  LAppModel::frame_time = 0;
  // 1.5 ms is below the threshold, so no update runs, but the time is kept for the next one.
  Step(0.0015);
  EXPECT_EQ(LAppModel::frame_time, 0.0f);
  Live2DUpdateClock()->speed = 2;
  Step(0.0015);
  // Speed applies to time as it arrives: the first 1.5 ms stay as they were and the second count
  // double, 4.5 ms in all, not 6.
  EXPECT_NEAR(LAppModel::frame_time, 0.0015 + 0.003, 1e-7);
  EXPECT_EQ(Live2DUpdateClock()->accumulated, 0.0);
}

TEST_F(Live2DModelTest, HitAreasScaleAboutTheirCentreAndNeedFullOpacity)
{
  files_.Settings("", R"("HitAreas": [{"Id": "Body", "Name": "plain"},
                                     {"Id": "Body", "Name": "scaled", "ScaleX": 2, "ScaleY": 0.5}])");
  LAppModel& model = Load();
  model.position[0] = 640, model.position[1] = 360;
  float l = 0, t = 0, r = 0, b = 0, sl = 0, st = 0, sr = 0, sb = 0;
  ASSERT_TRUE(model.GetHitAreaRect("plain", l, t, r, b));
  ASSERT_TRUE(model.GetHitAreaRect("scaled", sl, st, sr, sb));
  EXPECT_NEAR(l, 320, 0.01);
  EXPECT_NEAR(r, 960, 0.01);
  // The plain area spans 320 to 960, so the scaled one is 1280 wide. Equal sums of opposite edges
  // mean equal centres, which shows that scaling moves both edges and not one.
  EXPECT_NEAR(sr - sl, 2 * (r - l), 0.01);
  EXPECT_NEAR(sb - st, 0.5f * (b - t), 0.01);
  EXPECT_NEAR(sl + sr, l + r, 0.01);
  EXPECT_NEAR(st + sb, t + b, 0.01);
  EXPECT_TRUE(model.HitAreaContains("plain", 640, 360));
  EXPECT_FALSE(model.GetHitAreaRect("missing", l, t, r, b));
  model.opacity = 0.5f;
  EXPECT_FALSE(model.GetHitAreaRect("plain", l, t, r, b));
  EXPECT_FALSE(model.HitAreaContains("plain", 640, 360));
}

TEST_F(Live2DModelTest, AnythingButAModelDescriptionFailsToLoad)
{
  files_.Write("body.json", "MOC3 not ours");
  files_.Settings("");
  logging_enabled = 1;
  LogCapture log;
  // A model of its own is used because the fixture's Load expects success. It is still alive when
  // the manager's list is checked, so a failed load must not leave it registered.
  LAppModel model;
  EXPECT_FALSE(model.Load(files_.settings_path(), 1));
  const std::string text = log.Text();
  const size_t setup = text.find("Failed to SetupModel().");
  ASSERT_NE(setup, std::string::npos) << text;
  EXPECT_NE(text.find("Failed to LoadAssets().", setup), std::string::npos);
  EXPECT_TRUE(LAppLive2DManager::Get()->Models().empty());
}

TEST_F(Live2DModelTest, AlignedBlocksKeepTheirAddressInThePointerBefore)
{
  LAppAllocator& allocator = *LAppAllocator::Get();
  void* aligned = allocator.AllocateAligned(100, 16);
  ASSERT_NE(aligned, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 16, 0u);
  unsigned char* block = nullptr;
  std::memcpy(&block, static_cast<unsigned char*>(aligned) - sizeof(void*), sizeof(void*));
  // The slot before the aligned address holds the start of the real block, which freeing needs.
  // With 8-byte pointers the distance lies between 8 and 24.
  EXPECT_GE(static_cast<unsigned char*>(aligned) - block, std::ptrdiff_t(sizeof(void*)));
  EXPECT_LE(static_cast<unsigned char*>(aligned) - block, std::ptrdiff_t(sizeof(void*) + 16));
  allocator.DeallocateAligned(aligned);
  // 12 is not a power of two, so the request is refused with null and there is nothing to free.
  EXPECT_EQ(allocator.AllocateAligned(100, 12), nullptr);
}

}  // namespace
