// The curse rain's drops and splash sounds, the cure rain, good fortune,
// the cross burst and the smoke vortex: how much each makes, when it ends,
// and which way the camera-facing ones open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/afterimage_billboard.h"
#include "effects/catalogue/auras_marks/cure_bad_status.h"
#include "effects/catalogue/auras_marks/curse_rain.h"
#include "effects/catalogue/auras_marks/fortune.h"
#include "effects/catalogue/auras_marks/poison_effects.h"
#include "effects/catalogue/traps/smoke_vortex.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBBAfter;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::effect_view;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::alive;
using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Settling first lets the probe take in what the last step made. The count is cumulative: the
// fortune test still reads 6 pillars after everything has ended.
int made(effect_harness& harness, const std::string& texture)
{
  harness.probe().settle();
  return count_of(harness.probe(), texture);
}

// Walks the shared effect table in slot order. A null slot needs no check of its own, because
// dynamic_cast of a null pointer gives null.
template <class T>
T* first_live()
{
  for (CEffect* e : effect_table().entries)
    if (auto* found = dynamic_cast<T*>(e)) return found;
  return nullptr;
}

// The numbers in the name fix the life of the rain: 700 drops at 350 a second take 2.0 s, which
// the loop below measures in steps of a sixtieth.
TEST(CurseRainTest, SevenHundredDropsAtThreeHundredFiftyASecondAndEightySplashSounds)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 1.0f;
  harness.spawn(422, block);
  auto* rain = first_live<efEffect::CCurseRain>();
  ASSERT_NE(rain, nullptr);
  int splashes = 0;
  for (const auto& s : harness.probe().record().sounds) {
    if (s.name != "ef703" && s.name != "ef704") continue;
    ++splashes;
    // The splash sounds are all queued at the spawn, before any step, so their delays carry the
    // timing. The window from 0.75 to 2.75 s is 2 s wide, as long as the rain itself.
    EXPECT_GE(s.delay, 0.75);
    EXPECT_LT(s.delay, 2.75);
  }
  EXPECT_EQ(splashes, 80);
  // A step of zero length uses up the first update, so the timing below starts from an effect that
  // is already running.
  harness.step(0.0);
  EXPECT_EQ(made(harness, "hit2"), 0) << "the first update releases nothing";
  double t = 0.0;
  // The 5 s cap keeps the loop finite if the rain never ends.
  while (alive(rain) && t < 5.0) {
    harness.step(1.0 / 60.0);
    t += 1.0 / 60.0;
  }
  EXPECT_NEAR(t, 2.0, 1.5 / 60.0);
  EXPECT_EQ(made(harness, "hit2"), efEffect::CCurseRain::kDrops);
  EXPECT_EQ(made(harness, "wind_00"), 6 * efEffect::CCurseRain::kDrops) << "six ripples a drop";
  EXPECT_EQ(made(harness, "ball_03"), 4 * efEffect::CCurseRain::kDrops) << "four droplets a drop";
}

// A step of 0.101 s covers 0.101 * 350 = 35.35 ticks, so 35 drops. It avoids 0.1, where the
// product is exactly 35 and rounding could lose one. A step of 10 s covers 3500 ticks and must
// stop at kDrops.
TEST(CurseRainTest, ALongFrameReleasesEveryTickItPassedButNeverPastTheLastDrop)
{
  const struct {
    double step;
    int drops;
    bool alive;
  } cases[] = {{0.101, 35, true}, {10.0, efEffect::CCurseRain::kDrops, false}};
  for (const auto& c : cases) {
    effect_harness harness;
    auto* rain = new efEffect::CCurseRain({0, 0, 0}, 0.0f);
    harness.step(0.0);
    harness.step(c.step);
    EXPECT_EQ(alive(rain), c.alive) << c.step;
    EXPECT_EQ(made(harness, "hit2"), c.drops) << c.step;
  }
}

// The angle of 1.4 pi is 252 degrees, where cosine and sine are both negative, which fits a path
// going down and towards minus x.
TEST(CurseRainTest, DropsSlantDownTowardsMinusXOntoTheirLandingPoints)
{
  effect_harness harness;
  efEffect::spawn_curse_raindrop({2, 0, 1}, 30.0f, 10.0f, 1.4f * 3.1415927f, 0.75, 0.0);
  const CVertexMgr* kind2 = vertex_mgr_table[2];
  ASSERT_NE(kind2, nullptr);
  const CBillboard* streak = nullptr;
  // The streak is picked out of its list by its lifetime. Exact comparison works because 0.75 is
  // the value passed in and has an exact binary form.
  for (const CBillboard* b : kind2->entries)
    if (b != nullptr && b->lifetime == 0.75) streak = b;
  ASSERT_NE(streak, nullptr);
  // The start lies to the right of the landing point and well above it, while the end of the track
  // is the landing point itself, at height 0. Depth stays at 1, so the slant is in x and y only.
  EXPECT_GT(streak->initial.position.x, 2.0f);
  EXPECT_GT(streak->initial.position.y, 20.0f);
  EXPECT_FLOAT_EQ(streak->initial.position.z, 1.0f);
  EXPECT_FLOAT_EQ(streak->position.p1[0], 2.0f);
  EXPECT_FLOAT_EQ(streak->position.p1[1], 0.0f);
}

TEST(CureRainTest, SixtyStreaksThenSparksOverTheDiscFromSixTenths)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 8.0f;
  harness.spawn(28, block);
  EXPECT_EQ(made(harness, "ball_02"), 60);
  auto* cure = first_live<efEffect::CCureBadStatus>();
  ASSERT_NE(cure, nullptr);
  // A negative time is a wait: from -0.6 the clock needs 0.6 s to reach 0, which is when the
  // sparks may begin.
  EXPECT_DOUBLE_EQ(cure->time, -0.6);
  EXPECT_FLOAT_EQ(cure->spread, 8.0f);
  EXPECT_FLOAT_EQ(cure->unit, 0.5f) << "size 8 / 4, a quarter of it";
}

TEST(FortuneTest, ThreePairsOfPillarsAThirdOfASecondApartEachWithSparklesUntilFourTenths)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 2.0f;
  harness.spawn(728, block);
  EXPECT_EQ(live_of<efEffect::CFortune>(), 3);
  harness.step(0.0);
  EXPECT_EQ(made(harness, "effect01"), 2) << "only the first has started";
  // The second pair is due at 0.333 s and the third at 0.667 s, so a clock at 0.35 s has started
  // exactly two pairs, or 4 pillars.
  harness.step(0.35);
  EXPECT_EQ(made(harness, "effect01"), 4);
  harness.run_until_idle(1.0 / 60.0, 5.0);
  EXPECT_EQ(made(harness, "effect01"), 6);
  EXPECT_EQ(live_of<efEffect::CFortune>(), 0);
  const int sparkles = made(harness, "cross_00");
  // Twenty sparkles over 0.4 s is one per 0.02 s. The range allows one fewer for each pair, since
  // the frames need not line up with the last boundary.
  EXPECT_GE(sparkles, 3 * 19);
  EXPECT_LE(sparkles, 3 * 20);
}

TEST(CrossBurstTest, ThirtyTwoCrossesFlyIntoTheHalfSphereFacingTheCamera)
{
  // Both directions have length 1. The second looks straight down, parallel to the y axis, where a
  // basis built from the view and the world's up vector would collapse.
  for (const D3DXVECTOR3 view : {D3DXVECTOR3(0.0f, -0.6f, 0.8f), D3DXVECTOR3(0.0f, -1.0f, 0.0f)}) {
    effect_harness harness;
    // The view is shared state and must be set before the spawn, because the crosses get their end
    // points there.
    effect_view.direction = view;
    const D3DXVECTOR3 p(1.0f, 2.0f, 3.0f);
    efEffect::spawn_cross_burst(p, 4.0f);
    int crosses = 0;
    ASSERT_NE(vertex_mgr_table[5], nullptr);
    for (const CBillboard* b : vertex_mgr_table[5]->entries) {
      // The list can hold other billboards and null slots; the cast passes over both, so only the
      // crosses are counted.
      if (dynamic_cast<const CBBAfter*>(b) == nullptr) continue;
      ++crosses;
      const D3DXVECTOR3 to(b->position.p1[0] - p.x, b->position.p1[1] - p.y, b->position.p1[2] - p.z);
      // The view points away from the eye, so an offset towards the eye has a dot product of zero
      // or less. The small margin is for crosses that fly edge-on.
      EXPECT_LE(D3DXVec3Dot(&to, &view), 1e-4f) << "towards the eye";
    }
    EXPECT_EQ(crosses, 32);
    EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef906", "se070"}));
  }
}

TEST(SmokeVortexTest, TwoArmsInTheScreenPlaneWindInAndTheCloudsWaitForThem)
{
  const struct {
    D3DXVECTOR3 view;
    double delay;
  } cases[] = {{D3DXVECTOR3(0.0f, -0.6f, 0.8f), 0.9}, {D3DXVECTOR3(0.0f, -1.0f, 0.0f), 0.0}};
  for (const auto& c : cases) {
    effect_harness harness;
    effect_view.direction = c.view;
    const D3DXVECTOR3 p(0.0f, 1.0f, 0.0f);
    efEffect::spawn_smoke_vortex(p, 3.0f, 12.0f, 6.2831855f, c.delay);
    EXPECT_EQ(made(harness, "smoke_00"), 800);
    float reach = 0.0f;
    double latest = 0.0;
    // Billows may sit in either list, and a list may not exist yet. The conditional then yields an
    // empty vector, and the range-for keeps that temporary alive for the whole loop.
    for (const int kind : {2, 5})
      for (const CBillboard* b :
           vertex_mgr_table[kind] != nullptr ? vertex_mgr_table[kind]->entries : std::vector<CBillboard*>{}) {
        if (b == nullptr) continue;
        const D3DXVECTOR3 w = b->initial.position - p;
        // A zero dot product with the view means the starting point lies in the plane through p
        // that faces the camera.
        EXPECT_NEAR(D3DXVec3Dot(&w, &c.view), 0.0f, 1e-3f);
        reach = std::max(reach, D3DXVec3Length(&w));
        latest = std::max(latest, -b->time);
      }
    EXPECT_NEAR(reach, 12.0f, 1e-3f);
    // The largest wait must not exceed the delay of the clouds, so the last billow has started
    // when they appear. With a delay of 0 the strict comparison passes only because of the added
    // 1e-9.
    EXPECT_LT(latest, c.delay + 1e-9);
    int clouds = 0;
    for (CEffect* e : effect_table().entries)
      if (auto* cloud = dynamic_cast<efEffect::CBatPoison*>(e)) {
        ++clouds;
        EXPECT_DOUBLE_EQ(cloud->time, -c.delay);
      }
    EXPECT_EQ(clouds, 2);
  }
}

TEST(SmokeVortexTest, TheTrapIdsBuildTheVortexRingsAndDarkClouds)
{
  const struct {
    int id;
    int billows;
    int rings;
    int clouds;
  } cases[] = {{94, 800, 0, 2}, {397, 800, 12, 2}, {726, 0, 0, 2}};
  for (const auto& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 1.0f;
    harness.spawn(c.id, block);
    EXPECT_EQ(made(harness, "smoke_00"), c.billows) << c.id;
    EXPECT_EQ(made(harness, "circle_11"), c.rings) << c.id;
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CBatPoison"), c.clouds) << c.id;
  }
}

}  // namespace
