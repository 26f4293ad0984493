// Lightning bolts, running bolts and thunder balls on the offscreen device.
#include <gtest/gtest.h>

#include "billboard_fixture.h"
#include "effects/lightning.h"
#include "effects/screen_strip.h"
#include "effects/thunder_ball.h"
#include "foundation/resource_paths.h"

using tobiro::effects::CEffect;
using tobiro::effects::CEffectThunder;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CLightningRun;
using tobiro::effects::CLightningVolt;
using tobiro::effects::CThunderBall;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::effect_table;
using tobiro::effects::live_effect_count;
using tobiro::effects::new_lightning_run;
using tobiro::effects::new_thunder_ball;
using tobiro::effects::strip_draw_calls;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

namespace {

class LightningTest : public BillboardTest {
 protected:
  void SetUp() override
  {
    BillboardTest::SetUp();
    init_path_tables(u"test\\effects");
  }
};

// Strips drawn by one pass of layer 5.
uint64_t strips_drawn()
{
  const uint64_t before = strip_draw_calls;
  draw_effect_layer(5, 0xFFFFFFFFu);
  return strip_draw_calls - before;
}

float distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
  const D3DXVECTOR3 d = a - b;
  return D3DXVec3Length(&d);
}

template <class T>
int count_of()
{
  int n = 0;
  // dynamic_cast turns an empty slot into null, which is not counted; classes derived from T do
  // count.
  for (CEffect* e : effect_table().entries) n += dynamic_cast<T*>(e) != nullptr ? 1 : 0;
  return n;
}

TEST_F(LightningTest, AVoltsSegmentsComeFromItsPathAndWidthWithinOneTo32)
{
  // Width 0.25 gives 10 / (5 * 0.25) = 8 segments, and 0.01 gives 200, cut to 32. An asked count
  // is cut the same way, yet last_index keeps the 40 that was asked for. Width 4 gives half a
  // segment, so last_index is 0 and no strip is drawn.
  struct segment_case {
    float width;
    int32_t asked;
    int32_t segments;
    int32_t last_index;
    uint64_t strips;
  };
  // The path is 10 long; the default is one segment per five widths.
  const segment_case cases[] = {
      {0.25f, 0, 8, 8, 1}, {0.01f, 0, 32, 32, 1}, {0.25f, 40, 32, 40, 1},
      {0.25f, 3, 3, 3, 1}, {4.0f, 0, 1, 0, 0},  // shorter than five widths: built with one segment, nothing shown
      {0.0f, 0, 1, 1, 1},                       // no width: one segment rather than a division by zero
  };
  for (const segment_case& c : cases) {
    clear_all_effects();
    auto* volt = new CLightningVolt({-5, 0, 0}, {0, 0, 0}, {5, 0, 0}, c.width, 1.0, 0.0f, c.asked);
    EXPECT_EQ(volt->segments, c.segments) << c.width << " " << c.asked;
    EXPECT_EQ(volt->built_segments, c.segments) << c.width << " " << c.asked;
    EXPECT_EQ(volt->last_index, c.last_index) << c.width << " " << c.asked;
    update_all_effects(0.0);
    EXPECT_EQ(strips_drawn(), c.strips) << c.width << " " << c.asked;
  }
}

TEST_F(LightningTest, TheCurveRunsThroughTheMiddlePointAndTheJitterStaysWithinItsReach)
{
  CEffectThunder bolt({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0.1f, 0.0f, 0.0f);
  bolt.segments = 4;
  bolt.Regenerate();
  // The points lie on the parabola y = 1 - (x - 1)^2, which passes through the middle point: at x
  // = 0.5 that is 1 - 0.25 = 0.75.
  const D3DXVECTOR3 expected[] = {{0, 0, 0}, {0.5f, 0.75f, 0}, {1, 1, 0}, {1.5f, 0.75f, 0}, {2, 0, 0}};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_LT(distance(bolt.curve[i], expected[i]), 1e-6f) << i;
    EXPECT_LT(distance(bolt.bolt[i], expected[i]), 1e-6f) << i << ": no jitter";
  }

  bolt.jitter = 0.3f;
  bolt.segments = 40;
  // The jitter is random, so a single round could stay within reach by luck.
  for (int round = 0; round < 20; ++round) {
    bolt.Regenerate();
    // Regenerate has cut the 40 to 32. The ASSERT ends the test here otherwise, since the checks
    // below index up to 32.
    ASSERT_EQ(bolt.segments, 32);
    EXPECT_EQ(distance(bolt.bolt[0], bolt.start_point), 0.0f);
    EXPECT_EQ(distance(bolt.bolt[32], bolt.end_point), 0.0f);
    for (int i = 1; i < 32; ++i) EXPECT_LE(distance(bolt.bolt[i], bolt.curve[i]), 0.3f + 1e-6f) << i;
  }
  EXPECT_LT(distance(bolt.curve[16], bolt.mid_point), 1e-6f);
}

TEST_F(LightningTest, AVoltFadesOutAndFreezesForItsLastFifth)
{
  auto* volt = new CLightningVolt({-5, 0, 0}, {0, 0, 0}, {5, 0, 0}, 0.25f, 1.0, 0.0f, 0);
  update_all_effects(0.0);
  update_all_effects(0.5);
  // Half the lifetime leaves 255 * 0.5 = 127.5, cut down to 127.
  EXPECT_EQ(volt->colour >> 24, 127u);
  EXPECT_EQ(volt->colour2 >> 24, 127u);
  EXPECT_NE(volt->regen_interval, 0.0);
  // Time 0.85 is past 0.8, where the last fifth begins. With regen_interval at 0 the bolt is no
  // longer rebuilt, so the frame at 0.95 must show the same point.
  update_all_effects(0.35);
  EXPECT_EQ(volt->regen_interval, 0.0);
  const D3DXVECTOR3 frozen = volt->bolt[4];
  update_all_effects(0.1);
  EXPECT_EQ(distance(volt->bolt[4], frozen), 0.0f);
  // The table's count is compared because volt must not be read once it has ended.
  const int32_t before = live_effect_count();
  update_all_effects(0.1);
  EXPECT_EQ(live_effect_count(), before - 1) << "ended after its lifetime";
}

TEST_F(LightningTest, ARunsWindowEntersAtTheStartAndItsHeadReachesTheEndAfterOneOverTailPlusOneOfItsLife)
{
  struct window_case {
    float tail;
    double time;
    int32_t first, last;
  };
  // With a life of 1.5 and 12 segments the head stands at time / 1.5 * (tail + 1) * 12 and the
  // window starts tail * 12 behind it, both rounded down and capped at 12. For tail 0.5 at 0.99
  // that is 11.88 and 5.88, so 11 and 5; at 1.01 it is 12.12 and 6.12, so 12 and 6.
  const window_case cases[] = {
      {0.5f, 0.99, 5, 11}, {0.5f, 1.01, 6, 12}, {0.5f, 1.5, 12, 12},
      {0.0f, 0.3, 2, 2},   {0.0f, 0.99, 7, 7},  {0.0f, 1.2, 9, 9},
  };
  for (const window_case& c : cases) {
    clear_all_effects();
    CLightningRun* run =
        new_lightning_run(u"thunder_00", {-5, 0, 0}, c.tail, {0, 0, 0}, {5, 0, 0}, 0.25f, 0.0f, 12, 1.5);
    EXPECT_EQ(run->pinch_ends, 1);
    update_all_effects(0.0);
    update_all_effects(c.time);
    EXPECT_EQ(run->first_index, c.first) << c.tail << " at " << c.time;
    EXPECT_EQ(run->last_index, c.last) << c.tail << " at " << c.time;
    EXPECT_EQ(strips_drawn(), c.first < c.last ? 1u : 0u) << c.tail << " at " << c.time;
  }
}

TEST_F(LightningTest, PointsBehindTheCameraSplitTheStrip)
{
  // With the middle at -15, point 1 lies at z = -6.56 and point 2 at 0.75 * -15 = -11.25. Points 0
  // to 1 and 7 to 8 stay in front of the camera and make one strip each.
  struct split_case {
    float mid_z;
    uint64_t strips;
  };
  // The camera is at z = -10; a middle point at -15 takes points 2 to 6 of 8
  // behind it.
  for (const split_case c : {split_case{0.0f, 1}, split_case{-15.0f, 2}}) {
    clear_all_effects();
    auto* bolt = new CEffectThunder({-4, 0, 0}, {0, 0, c.mid_z}, {4, 0, 0}, 0.1f, 0.0f, 0.0f);
    bolt->segments = bolt->last_index = 8;
    bolt->Regenerate();
    update_all_effects(0.0);
    EXPECT_EQ(strips_drawn(), c.strips) << c.mid_z;
  }
}

TEST_F(LightningTest, ABoltIsDrawnAsAnEvenStripBetweenItsEnds)
{
  auto* bolt = new CEffectThunder({-3, 0, 0}, {0, 0, 0}, {3, 0, 0}, 0.05f, 0.0f, 0.0f);
  bolt->segments = bolt->last_index = 6;
  bolt->Regenerate();
  update_all_effects(0.0);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  draw_effect_layer(5, 0xFFFFFFFFu);
  // A unit covers about 87 pixels at depth 10, so the samples lie some 43 pixels inside and
  // outside the ends at -3 and 3, well clear of rounding.
  for (const float x : {-2.5f, 0.0f, 2.5f}) EXPECT_NE(seen({x, 0, 0}), 0xFF000000u) << x;
  for (const float x : {-3.5f, 3.5f}) EXPECT_EQ(seen({x, 0, 0}), 0xFF000000u) << x;
  EXPECT_EQ(seen({0, 0.3f, 0}), 0xFF000000u) << "about 4 pixels wide at depth 10";
}

TEST_F(LightningTest, AThunderBallThrowsOneVoltEvery15MillisecondsUntil35PerSecondOfItsLife)
{
  struct ball_case {
    double lifetime;
    double seconds;
    int volts;
    bool ball_lives;
  };
  // 0.1 / 0.015 = 6.67 gives 6 volts and 0.3 / 0.015 gives 20. A life of 0.2 stops at 35 * 0.2 =
  // 7, although 13 intervals would fit. The 0.01 steps do not divide 15 milliseconds, so leftover
  // time has to carry over: without that, 0.1 seconds would give 5.
  const ball_case cases[] = {{1.0, 0.1, 6, true}, {1.0, 0.3, 20, true}, {0.2, 0.2, 7, false}};
  for (const ball_case& c : cases) {
    clear_all_effects();
    new_thunder_ball({0, 0, 0}, 2.0f, 1.0f, 0, c.lifetime);
    update_all_effects(0.0);
    EXPECT_EQ(count_of<CLightningVolt>(), 0);
    // Adding 0.5 rounds to the nearest step count; a quotient such as 0.3 / 0.01 may come out just
    // below 30 and would be cut to 29.
    for (int step = 0; step < int(c.seconds / 0.01 + 0.5); ++step) update_all_effects(0.01);
    EXPECT_EQ(count_of<CLightningVolt>(), c.volts) << c.lifetime << " after " << c.seconds;
    EXPECT_EQ(count_of<CThunderBall>(), c.ball_lives ? 1 : 0) << c.lifetime << " after " << c.seconds;
    ASSERT_NE(vertex_mgr_table[5], nullptr);
    // Freed slots are still in entries, so they are taken off. Two sparks are expected for a volt.
    const std::size_t sparks = vertex_mgr_table[5]->entries.size() - vertex_mgr_table[5]->free_slots.size();
    EXPECT_EQ(sparks, std::size_t(2 * c.volts)) << c.lifetime << " after " << c.seconds;
  }
}

}  // namespace
