// The fire and ice bombs: the fire bomb's chain of flames, meteors and
// blasts with its loud and silent meteors, the ice bomb's flames and
// crystals, and one long step that crosses both of a bomb's moments.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/beam_trail.h"
#include "effects/catalogue/fire/fire_bombs.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using efEffect::ease_ramp_0_2_to_0_5;
using tobiro::effects::CEffect;
using tobiro::effects::effect_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;

// Follows the fire and ice bombs from spawn to burst, counting the effects, elements and sounds
// the probe recorded under each name. Whole bombs are spawned by id and run until idle. Their
// parts, a flame, a meteor or a crystal, are built alone and stepped over one moment of interest.
// The probe's counts are cumulative and still include effects that have ended, while live_of and
// the effect table show only what is alive now. Several cases take one step past more than one
// moment, since nothing may be skipped or made twice on a long frame.
int sounds_named(effect_harness& harness, const std::string& name)
{
  int n = 0;
  for (const auto& s : harness.probe().record().sounds) n += s.name == name ? 1 : 0;
  return n;
}

TEST(FireBombsTest, TheFireBombBurstsIntoThirtyThreeFlamesEachThrowingAMeteorThatBlowsUp)
{
  effect_harness harness;
  tobiro::effects::EffectSpawnParam block;
  block.position = {2, 0, -1};
  harness.spawn(211, block);
  harness.run_until_idle(1.0 / 60.0);
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CLimeBomb"), 1);
  // 16 outer flames, 16 inner ones and one in the centre make 33. Each throws one meteor, and the
  // blasts split the same way into 32 and 1.
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CLimeBombFire"), 33);
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CLimeBombMeteo"), 33);
  EXPECT_EQ(entries_of(harness.probe(), "CEffectBeam"), 33) << "each meteor draws its own trail";
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplosion"), 1) << "the centre meteor falls from above";
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplode"), 32) << "the ring meteors rise and fall back";
  // Loud: the 16 outer meteors and the centre one; the 16 inner ones are silent.
  EXPECT_EQ(sounds_named(harness, "ef933"), 17) << "the start sound of the loud meteors";
  EXPECT_EQ(sounds_named(harness, "ef060"), 16) << "the impact of the loud ring meteors";
  EXPECT_EQ(sounds_named(harness, "ef929b"), 1) << "the centre meteor's blast is loud";
}

TEST(FireBombsTest, TheIceBombBurstsIntoThirtyTwoFlamesAlternatingColourAndSevenCrystals)
{
  effect_harness harness;
  // The default request leaves the bomb at the origin, which the angle below depends on.
  harness.spawn(212, {});
  harness.step(0.0);
  // The flames are read from the table while they live, so this step has to pass the burst without
  // outlasting them.
  harness.step(0.9);
  int flames = 0;
  std::map<bool, int> crystals;
  for (CEffect* e : effect_table().entries) {
    if (auto* fire = dynamic_cast<efEffect::CSheenaBombFire*>(e)) {
      ++flames;
      // Outer and inner flames of one angle share its colour.
      const int i = (int(std::lround(std::atan2(fire->position.z, fire->position.x) / (3.14159265 / 8))) + 16) % 16;
      EXPECT_EQ(fire->colour, i % 2 == 0 ? 0xC85032C8u : 0xC83232C8u) << i;
    }
    // Keyed by whether the crystal is the centre one: six stand around it.
    if (auto* ice = dynamic_cast<efEffect::CCrushIce*>(e)) ++crystals[ice->centre != 0];
  }
  EXPECT_EQ(flames, 32);
  EXPECT_EQ(crystals[false], 6);
  EXPECT_EQ(crystals[true], 1);
  harness.run_until_idle(1.0 / 60.0);
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CCrushIce"), 7);
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CLimeBombMeteo"), 0) << "ice flames throw no meteors";
  for (const char* end : {"ef095", "ef806", "ef803"}) EXPECT_EQ(sounds_named(harness, end), 1) << end;
}

TEST(FireBombsTest, OneStepAcrossBothTheFlareAndTheBurstMakesTheSecondRingAndThenBursts)
{
  struct row {
    const char* bomb;
    // The rings present right after the first update. The flare adds exactly one more to either
    // bomb.
    int rings_before;
    const char* flame;
    int flames;
  };
  for (const row r : {row{"fire", 1, "efEffect::CLimeBombFire", 33}, row{"ice", 3, "efEffect::CSheenaBombFire", 32}}) {
    effect_harness harness;
    if (std::string(r.bomb) == "fire")
      new efEffect::CLimeBomb({0, 0, 0}, 17.0f, 3.0);
    else
      new efEffect::CSheenaBomb({0, 0, 0}, 17.0f, 3.0);
    harness.step(0.0);
    EXPECT_EQ(count_of(harness.probe(), "s_ring0"), r.rings_before) << r.bomb;
    // The flare is due at 0.2 * 3.0 = 0.6 s. This step stops at 0.5 s, and the next goes to 1.0 s,
    // past both the flare and the burst.
    harness.step(0.5);
    EXPECT_EQ(count_of(harness.probe(), "s_ring0"), r.rings_before) << r.bomb << ": not yet at 0.2 of the fuse";
    harness.step(0.5);
    EXPECT_EQ(count_of(harness.probe(), "s_ring0"), r.rings_before + 1) << r.bomb;
    EXPECT_EQ(entries_of(harness.probe(), r.flame), r.flames) << r.bomb;
    // The two live counts are summed because a row builds only one kind of bomb.
    EXPECT_EQ(live_of<efEffect::CLimeBomb>() + live_of<efEffect::CSheenaBomb>(), 0) << r.bomb << ": ends at its burst";
  }
}

TEST(FireBombsTest, AFlameTrailsOnePuffPerTwentiethCrossedAndTheCentreFlameNone)
{
  struct row {
    double step;
    int puffs;
  };
  // One puff is due per 0.05 s, so 0.2 s gives 4 and 0.01 s none. The centre flame burns beside
  // the other, and any puff of its own would raise the count.
  for (const row r : {row{0.05, 1}, row{0.2, 4}, row{0.01, 0}}) {
    effect_harness harness;
    new efEffect::CLimeBombFire(2.0, {0, 0, 0}, 1.7f, 0, 0);
    new efEffect::CLimeBombFire(2.0, {5, 0, 0}, 5.1f, 1, 1);
    harness.step(0.0);
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), 0);
    harness.step(r.step);
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), r.puffs) << r.step;
  }
}

TEST(FireBombsTest, AMeteorFromAboveWaitsHalfItsFallAndAddsOneTrailPointHoweverLongTheStep)
{
  effect_harness harness;
  auto* meteor = new efEffect::CLimeBombMeteo({0, 0, 0}, 30.0f, 1, 0, 1.0, 1.0f);
  harness.step(0.0);
  harness.step(0.4);
  // last is the index of the newest point, so 0 means one point. At 0.4 s the meteor is still in
  // the waiting half of its 1.0 s.
  EXPECT_EQ(meteor->trail->last, 0) << "only the starting point";
  harness.step(0.2);
  // The step of 0.2 s spans twelve sixtieths and takes the meteor into the falling half.
  EXPECT_EQ(meteor->trail->last, 1) << "a step over many sixtieths adds one point";
  EXPECT_GT(count_of(harness.probe(), "effect06"), 0) << "sparks in the second half of the fall";
}

TEST(FireBombsTest, ACrystalBuildsOnceAtItsFirstHundredthEvenWhenThatIsPastItsLifetime)
{
  struct row {
    double lifetime;
    bool alive_after;
  };
  // In the second row a single step of 0.02 s passes both the lifetime of 0.005 s and the building
  // moment at 0.01 s. The crystal must still build its streaks before it ends.
  for (const row r : {row{1.0, true}, row{0.005, false}}) {
    effect_harness harness;
    new efEffect::CCrushIce(r.lifetime, {0, 0, 0}, {0, 1, 0}, 4.0f, 0);
    harness.step(0.0);
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 0) << r.lifetime;
    harness.step(0.02);
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 4) << r.lifetime << ": two pairs of wind streaks";
    EXPECT_EQ(live_of<efEffect::CCrushIce>() == 1, r.alive_after) << r.lifetime;
    // For the row that is still alive this shows that later steps do not build again.
    harness.step(0.02);
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 4) << r.lifetime << ": built once";
  }
}

TEST(FireBombsTest, TheEasingsRampBetweenTwoAndFiveTenthsAndRiseOverTheFirstFifth)
{
  struct row {
    double t;
    float ramp, rise;
  };
  // The ramp is (t - 0.2) / 0.3 held between 0 and 1, so 0.35 gives 0.5. The rise is the square
  // root of t / 0.2, so 0.1 gives 0.7071, and it stays at 1 from 0.2 on.
  for (const row r : {row{0.0, 0.0f, 0.0f}, row{0.1, 0.0f, 0.70710677f}, row{0.2, 0.0f, 1.0f}, row{0.35, 0.5f, 1.0f},
                      row{0.5, 1.0f, 1.0f}, row{1.0, 1.0f, 1.0f}}) {
    EXPECT_NEAR(ease_ramp_0_2_to_0_5(r.t), r.ramp, 1e-6) << r.t;
    EXPECT_NEAR(ease_sqrt_until<20>(r.t), r.rise, 1e-6) << r.t;
  }
}

}  // namespace
