// The effect command: the values each kind of action collects, its time
// and wait, and the hand-over of the collection to an object.
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "script/replay_state.h"
#include "script/scene/scene_effects.h"

namespace {

class SceneEffectsTest : public SceneTest {
 protected:
  void SetUp() override
  {
    SceneTest::SetUp();
    // Effects have to be on, because with the switch off each time collected becomes 0.
    StoreSystemFlagValue(AdvEffectEnable, 1);
  }
  void TearDown() override
  {
    StoreSystemFlagValue(AdvEffectEnable, 0);
    StoreSystemFlagValue(CancelLoadSkip, 0);
    GetReplayState() = {};
    SceneTest::TearDown();
  }
  // Collects a single action and returns it by reference into the pending list. The next call
  // clears that list, so the reference must not be used after it. A time or an ease of 1000 means
  // that none was given.
  static const SceneAction& Collect(int32_t kind, double x, double y, double time = 1000, int32_t ease = 1000)
  {
    SceneState().pending_actions.clear();
    AddEffect(kind, x, y, 300, 0x1FF, -1, 2, u"t", time, ease);
    return SceneState().pending_actions.back();
  }
};

TEST_F(SceneEffectsTest, EachKindStoresItsValuesInScreenUnits)
{
  struct Case {
    int32_t kind;
    bool integers;
    // With x = 0.5 and y = 0.25, kind 2 gives 640 and 180 on the plain screen. On the scaled one
    // it gives 960 + 100 and 270 + 100, as it adds the screen's corner; kinds 1 and 3 scale
    // without adding it.
    float v1_at_1, v2_at_1, v1_at_15, v2_at_15;  // at screen scale 1, and 1.5 on a screen 100 px in
  };
  const Case cases[] = {
      {1, false, 640, 180, 960, 270},
      {2, false, 640, 180, 1060, 370},
      {3, false, 640, 180, 960, 270},
      {4, true, 127, 0, 127, 0},
      {5, false, 0.5f, 0.25f, 0.5f, 0.25f},
      {6, false, 180, 0, 180, 0},
      {8, false, 0.5f, 0.25f, 0.75f, 0.375f},
      {9, true, 0, 0, 0, 0},
      {13, true, 0, 0, 0, 0},
      {14, false, 0.5f, 0.25f, 0.5f, 0.25f},
  };
  for (const Case& c : cases) {
    for (const bool scaled : {false, true}) {
      main_window::game_area.rect = scaled ? RECT{100, 100, 2020, 1180} : RECT{0, 0, 1280, 720};
      main_window::game_area.scale = scaled ? 1.5 : 1.0;
      const SceneAction& a = Collect(c.kind, 0.5, 0.25);
      const float v1 = scaled ? c.v1_at_15 : c.v1_at_1, v2 = scaled ? c.v2_at_15 : c.v2_at_1;
      EXPECT_EQ(a.type, c.kind);
      if (c.integers) {
        // Integer kinds keep a whole number in the value's bits, so these are compared as
        // integers; Value1() would read the same bits as a float.
        EXPECT_EQ(int32_t(a.value1), int32_t(v1)) << c.kind;
        EXPECT_EQ(int32_t(a.value2), int32_t(v2)) << c.kind;
      } else {
        EXPECT_FLOAT_EQ(a.Value1(), v1) << c.kind << " scaled " << scaled;
        EXPECT_FLOAT_EQ(a.Value2(), v2) << c.kind << " scaled " << scaled;
      }
    }
  }
  // Fractions are cut off toward zero: -1.5 becomes -1, not -2.
  EXPECT_EQ(int32_t(Collect(9, 2.7, -1.5).value2), -1);
  // 300 leaves 44 (0x2C), 0x1FF and -1 both leave 0xFF, and 2 stays 0x02.
  EXPECT_EQ(Collect(16, 0, 0).value1, 0x2CFFFF02u);  // i1..i4 taken modulo 256
  EXPECT_EQ(Collect(11, 3.9, 0).text, u"t");
  EXPECT_EQ(Collect(11, 3.9, 0).value1, 3u);
  EXPECT_EQ(Collect(17, 3.9, 0).value1, 0u);
}

TEST_F(SceneEffectsTest, TimeAndEaseOf1000KeepTheDefaultsAndANegativeTimeRunsAlongside)
{
  struct Case {
    double time;
    bool effects;
    double duration;
    bool wait;
  };
  const Case cases[] = {
      {1000, true, 0, false}, {2, true, 2, true}, {-2, true, 2, false}, {0, true, 0, false}, {2, false, 0, false},
  };
  for (const Case& c : cases) {
    StoreSystemFlagValue(AdvEffectEnable, c.effects ? 1 : 0);
    // A time of 2 gives a duration of 2 that the next action waits for, and -2 gives the same
    // duration without the wait. The unset time of 1000 ends up as 0, as does any time while
    // effects are off.
    const SceneAction& a = Collect(4, 1, 0, c.time, 3);
    EXPECT_EQ(a.duration, c.duration) << c.time;
    EXPECT_EQ((a.flags & SceneAction::FLAG_WAIT) != 0, c.wait) << c.time;
    EXPECT_EQ(a.flags & SceneAction::FLAG_ACTIVE, SceneAction::FLAG_ACTIVE);
    EXPECT_EQ(a.ease, 3);
  }
  EXPECT_EQ(Collect(4, 1, 0, 1, 1000).ease, 0);
}

TEST_F(SceneEffectsTest, KindZeroHandsTheCollectionToTheNamedObject)
{
  CLayer* layer = ColorLayer(u"L", 0, 0xFFFFFFFF);
  ColorLayer(u"M", 0, 0xFFFFFFFF);
  // The current layer is another one on purpose, so that the test shows the name given to kind 0
  // taking precedence over it.
  SceneState().current_layer = u"M";
  AddEffect(4, 0, 0, 0, 0, 0, 0, u"", 2, 0);
  AddEffect(3, 0.5, 0, 0, 0, 0, 0, u"", 2, 0);
  AddEffect(0, 0, 0, 0, 0, 0, 0, u"L", 1000, 0);
  EXPECT_TRUE(SceneState().pending_actions.empty());
  ASSERT_EQ(layer->actions.size(), 2u);
  EXPECT_EQ(layer->moved, 1);
  EXPECT_EQ(layer->actions[0].started, 1);  // begun at once
  EXPECT_TRUE(FindLayer(u"M")->actions.empty());

  // Mode 2 appends; no name means the current layer; none there drops it.
  AddEffect(6, 1, 0, 0, 0, 0, 0, u"", 2, 0);
  // For kind 0 the first value is the mode, cut to a whole number: 2.5 counts as 2. The new action
  // joins the two already in the layer's queue.
  AddEffect(0, 2.5, 0, 0, 0, 0, 0, u"L", 1000, 0);
  EXPECT_EQ(layer->actions.size(), 3u);
  AddEffect(6, 1, 0, 0, 0, 0, 0, u"", 2, 0);
  AddEffect(0, 0, 0, 0, 0, 0, 0, u"", 1000, 0);
  EXPECT_EQ(FindLayer(u"M")->actions.size(), 1u);
  AddEffect(6, 1, 0, 0, 0, 0, 0, u"", 2, 0);
  // An unknown name is no error, but the collection is still emptied, so its actions do not slip
  // into the next hand-over.
  AddEffect(0, 0, 0, 0, 0, 0, 0, u"nobody", 1000, 0);
  EXPECT_TRUE(SceneState().pending_actions.empty());

  // A queue that ends at once takes its object out of the scene.
  AddEffect(10, 0, 0, 0, 0, 0, 0, u"", 0, 0);
  // Mode 0 replaces the queue, so M's unfinished action of 2 s does not hold back the end action.
  // The queue is run during the hand-over, and M is gone without an update of the scene.
  AddEffect(0, 0, 0, 0, 0, 0, 0, u"M", 1000, 0);
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"L"});
}

TEST_F(SceneEffectsTest, AReplayCountsTheTimeUnlessLoadSkipIsCancelled)
{
  GetReplayState().replaying = 1;
  Collect(4, 1, 0, 1.5);
  EXPECT_EQ(GetReplayState().effect_time, 1.5);
  StoreSystemFlagValue(CancelLoadSkip, 1);
  // Counted again, the time would reach 3.0. It stays at 1.5, so the switch stops the adding but
  // keeps what was counted before.
  Collect(4, 1, 0, 1.5);
  EXPECT_EQ(GetReplayState().effect_time, 1.5);
}

}  // namespace
