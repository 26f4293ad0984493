// The healing spiral and the healing fields: when they burst, what the
// burst adds, how many waves follow, how the crosses grow with the radius,
// and a step long enough to do everything at once; the point cure's single
// burst; the spawner's healing ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/catalogue/common/falling_petals.h"
#include "effects/catalogue/healing_nature/healing_fields.h"
#include "effects/catalogue/healing_nature/healing_spiral.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using efEffect::kWorldLayer;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::alive;
using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::life_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Crosses thrown up by a burst: the only ones moved by a motion track alone.
int thrown(effect_harness& harness)
{
  // The spiral's crosses carry the same texture, so the tracks tell the two apart; a count by
  // texture alone would include the climb.
  int n = 0;
  for (const auto& e : harness.probe().record().elements)
    n += e.texture == "cross_00" && e.tracks == "position opacity";
  return n;
}

TEST(HealingSpiralTest, BurstsAtTheTopThenRunsItsWavesWithARingOnlyWhenItHasOne)
{
  // The climb takes 7/15 s and each wave adds 0.05 s, so six waves add 0.3 s. The first case has a
  // ring size but no waves and still shows no star; with waves, a ring adds one star and changes
  // the second sound from ef108 to ef112.
  const struct {
    int waves;
    float ring;
    int stars;  // "cross_01" flashes: the ring's and two a wave
    std::vector<std::string> sounds;
    double end;
  } cases[] = {
      {0, 3.6f, 0, {"ef071"}, 7.0 / 15.0},
      {4, 0.0f, 8, {"ef071", "ef108"}, 7.0 / 15.0 + 0.2},
      {6, 3.6f, 1 + 12, {"ef071", "ef112"}, 7.0 / 15.0 + 0.3},
  };
  for (const auto& c : cases) {
    effect_harness harness;
    auto* heal = new efEffect::CHealing({0, 0, 0}, 1.0f, 2.0f, 1.0f, 0xC86464C8u, c.waves, c.ring);
    // The end is found by stepping whole frames, so it may lie up to a frame and a half from the
    // exact time.
    EXPECT_NEAR(life_of(harness, heal), c.end, 1.5 / 60.0) << c.waves;
    EXPECT_EQ(thrown(harness), 32) << c.waves;
    EXPECT_EQ(count_of(harness.probe(), "cross_01"), c.stars) << c.waves;
    EXPECT_EQ(harness.probe().sound_names(), c.sounds) << c.waves;
  }
}

TEST(HealingSpiralTest, ALongStepClimbsBurstsAndStartsTheWavesInOneUpdate)
{
  effect_harness harness;
  efEffect::CHealing heal({0, 0, 0}, 1.0f, 2.0f, 1.0f, 0xC86464C8u, 20, 0.0f);
  // The clock is set by hand to 0.61 s, past the top at 7/15 s, so that one Update has to do the
  // climb, the burst and the first waves.
  heal.time = 0.61;
  EXPECT_TRUE(heal.Update(0.61));
  harness.probe().settle();
  // 7/15 s divided by 1/150 s is 70 steps, each with a pair of crosses: 140, and 32 more from the
  // burst.
  EXPECT_EQ(count_of(harness.probe(), "cross_00"), 2 * 70 + 32) << "every 1/150 s step of the climb and the burst";
  // 0.61 / 0.05 gives 12 whole waves. Counting only the 0.14 s left after the top would give 2.
  // Twenty waves were asked for, so the heal is still running and Update returned true.
  EXPECT_EQ(heal.waves_done, 12) << "the after-clock takes the whole step";
  EXPECT_EQ(count_of(harness.probe(), "cross_01"), 2 * 12);
}

TEST(HealingSpiralTest, CrossesGrowWithTheRadiusBeyondThreeAndAZeroAlphaEndsIt)
{
  // The four pairs fit a size of 1 up to radius 3 and one more for each 6 of radius above it:
  // radius 9 gives 1 + 6/6 = 2, and 15 gives 3.
  for (const auto& [radius, size] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {9.0f, 2.0f}, {15.0f, 3.0f}}) {
    effect_harness harness;
    const efEffect::CHealing heal({0, 0, 0}, radius, 2.0f, 1.0f, 0xC86464C8u, 0, 0.0f);
    EXPECT_FLOAT_EQ(heal.cross_size, size) << radius;
  }
  effect_harness harness;
  auto* heal = new efEffect::CHealing({0, 0, 0}, 1.0f, 2.0f, 1.0f, 0xC86464C8u, 4, 0.0f);
  harness.step(0.0);
  // The clock is at 0.01 s on the next step, far from the top, so the end can only come from the
  // alpha.
  heal->SetAlpha(0);
  harness.step(0.01);
  EXPECT_FALSE(alive(heal));
}

TEST(PointCureTest, SwirlsThenBurstsOnceEvenWhenAStepJumpsPastTheBurst)
{
  for (const bool ring : {false, true}) {
    effect_harness harness;
    auto* cure = new efEffect::CPointCure({0, 1, 0}, 2.0f, 0xC8C86496u, ring, 1.0f);
    harness.step(0.0);
    // The boundaries passed are 0.03, 0.06 and so on to 0.27, nine in all.
    harness.step(0.29);  // swirls at 0.03 s boundaries up to 0.27
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 9);
    // The clock goes from 0.29 to 0.79 s, over the burst moment. The burst must still happen, and
    // exactly once, before the effect ends in the same step.
    harness.step(0.5);  // past the burst in one step
    EXPECT_FALSE(alive(cure)) << ring;
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), 9) << "no swirls once past 0.3 s";
    EXPECT_EQ(count_of(harness.probe(), "ball_03"), 32) << ring;
    // The ring adds one star and one "circle_30", and it also chooses the burst's sound.
    EXPECT_EQ(count_of(harness.probe(), "cross_01"), ring ? 2 : 1);
    EXPECT_EQ(count_of(harness.probe(), "circle_30"), ring ? 1 : 0);
    const auto& sounds = harness.probe().record().sounds;
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].name, ring ? "ef014" : "ef228");
    EXPECT_DOUBLE_EQ(sounds[1].delay, 0.1);
  }
}

TEST(AreaHealingTest, RisesUntilTheThresholdThenFlashesSixPairsAroundTheCentre)
{
  effect_harness harness;
  auto* field = new efEffect::CAreaHealing({0, 0, 0}, 1.0f, 1.2f, 1.0f, 2.0f);
  const double end = life_of(harness, field);
  // After the rise of 7/15 s the six pairs take 0.05 s each, which is 0.3 s. The stars are the one
  // at the centre and two for each pair.
  EXPECT_NEAR(end, 7.0 / 15.0 + 0.3, 1.5 / 60.0);
  EXPECT_EQ(count_of(harness.probe(), "cross_01"), 1 + 12);
  EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef071", "ef112"}));
  for (const auto& [radius, size] : {std::pair{2.0f, 1.0f}, {9.0f, 2.0f}}) {
    // These fields are built just to read the size their constructor derives: radius 9 gives 2, as
    // for the healing spiral.
    const efEffect::CAreaHealing sized({0, 0, 0}, 1.0f, 0.0f, radius, 2.0f);
    EXPECT_FLOAT_EQ(sized.cross_size, size) << radius;
  }
}

TEST(AreaHealingTest, ALongFirstStepRisesFlashesTheCentreAndThePairsAtOnce)
{
  effect_harness harness;
  efEffect::CAreaHealing field({0, 0, 0}, 1.0f, 0.0f, 1.0f, 2.0f);
  field.time = 0.61;
  // 0.61 s would hold twelve pairs of 0.05 s but the field has six, so all its work is done in
  // this step and Update returns false.
  EXPECT_FALSE(field.Update(0.61)) << "the step holds more than the six pairs";
  harness.probe().settle();
  // The 70 rising steps give two crosses each; unlike the healing spiral, the field adds no thrown
  // crosses of the same texture.
  EXPECT_EQ(count_of(harness.probe(), "cross_00"), 2 * 70) << "all the rising crosses up to the threshold";
  EXPECT_EQ(field.flashes_done, 6);
  // With a centre flash size of 0 the centre star is absent, leaving the twelve of the pairs, and
  // the second sound is ef108 instead of ef112.
  EXPECT_EQ(count_of(harness.probe(), "cross_01"), 2 * 6);
  EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef071", "ef108"})) << "no centre flash size";
}

// The spawner's heals: which class each id builds and with what.
TEST(HealingIdsTest, EachIdBuildsItsHealWithTheRequestsRadiusAndHeight)
{
  // The request has scale 2 and value 3. The ring column is thus doubled, 7.2 being 2 * 3.6 and
  // 2.4 being 2 * 1.2, while the height is 3 for most ids and 4 for 515, 517 and 523.
  const struct {
    int id;
    int spirals;  // CHealing
    int fields;   // CAreaHealing
    int waves;
    float ring;
    float height;
  } cases[] = {
      {21, 1, 0, 4, 0.0f, 3.0f},  {22, 1, 0, 6, 7.2f, 3.0f}, {517, 1, 0, 6, 7.2f, 4.0f}, {515, 1, 0, 0, 0.0f, 4.0f},
      {523, 1, 0, 6, 7.2f, 4.0f}, {20, 1, 0, 0, 0.0f, 3.0f}, {23, 0, 1, 6, 2.4f, 3.0f},  {393, 0, 1, 6, 2.4f, 3.0f},
  };
  for (const auto& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    block.set_value(3.0f);
    harness.spawn(c.id, block);
    // Both classes are counted for each id, so building the wrong one, or both, fails.
    EXPECT_EQ(live_of<efEffect::CHealing>(), c.spirals) << c.id;
    EXPECT_EQ(live_of<efEffect::CAreaHealing>(), c.fields) << c.id;
    for (CEffect* e : effect_table().entries) {
      if (auto* heal = dynamic_cast<efEffect::CHealing*>(e)) {
        EXPECT_EQ(heal->waves, c.waves) << c.id;
        EXPECT_FLOAT_EQ(heal->ring_size, c.ring) << c.id;
        EXPECT_FLOAT_EQ(heal->height, c.height) << c.id;
        EXPECT_FLOAT_EQ(heal->radius, 2.0f) << c.id;
      }
      if (auto* field = dynamic_cast<efEffect::CAreaHealing*>(e)) {
        // For a field the ring column holds the size of the centre flash.
        EXPECT_FLOAT_EQ(field->centre_flash_size, c.ring) << c.id;
        EXPECT_FLOAT_EQ(field->height, c.height) << c.id;
      }
    }
  }
}

TEST(HealingIdsTest, TheSparkleWithoutAHeightStaysOnTheGroundAndEndsAtTheThreshold)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 1.0f;
  harness.spawn(20, block);
  harness.step(0.0);
  double t = 0.0;
  // The limit of 2 s keeps the loop finite should the heal not end; the check on t afterwards
  // would then fail.
  while (live_of<efEffect::CHealing>() > 0 && t < 2.0) {
    harness.step(1.0 / 60.0);
    t += 1.0 / 60.0;
    // Before the threshold all billboards must stay at or below the ground, because no height was
    // requested.
    if (t >= 7.0 / 15.0) continue;  // the burst throws its crosses up
    for (const CBillboard* b : vertex_mgr_table[kWorldLayer]->entries)
      if (b != nullptr) EXPECT_LE(b->current.position.y, 0.0f) << t;
  }
  EXPECT_NEAR(t, 7.0 / 15.0, 1.5 / 60.0);
}

TEST(HealingIdsTest, TheLeafIdsStrewTheirEmittersFromTheHeightAsTheSpawnedScaleAllows)
{
  // With value 3 the leaves of 392 start at the full height, while those of 393 start at 2.1,
  // seven tenths of it. Id 393 also builds a healing field, so the emitters are picked out by
  // class.
  const struct {
    int id;
    int emitters;
    int count;
    float y;
  } cases[] = {{392, 2, 26, 3.0f}, {393, 3, 18, 2.1f}};
  for (const auto& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    block.set_value(3.0f);
    harness.spawn(c.id, block);
    int emitters = 0;
    for (CEffect* e : effect_table().entries)
      if (auto* leaves = dynamic_cast<efEffect::CSakura*>(e)) {
        ++emitters;
        EXPECT_EQ(leaves->count, c.count) << c.id;
        EXPECT_FLOAT_EQ(leaves->position.y, c.y) << c.id;
        EXPECT_EQ(leaves->ground_height, 0.0f) << c.id;
        EXPECT_TRUE(leaves->three_stage) << c.id;
      }
    EXPECT_EQ(emitters, c.emitters) << c.id;
  }
}

}  // namespace
