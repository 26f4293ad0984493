// Heals and the enchant aura: when a heal bursts, how many waves follow and
// when it ends; the simple heal's shower and waves; the enchant sparks'
// shared colour cycle; the cure's sparks; the revival's burst and wind;
// and what a player sees of a heal at its burst.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/auras_marks/cure_bad_status.h"
#include "effects/catalogue/healing_nature/heal_effects.h"
#include "effects/catalogue/common/revival.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/world_quad.h"
#include "effects/kit/effect_harness.h"

using efEffect::kWorldLayer;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CPrimitive;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::alive;
using effect_kit::effect_harness;
using effect_kit::life_of;
using tobiro::effects::EffectSpawnParam;

// Settling the probe comes before the count, so that the record is read in its final state. It
// counts what was recorded under the texture, including elements whose life is over, and each
// comparison adds 0 or 1.
int made(effect_harness& harness, const std::string& texture)
{
  harness.probe().settle();
  int n = 0;
  for (const auto& e : harness.probe().record().elements) n += e.texture == texture;
  return n;
}

TEST(HealTest, TheBurstThrowsItsFountainThenRunsItsWavesAndThePlainSpiralEndsAtTheTop)
{
  // Each wave adds 0.05 s after the climb of 0.7 s, so three waves end near 0.85 s, and each
  // throws two stars, which makes six. The burst without waves ends at the same time as the plain
  // spiral.
  const struct {
    int waves;
    bool burst;
    int fountain;   // crosses thrown at the burst beyond the spiral's
    int flashes;    // "cross_01" stars of the waves
    double end_lo;  // seconds from the start
    double end_hi;
  } cases[] = {
      {0, false, 0, 0, 0.7, 0.72},
      {0, true, 32, 0, 0.7, 0.72},
      {3, true, 32, 6, 0.7 + 0.15, 0.7 + 0.17},
  };
  for (const auto& c : cases) {
    effect_harness harness;
    // The heal is handed to life_of, which runs it to its end and gives the seconds it took; the
    // counts afterwards cover its whole life.
    auto* heal = new efEffect::CHeal({0, 0, 0}, 0xC85050F0u, c.waves, c.burst, 1.0f, 1.0f);
    const double end = life_of(harness, heal);
    EXPECT_GE(end, c.end_lo) << c.waves << c.burst;
    EXPECT_LE(end, c.end_hi) << c.waves << c.burst;
    const int spiral = 2 * 35;  // a pair every 0.02 s over 0.7 s
    // The burst flag also chooses the spiral's texture. With a burst, the spiral and the fountain
    // share "cross_00", so the count is 70 + 32 = 102; without one, the 70 are "ball_05".
    EXPECT_EQ(made(harness, c.burst ? "cross_00" : "ball_05"), spiral + c.fountain) << c.waves << c.burst;
    EXPECT_EQ(made(harness, "cross_01"), c.flashes) << c.waves << c.burst;
    EXPECT_EQ(harness.probe().sound_names().size(), c.waves > 0 ? 2u : 1u) << "ef071, and ef108 before waves";
  }
}

TEST(HealTest, AStoppedHealEndsAtItsNextUpdateUnlessRestartedBeforeIt)
{
  // Both cases first ask for a stop with alpha 0. With last = 0 the request stands and the next
  // step ends the heal; with last = 1 the second call withdraws it in time.
  for (const int last : {0, 1}) {
    effect_harness harness;
    auto* heal = new efEffect::CHeal({0, 0, 0}, 0xC828C828u, 0, false, 1.0f, 1.0f);
    harness.step(0.0);
    heal->SetAlpha(0);
    heal->SetAlpha(last);
    harness.step(0.1);
    EXPECT_EQ(alive(heal), last != 0);
  }
}

TEST(SimpleHealTest, ShowersCrossesUntilItsEndWithTwoWavesOfFlashes)
{
  effect_harness harness;
  // The test drives this heal by hand: it sets the clock itself before each Update and passes the
  // step separately, so the two must agree.
  efEffect::CSimpleHeal heal({0, 0, 0}, 1.0f);
  heal.time = 0.035;
  EXPECT_TRUE(heal.Update(0.035));
  // A step from 0 to 0.035 passes 0.01, 0.02 and 0.03. Each boundary throws its own cross, so a
  // slow frame loses none.
  EXPECT_EQ(made(harness, "cross_00"), 3) << "three 0.01 s boundaries in one step";
  // The limit of 0.6 only keeps the loop finite; the heal is expected to end it by returning
  // false.
  for (double t = 0.07; t < 0.6; t += 0.035) {
    heal.time = t;
    if (!heal.Update(0.035)) break;
  }
  // The clock moves in steps of 0.035, so the heal must have refused an update by about 0.42,
  // since the next value, 0.455, is over the limit.
  EXPECT_LT(heal.time, 0.45);
  EXPECT_EQ(heal.waves_done, 2);
  EXPECT_EQ(made(harness, "cross_01"), 4) << "two flashes a wave, for two waves only";
}

std::vector<std::uint32_t> spark_colours()
{
  std::vector<std::uint32_t> out;
  // The sparks are picked by type: the cast drops empty slots and plain billboards, and the order
  // of the entries is kept because the colour test depends on it.
  const CVertexMgr* manager = vertex_mgr_table[kWorldLayer];
  if (manager == nullptr) return out;
  for (const CBillboard* b : manager->entries)
    if (dynamic_cast<const CPrimitive*>(b) != nullptr) out.push_back(b->initial.colour);
  return out;
}

TEST(EnchantTest, SparksOfEveryAuraShareOneColourCycleAtTheAurasAlpha)
{
  effect_harness harness;
  // The index is shared by all auras and outlives them, so the test sets it to a known value
  // instead of relying on what ran before.
  efEffect::enchant_colour_index() = 5;
  efEffect::CEffectEnchant first({0, 0, 0}, 0x64000000u, 2.0f);
  efEffect::CEffectEnchant second({5, 0, 0}, 0x64000000u, 2.0f);
  // The two auras take turns, one spark each per 0.05 s frame, which gives six sparks. Were the
  // cycle kept per aura, the colours would come in equal pairs instead of six in a row.
  for (int frame = 1; frame <= 3; ++frame) {
    for (efEffect::CEffectEnchant* aura : {&first, &second}) {
      aura->time = 0.05 * frame;
      EXPECT_TRUE(aura->Update(0.05));
    }
  }
  const std::vector<std::uint32_t> colours = spark_colours();
  ASSERT_EQ(colours.size(), 6u);
  for (std::size_t i = 0; i < colours.size(); ++i)
    EXPECT_EQ(colours[i], 0x64000000u | efEffect::enchant_colour_cycle[(5 + i) % 7]) << i;
  efEffect::spawn_enchant_spark({0, 0, 0}, 0x64C86432u, 2.0f, 2.0f);
  // Six sparks moved the index from 5 to 11 % 7 = 4. The spark just made has a colour of its own
  // and so must not move it further.
  EXPECT_EQ(efEffect::enchant_colour_index(), 4) << "a coloured spark leaves the cycle alone";
}

TEST(HealCallsTest, TheSpawnerBuildsTheHealsAndHandsBackTheHeldOnes)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 1.0f;
  block.set_value(2.0f);
  // This id yields no pointer, while the three ids below return the effect to the caller. The
  // first value of the request becomes the wave count of the burst heal.
  EXPECT_EQ(harness.spawn(318, block), nullptr);
  CEffect* burst = harness.spawn(348, block);
  ASSERT_NE(dynamic_cast<efEffect::CHeal*>(burst), nullptr);
  EXPECT_EQ(static_cast<efEffect::CHeal*>(burst)->waves, 2);
  EXPECT_TRUE(static_cast<efEffect::CHeal*>(burst)->burst);
  CEffect* simple = harness.spawn(281, block);
  EXPECT_NE(dynamic_cast<efEffect::CSimpleHeal*>(simple), nullptr);
  // The caller holds this effect, so the test must delete it.
  delete simple;
  block.set_value(0.0f);
  // The enchant's size is the second value times the scale: 1.5 * 2 = 3.
  block.set_value2(1.5f);
  block.scale = 2.0f;
  CEffect* enchant = harness.spawn(372, block);
  ASSERT_NE(dynamic_cast<efEffect::CEffectEnchant*>(enchant), nullptr);
  EXPECT_FLOAT_EQ(static_cast<efEffect::CEffectEnchant*>(enchant)->size, 3.0f);
  // The effect comes back outside the table, so nothing there will destroy it; the delete below is
  // the test's duty as its holder.
  EXPECT_FALSE(alive(enchant)) << "its owner enters it";
  delete enchant;
}

TEST(CureBadStatusTest, ASpreadAboveOneTriplesTheRateAndBlackSparksTakeKindTwo)
{
  // The life of 7/17 s holds 17.5 steps of 0.4/17 s, hence 17 bursts, and a spread of 1.5 makes
  // that 3 * 17 = 51. Black is judged without the alpha, which is 0x78 in all three cases.
  const struct {
    uint32_t colour;
    float spread;
    int kind;
    int bursts;  // over the whole life: 17 steps of 0.4/17 s up to 7/17 s
  } cases[] = {
      {0x78FFFFFFu, 1.0f, 5, 17},
      {0x78FFFFFFu, 1.5f, 5, 51},
      {0x78000000u, 1.0f, 2, 17},
  };
  for (const auto& c : cases) {
    effect_harness harness;
    auto* cure = new efEffect::CCureBadStatus({0, 0, 0}, 4.0f, c.colour, c.spread);
    const double end = life_of(harness, cure);
    EXPECT_NEAR(end, 7.0 / 17.0, 1.0 / 60.0) << c.spread;
    harness.probe().settle();
    int crosses = 0, balls = 0;
    for (const auto& e : harness.probe().record().elements) {
      // The kind is checked on every recorded element, so a cross or ball put on the wrong layer
      // fails even when the counts are right.
      EXPECT_EQ(e.kind, c.kind) << c.colour;
      crosses += e.texture == "cross_00";
      balls += e.texture == "ball_03";
    }
    EXPECT_EQ(crosses, c.bursts) << c.spread;
    EXPECT_EQ(balls, c.bursts) << c.spread;
  }
}

TEST(RevivalTest, BurstsOnlyWhenAskedAndEndsAtItsTenthWindPair)
{
  // The words are the bit patterns of floats: 0x40400000 is 3, 0xC0400000 is -3 and 0x447A0000 is
  // 1000. The flash star is there in every case, and the cap of 16 bursts gives 1 + 2 * 16 = 33.
  const struct {
    uint32_t extra1;  // the request's burst count, read as a float
    int flash_stars;  // "cross_01" of the burst: the flash and two a burst
    std::size_t sounds;
  } cases[] = {
      {0x40400000u, 1 + 6, 3},       // 3 bursts: ef107, ef108, ef112
      {0x00000000u, 1, 1},           // none: the flash alone, no burst sounds
      {0xC0400000u, 1, 1},           // -3: none
      {0x447A0000u, 1 + 2 * 16, 3},  // 1000: held to the cap
  };
  for (const auto& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 1.0f;
    block.extra1 = c.extra1;
    harness.spawn(25, block);
    // The revival is looked up in the table, where the spawner entered it, and the ASSERT guards
    // the uses below.
    efEffect::CRevival* revival = nullptr;
    for (CEffect* e : effect_table().entries)
      if (auto* found = dynamic_cast<efEffect::CRevival*>(e)) revival = found;
    ASSERT_NE(revival, nullptr) << c.extra1;
    harness.step(0.0);
    harness.step(1.25);  // one long step: the crosses and the burst once
    EXPECT_EQ(made(harness, "cross_01"), c.flash_stars) << c.extra1;
    EXPECT_EQ(harness.probe().sound_names().size(), c.sounds) << c.extra1;
    EXPECT_TRUE(alive(revival));
    // Twenty boundaries pass but the number of wind pairs is limited, so the count below shows
    // that a long step stops at the last pair instead of running on.
    harness.step(2.0);  // a step over twenty 0.1 s boundaries
    EXPECT_FALSE(alive(revival)) << c.extra1;
    EXPECT_EQ(made(harness, "wind_00"), 2 * efEffect::CRevival::kWindPairs) << c.extra1;
  }
}

TEST(WindPillarTest, RingsAndStreamsAtOnceAndTwoWideCuresThatGrowWithTheSize)
{
  for (const float scale : {1.0f, 2.0f}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = scale;
    harness.spawn(421, block);
    // No step is run before these counts: the rings and crosses all come from the spawn itself.
    // 1500 crosses make 30 streams of 50.
    EXPECT_EQ(made(harness, "wind_00"), 200) << scale;
    EXPECT_EQ(made(harness, "cross_00"), 1500) << "streams of 50 crosses, whatever the size";
    std::vector<const efEffect::CCureBadStatus*> cures;
    for (const CEffect* e : effect_table().entries)
      if (auto* cure = dynamic_cast<const efEffect::CCureBadStatus*>(e)) cures.push_back(cure);
    ASSERT_EQ(cures.size(), 2u);
    for (const auto* cure : cures) {
      // Only the cures follow the size: at scale 2 the spread is 32 and the unit 1, while the
      // counts above stay the same.
      EXPECT_FLOAT_EQ(cure->spread, 16.0f * scale);
      EXPECT_FLOAT_EQ(cure->unit, 0.5f * scale);
    }
  }
}

class HealPixelsTest : public D3DFixture {};

TEST_F(HealPixelsTest, AHealAtItsBurstLightsGreenAtTheUnit)
{
  effect_harness harness;
  // A frame drawn before the heal exists serves as the background, so that only pixels the effect
  // changed are judged.
  const std::vector<std::uint32_t> empty = harness.frame();
  EffectSpawnParam block;
  block.position = {0.0f, 0.0f, 0.0f};
  block.scale = 1.0f;
  harness.spawn(318, block);
  harness.step(0.0);
  // Forty steps of 1/60 s bring the heal to about 0.67 s.
  for (int i = 0; i < 40; ++i) harness.step(1.0 / 60.0);
  const std::vector<std::uint32_t> frame = harness.frame();
  ASSERT_EQ(frame.size(), empty.size());
  // The search is centred on the screen position of a point 2.5 above the heal's origin.
  const effect_harness::pixel_at unit = harness.screen_of(0.0f, 2.5f, 0.0f);
  int green = 0;
  for (int y = unit.y - 40; y <= unit.y + 40; ++y)
    for (int x = unit.x - 40; x <= unit.x + 40; ++x) {
      // The window of 81 by 81 pixels may reach over the edge of the 320 by 180 frame, and an
      // index outside it would read another row or past the end.
      if (x < 0 || y < 0 || x >= 320 || y >= 180) continue;
      const std::uint32_t c = frame[std::size_t(y) * 320 + std::size_t(x)];
      const std::uint32_t e = empty[std::size_t(y) * 320 + std::size_t(x)];
      if (c == e) continue;
      const int r = int((c >> 16) & 0xFFu), g = int((c >> 8) & 0xFFu), b = int(c & 0xFFu);
      // A pixel counts when green is strictly the strongest channel, so grey or white light does
      // not pass as green.
      green += g > r && g > b;
    }
  EXPECT_GT(green, 20);
}

}  // namespace
