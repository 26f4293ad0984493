// The world end: its timeline on the doubled clock, in real seconds, and
// the white wash over the whole picture.
#include <gtest/gtest.h>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/catalogue/screen_model/world_end.h"
#include "effects/effect_model.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_table;

namespace {

using effect_kit::effect_harness;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// The spell's own clock runs twice as fast as the harness's, so a mark at 3.8 on it shows 1.9 s
// after the start. The tests step the harness and look at the probe's running record of sounds and
// elements, at the live effects and at finished frames. sounds_of counts over the whole record,
// which is why a count of 1 marks the first time a sound is heard.
int sounds_of(const effect_kit::effect_probe& probe, const std::string& sound)
{
  int n = 0;
  for (const auto& s : probe.record().sounds) n += s.name == sound ? 1 : 0;
  return n;
}

TEST(WorldEndTest, ItsMarksFallAtHalfTheirTimeInRealSecondsAndTheSpawnScaleIsIgnored)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 7.0f;
  auto* spell = dynamic_cast<efEffect::CWorldEnd*>(harness.spawn(419, block));
  ASSERT_EQ(spell, nullptr) << "the spawner hands nothing back";
  // With exactly one live, the search below is bound to set spell, which is still null from the
  // spawner's answer.
  ASSERT_EQ(live_of<efEffect::CWorldEnd>(), 1);
  for (CEffect* e : effect_table().entries)
    if (auto* w = dynamic_cast<efEffect::CWorldEnd*>(e)) spell = w;
  EXPECT_EQ(spell->scale, 1.5f);
  EXPECT_EQ(spell->first_colour & 0xFFFFFFu, 0xA0D2F0u);

  // Real seconds at which each sound or effect first shows, stepped at 1/100 s.
  double ring_at = 0, burst_at = 0, fade_at = 0, end_at = 0;
  harness.step(0.0);
  for (int i = 1; i <= 400 && end_at == 0; ++i) {
    harness.step(0.01);
    // Computed from the step number, so no rounding builds up. The tolerance of 0.011 below is one
    // step and a little for rounding.
    const double now = i * 0.01;
    if (ring_at == 0 && sounds_of(harness.probe(), "ef082") == 1) ring_at = now;
    if (burst_at == 0 && sounds_of(harness.probe(), "ef933") == 1) burst_at = now;
    if (fade_at == 0 && live_of<efEffect::CScreenFade>() == 1) fade_at = now;
    if (live_of<efEffect::CWorldEnd>() == 0) end_at = now;
  }
  // On the spell's clock these four are 3.8, 4.5, 5.5 and 6.5.
  EXPECT_NEAR(ring_at, 1.9, 0.011);
  EXPECT_NEAR(burst_at, 2.25, 0.011);
  EXPECT_NEAR(fade_at, 2.75, 0.011);
  EXPECT_NEAR(end_at, 3.25, 0.011);
  EXPECT_EQ(sounds_of(harness.probe(), "ef082"), 3) << "three rings";
  EXPECT_EQ(sounds_of(harness.probe(), "ef104"), 3) << "at its start, at 1.0 and at 2.0 on its clock";
}

TEST(WorldEndTest, AFrameCrossingTwoMarksMakesOneRingAndMotesStopAtThreeOnItsClock)
{
  {
    effect_harness harness;
    new efEffect::CWorldEnd({0, 0, 0}, 0xA0D2F0u, 0xFFFFFFu, 1.0f);
    harness.step(0.0);
    harness.step(1.45);  // the spell's clock at 2.9
    harness.probe().settle();
    // 2.9 / 0.03 gives 96 motes and 2.9 / 0.3 gives 9 blade pairs; with the two glows that is 116
    // elements. The 0.3 marks from before 1.0 count as well, because this single step ends with
    // the blades already lit.
    EXPECT_EQ(harness.probe().record().elements.size(), 96u + 2u + 2u * 9u)
        << "motes every 0.03, two glows, a blade pair for each 0.3 the frame crossed once lit at 1.0";
  }
  effect_harness harness;
  new efEffect::CWorldEnd({0, 0, 0}, 0xA0D2F0u, 0xFFFFFFu, 1.0f);
  harness.step(0.0);
  harness.step(1.5);  // the spell's clock at 3.0
  harness.probe().settle();
  const std::size_t before = harness.probe().record().elements.size();
  // Two ring marks lie within this one step, yet a single ring is expected: an update makes one
  // ring however many marks it crosses.
  harness.step(0.5);  // to 4.0: crosses 3.8 and 4.0
  EXPECT_EQ(sounds_of(harness.probe(), "ef082"), 1);
  harness.probe().settle();
  EXPECT_EQ(harness.probe().record().elements.size(), before) << "no mote once the previous time reached 3.0";
}

using WorldEndPixels = D3DFixture;

TEST_F(WorldEndPixels, AtTwoPointEightSecondsTheWashCoversTheWholeFrameAndLeavesNoTrace)
{
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  harness.spawn(419, {});
  harness.step(0.0);
  // 140 steps of 0.02 are 2.8 s, between the fade's start at 2.75 and the spell's end at 3.25.
  for (int i = 0; i < 140; ++i) harness.step(0.02);
  const std::vector<std::uint32_t> washed = harness.frame();
  ASSERT_EQ(washed.size(), empty.size());
  std::size_t whiter = 0;
  for (std::size_t i = 0; i < washed.size(); ++i) {
    const auto level = [](std::uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
    // A pixel that was white already, 765 over its three channels, cannot get whiter and so counts
    // as covered.
    whiter += level(washed[i]) > level(empty[i]) || level(empty[i]) == 3 * 255 ? 1 : 0;
  }
  EXPECT_EQ(whiter, washed.size()) << "at 2.8 s the white wash lies over every pixel";
  harness.run_until_idle(0.1);
  EXPECT_TRUE(harness.frame() == empty);
}

}  // namespace
