// The fire tornado's swirl budget and end time and the god power's release:
// when it comes, what it makes and how often the gathering rings sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/catalogue/common/fire_storm.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/effect_spawn_param.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;

// Steps at dt until no effect of class T is alive; the time it took.
template <class T>
double lifetime_of(effect_harness& harness, double dt)
{
  double t = 0.0;
  // The first update gets no time, so it is made before the clock starts.
  harness.step(0.0);
  // The result is rounded up to whole steps, which is why callers allow an error of about one dt.
  // The limit of 10 s keeps an effect that never ends from hanging the test.
  while (live_of<T>() > 0 && t < 10.0) {
    harness.step(dt);
    t += dt;
  }
  return t;
}

int sounds_named(effect_harness& harness, const std::string& name)
{
  int n = 0;
  for (const auto& s : harness.probe().record().sounds) n += s.name == name ? 1 : 0;
  return n;
}

tobiro::effects::EffectSpawnParam scaled(float scale)
{
  tobiro::effects::EffectSpawnParam block;
  block.scale = scale;
  return block;
}

TEST(FireStormTest, ItClimbsInTruncOf36TimesItsScaleSwirlStepsOfThreeSwirlsAndEndsFourTenthsAfterThem)
{
  struct row {
    float scale;
    int swirls;
    double ends;
    int tongues;  // one per 0.1 s while it lasts, six at most
  };
  // Traced for scale 1.6: 36 * 1.6 = 57.6 gives 57 swirl steps, which end at 0.4 + 57 * 0.004 =
  // 0.628 s, time for six tongues. For 1/7 it is 5 steps and 0.42 s, time for four.
  for (const row r :
       {row{1.0f / 7.0f, 5, 0.42, 4}, row{1.6f, 57, 0.4 + 57 * 0.004, 6}, row{2.0f, 72, 0.4 + 72 * 0.004, 6}}) {
    effect_harness harness;
    auto* storm = new efEffect::CFireStorm({0, 0, 0}, r.scale, false);
    // Read before the run, since the storm is gone once lifetime_of returns.
    EXPECT_EQ(storm->swirl_total, r.swirls) << r.scale;
    EXPECT_NEAR(lifetime_of<efEffect::CFireStorm>(harness, 0.01), r.ends, 0.0101) << r.scale;
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 3 * r.swirls) << "three swirls a step, never one more";
    EXPECT_EQ(count_of(harness.probe(), "ball_05"), r.tongues) << r.scale;
  }
}

TEST(FireStormTest, TheSpawnedStormsAreASeventhOfTheScaleAndAScaleOfOneMakesAllItsSwirlsInTheFirstStep)
{
  for (const int id : {569, 210, 244, 375}) {
    effect_harness harness;
    harness.spawn(id, scaled(1.0f));
    harness.step(0.0);
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 0) << id << ": nothing in the first update";
    harness.step(0.02);
    // A seventh of scale 1 gives 5 swirl steps of 0.004 s, 0.02 s in all, so this one step makes
    // all 5 * 3 = 15.
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 15) << id;
    EXPECT_EQ(count_of(harness.probe(), "smoke_00"), 3) << id << ": three plumes per 0.02 s";
    // lifetime_of counts from its own call, so the 0.02 s already stepped is added.
    EXPECT_NEAR(0.02 + lifetime_of<efEffect::CFireStorm>(harness, 0.02), 0.42, 0.021) << id;
  }
}

TEST(FireStormTest, TheGodPowerReleasesAtFifteenHundredthsPerRingAndEndsWithItsTwentyFourthMote)
{
  for (const int id : {67, 193, 577}) {
    const int rings = id == 67 ? 6 : 2;
    effect_harness harness;
    harness.spawn(id, scaled(2.0f));
    // Counted before any step: the gathering sounds are all requested at the spawn.
    EXPECT_EQ(sounds_named(harness, "ef109"), rings) << id << ": one gathering sound per ring";
    harness.step(0.0);
    double t = 0.0;
    // The thrust's entry marks the release, at 6 * 0.15 = 0.9 s for id 67 and 0.3 s for the
    // others.
    while (entries_of(harness.probe(), "efEffect::CHitThrust2") == 0 && t < 5.0) {
      harness.step(0.01);
      t += 0.01;
    }
    EXPECT_NEAR(t, 0.15 * rings, 0.0101) << id;
    EXPECT_EQ(sounds_named(harness, "ef931"), 1) << id;
    // Goes on from the release time: 24 motes at 0.02 s add 0.48 s, so id 67 ends near 1.38 s.
    t += lifetime_of<efEffect::CGodPower>(harness, 0.01);
    EXPECT_NEAR(t, 0.15 * rings + 24 * 0.02, 0.025) << id << ": a mote each 0.02 s after the release";
    // Counted again at the end to show that the release happened once only.
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CHitThrust2"), 1) << id;
  }
}

}  // namespace
