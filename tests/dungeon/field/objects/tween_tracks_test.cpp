/*
 * Runs tween tracks by hand on a probe that records the actions reaching it, and checks when keys
 * fire, how values blend and when a track goes away. ListedProbe puts the probe in the scene and
 * gives it an empty track. A test fills in the keys, and RunTracks advances the track's clock and
 * applies the result. The easing tests add a script engine, whose functions shape the progress of
 * a key from 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "object_list.h"
#include "script/script_engine.h"

using namespace ferrow;

namespace {

using TweenTracks = SceneListTest;

// Marks a target component that the key leaves alone.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TweenKey PositionKey(double start, double duration, float x, float y, float z)
{
  TweenKey key = Key(key_position, start, duration);
  key.target[0] = x;
  key.target[1] = y;
  key.target[2] = z;
  return key;
}

TEST_F(TweenTracks, AOneShotKeyFiresInTheOneStepThatPassesItsStart)
{
  // A step covers its beginning but not its end. In the first row the clock goes 0.9, 1.1, 1.3, so
  // the key at 1.0 fires in the second step and not again. In the second row the step ending at
  // 1.0 does not fire it, but the one beginning there does.
  const struct {
    std::vector<double> steps;
    int fired_in;  // index of the step, -1 never
  } cases[] = {
      {{0.9, 0.2, 0.2}, 1},
      {{1.0, 0.1, 0.1}, 1},  // a step ending exactly at the start has not passed it
      {{0.5, 0.3}, -1},
  };
  for (const auto& c : cases) {
    ClearScene();
    TweenTrack* track = nullptr;
    auto probe = ListedProbe(&track);
    TweenKey save = Key(key_save_camera, 1.0);
    track->keys.push_back(save);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      probe->calls.clear();
      EXPECT_TRUE(RunTracks(probe, c.steps[i]));
      EXPECT_EQ(probe->calls.size(), int(i) == c.fired_in ? 1u : 0u) << "step " << i;
    }
  }
}

TEST_F(TweenTracks, KeysOfOneValueChainAndLaterKeysOverrideEarlierOnes)
{
  TweenTrack* track = nullptr;
  auto probe = ListedProbe(&track);
  track->keys = {PositionKey(0.0, 1.0, 10, 0, 0), PositionKey(1.0, 1.0, 10, 5, 0)};
  // At 1.5 the first key is done, with x at 10. The second starts from that result and is half
  // way, so y is 5 * 0.5 = 2.5.
  RunTracks(probe, 1.5);
  EXPECT_FLOAT_EQ(probe->position.x, 10.0f);
  EXPECT_FLOAT_EQ(probe->position.y, 2.5f);
  EXPECT_FLOAT_EQ(probe->position.z, 0.0f);
}

TEST_F(TweenTracks, UnsetComponentsAndFutureKeysLeaveTheStartValues)
{
  TweenTrack* track = nullptr;
  auto probe = ListedProbe(&track);
  track->start.position = {1, 2, 3};
  track->start.color = {0.5f, 0.5f, 0.5f, 0.5f};
  // A key with no duration reaches its target at once, here in y alone. The key at 5.0 has not
  // started and changes nothing.
  track->keys = {PositionKey(0.0, 0.0, kNaN, 3, kNaN), PositionKey(5.0, 1.0, 9, 9, 9)};
  probe->SetColor(1, 1, 1, 1);
  RunTracks(probe, 0.5);
  EXPECT_FLOAT_EQ(probe->position.x, 1.0f);
  EXPECT_FLOAT_EQ(probe->position.y, 3.0f);
  EXPECT_FLOAT_EQ(probe->position.z, 3.0f);
  EXPECT_FLOAT_EQ(probe->color.a, 0.5f) << "values without started keys take the start values";
}

TEST_F(TweenTracks, OneShotsActOnTheObjectAndAnEndKeyRemovesTheTrackAfterApplying)
{
  TweenTrack* track = nullptr;
  auto probe = ListedProbe(&track);
  TweenKey scale = Key(key_time_scale, 0.0);
  scale.number = 0.5;
  TweenKey hide = Key(key_draws, 0.0);
  TweenKey value = Key(key_value, 0.0);
  // Writing index 3 of an empty list grows it to four entries, with zeros before the new one.
  value.index = 3;
  value.value = 42;
  TweenKey outside = Key(key_value, 0.0);
  outside.index = -1;
  TweenKey play = Key(key_animation, 0.25);
  // The doubled percent sign leaves RUN_%d in the key, as the placeholder must reach PlayAnimation
  // unfilled.
  std::snprintf(play.animation, sizeof play.animation, "RUN_%%d");
  play.loop = true;
  track->keys = {scale, hide, value, outside, play, PositionKey(0.0, 1.0, 4, 0, 0), Key(key_end, 0.5)};

  // The step removes the track, so the track pointer must not be used after this call.
  EXPECT_TRUE(RunTracks(probe, 1.0));
  EXPECT_EQ(probe->timeScale, 0.5);
  EXPECT_FALSE(probe->flags & CObject::kDraws);
  EXPECT_EQ(probe->values, (std::vector<int32_t>{0, 0, 0, 42})) << "a negative index writes nothing";
  // The animation key lies at 0.25 and the step ends at 1.0, so playback begins 0.75 seconds in.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"clear", "play RUN_%d loop 0.750000"}));
  // At 1.0 the move is complete. Stopping at the end key's 0.5 would have given 2.
  EXPECT_FLOAT_EQ(probe->position.x, 4.0f) << "the last step's values are applied";
  EXPECT_EQ(FindTrack(probe), nullptr);
  EXPECT_FALSE(RunTracks(probe, 1.0));
}

TEST_F(TweenTracks, ARestoreKeyRestartsFromTheObjectsValuesEveryStep)
{
  TweenTrack* track = nullptr;
  auto probe = ListedProbe(&track);
  track->keys = {Key(key_restore_camera, 0.0), PositionKey(0.0, 2.0, 10, 0, 0)};
  probe->SetPosition(2, 0, 0);
  RunTracks(probe, 1.0);
  // Half of the two seconds have passed: 2 + (10 - 2) * 0.5 = 6.
  EXPECT_FLOAT_EQ(probe->position.x, 6.0f);
  RunTracks(probe, 0.5);
  // The second step blends from the 6 reached before, not from the first start of 2. The clock is
  // at 1.5 of 2 seconds, hence the 0.75.
  EXPECT_FLOAT_EQ(probe->position.x, 6.0f + 4.0f * 0.75f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"restore", "restore"}));
}

TEST_F(TweenTracks, EmptyTracksGoAndAGoneObjectsTrackMatchesOnlyNull)
{
  TweenTrack* track = nullptr;
  auto probe = ListedProbe(&track);
  EXPECT_FALSE(RunTracks(probe, 0.1));
  EXPECT_TRUE(tween_tracks().empty());

  auto other = ListedProbe(&track);
  track->keys.push_back(Key(key_position, 9.0));
  std::weak_ptr<ProbeObject> gone = other;
  // The list and the local pointer are the only owners. A track does not keep its object alive, so
  // dropping both ends it.
  scene_objects().clear();
  other.reset();
  ASSERT_TRUE(gone.expired());
  EXPECT_EQ(FindTrack(probe), nullptr);
  EXPECT_NE(FindTrack(nullptr), nullptr);
  RemoveTrack(nullptr);
  EXPECT_TRUE(tween_tracks().empty());
}

class ScriptEasing : public SceneListTest {
 protected:
  void SetUp() override
  {
    SceneListTest::SetUp();
    // Starts from a new engine, so no function left by an earlier test can be found.
    DestroyScriptEngine();
    EnsureScriptEngine(nullptr, nullptr);
    const std::string code =
        "function squared(p) return p * p end\n"
        "function words(p) return 'fast' end\n"
        "function nothing(p) end\n";
    ASSERT_TRUE(RunScriptChunk(CurrentScriptEngine()->lua, code.data(), code.size(), u"easing"));
  }
  void TearDown() override
  {
    DestroyScriptEngine();
    // The error count outlives the engine, so it is reset here for the tests that follow.
    ScriptErrorCount() = 0;
    SceneListTest::TearDown();
  }
};

TEST_F(ScriptEasing, AScriptFunctionShapesTheCurveAndFailuresFallBack)
{
  EXPECT_FLOAT_EQ(EvaluateEasing("squared", 0.5), 0.25f);
  EXPECT_FLOAT_EQ(EvaluateEasing("missing", 0.5), 0.5f) << "a missing function is linear";
  EXPECT_FLOAT_EQ(EvaluateEasing("words", 0.5), 0.0f) << "a result that is no number gives 0";
  EXPECT_FLOAT_EQ(EvaluateEasing("nothing", 0.5), 0.0f);
  EXPECT_FLOAT_EQ(EvaluateEasing("", 0.5), 0.5f);

  TweenTrack* track = nullptr;
  auto probe = ListedProbe(&track);
  TweenKey key = PositionKey(0.0, 2.0, 8, 0, 0);
  key.easeName = "squared";
  track->keys = {key};
  RunTracks(probe, 1.0);
  // Half of the duration gives 0.5, squared 0.25, and 8 * 0.25 = 2.
  EXPECT_FLOAT_EQ(probe->position.x, 2.0f);
}

TEST(Easing, WithoutAScriptEngineEveryCurveIsLinear)
{
  DestroyScriptEngine();
  EXPECT_FLOAT_EQ(EvaluateEasing("squared", 0.3), 0.3f);
}

}  // namespace
