// Petal and leaf showers by their ids, the thrust cone, the yin-yang and
// its holder, the maple storm's leaves wherever the storm stands, the slash
// streak's angle, the blue spark ring and the petal flurry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/common/falling_petals.h"
#include "effects/catalogue/blade/knife_strikes.h"
#include "effects/catalogue/healing_nature/maple_leaves.h"
#include "effects/catalogue/healing_nature/thrust_cone.h"
#include "effects/catalogue/healing_nature/yinyang.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/world_quad.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using efEffect::kWorldLayer;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CPrimitive;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Returns the live effects of class T in table order; the cast skips empty slots and other
// classes. The pointers are good only while the effects stay in the table.
template <class T>
std::vector<T*> live_list()
{
  std::vector<T*> out;
  for (CEffect* e : effect_table().entries)
    if (auto* found = dynamic_cast<T*>(e)) out.push_back(found);
  return out;
}

std::vector<const CPrimitive*> live_primitives(int kind)
{
  std::vector<const CPrimitive*> out;
  // A kind whose manager does not exist yet gives an empty list, not a null read.
  if (vertex_mgr_table[kind] == nullptr) return out;
  for (const CBillboard* b : vertex_mgr_table[kind]->entries)
    if (auto* p = dynamic_cast<const CPrimitive*>(b)) out.push_back(p);
  return out;
}

TEST(PetalIdsTest, TheShowersTakeTheirLifeAndDelayFromTheRequest)
{
  // A value of 0 selects the default petal life of 2 s, while 3 and 0.5 are taken as they are.
  // Texture and petal size depend on the id alone.
  const struct {
    int id;
    std::u16string texture;
    float petal_size;
    float value;  // petal life, 0 for the default
    double life;
  } cases[] = {{716, u"sakura", 1.0f, 0.0f, 2.0},
               {717, u"maple", 1.6f, 3.0f, 3.0},
               {718, u"ginkgo", 1.4f, 0.0f, 2.0},
               {719, u"plume", 1.6f, 0.5f, 0.5}};
  for (const auto& c : cases) {
    effect_harness harness;
    EffectSpawnParam block;
    block.position = {1.0f, 4.0f, 0.0f};
    block.scale = 2.0f;
    block.set_value(c.value);
    block.set_value2(1.5f);
    harness.spawn(c.id, block);
    const std::vector<efEffect::CSakura*> emitters = live_list<efEffect::CSakura>();
    ASSERT_EQ(emitters.size(), 1u) << c.id;
    const efEffect::CSakura& petals = *emitters[0];
    EXPECT_EQ(petals.texture, c.texture);
    EXPECT_DOUBLE_EQ(petals.petal_life, c.life) << c.id;
    EXPECT_FLOAT_EQ(petals.petal_size, c.petal_size) << c.id;
    // The request stands at height 4 with scale 2: the petals start at 8, four above the ground,
    // which stays at the request's own height. The radius of 20 is ten times the scale.
    EXPECT_FLOAT_EQ(petals.position.y, 8.0f) << c.id;
    EXPECT_FLOAT_EQ(petals.ground_height, 4.0f) << c.id;
    EXPECT_FLOAT_EQ(petals.radius, 20.0f) << c.id;
    EXPECT_EQ(petals.count, 120);
    EXPECT_TRUE(petals.three_stage);
    harness.step(0.0);
    // Eight steps of 0.18 s reach 1.44 s, just short of the 1.5 s delay taken from the second
    // value. The next step of 0.2 s passes it.
    for (int i = 0; i < 8; ++i) harness.step(0.18);
    EXPECT_EQ(harness.probe().record().elements.size(), 0u) << "nothing for the first 1.5 s";
    harness.step(0.2);
    harness.step(0.05);
    EXPECT_GT(harness.probe().record().elements.size(), 0u);
  }
}

// The cones need a device to build their meshes.
class ThrustConeTest : public D3DFixture {};

TEST_F(ThrustConeTest, AScaleOfZeroIsSixAndTheConeEndsAfterItsTenthRingStep)
{
  // The length is five times the scale, so 30 for a scale of 0 shows that it was replaced by 6,
  // and 2 gives 10.
  for (const auto& [scale, length] : {std::pair{0.0f, 30.0f}, {2.0f, 10.0f}}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = scale;
    harness.spawn(556, block);
    const std::vector<efEffect::CAzusaSkill7*> cones = live_list<efEffect::CAzusaSkill7>();
    ASSERT_EQ(cones.size(), 1u);
    EXPECT_FLOAT_EQ(cones[0]->length, length) << scale;
    // The motes are counted before the first step, so they must come from the spawn and not from
    // the cone's updates.
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), 256) << "the motes along the line";
    harness.step(0.0);
    double t = 0.0;
    while (live_of<efEffect::CAzusaSkill7>() > 0 && t < 1.0) {
      harness.step(1.0 / 60.0);
      t += 1.0 / 60.0;
    }
    // Ten ring steps in 0.2 s make one every 0.02 s, shorter than a 1/60 s frame only by rounding
    // to whole frames, hence the tolerance of a frame and a half.
    EXPECT_NEAR(t, 0.2, 1.5 / 60.0);
    // One model stands for the cone itself and each ring step adds two.
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), 1 + 2 * efEffect::CAzusaSkill7::kRingSteps);
  }
  effect_harness harness;
  EffectSpawnParam block;
  harness.spawn(628, block);
  EXPECT_EQ(count_of(harness.probe(), "smoke_00"), 256 / 8) << "the smoke of every eighth mote";
}

TEST(YinyangTest, RingsAlternateKindsSixAndFiveAndTheHolderLetsItGoWithAlphaZero)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 2.0f;
  // The spawner hands the effect back, and the test plays its holder: it ends the yin-yang through
  // SetAlpha.
  CEffect* held = harness.spawn(721, block);
  ASSERT_NE(dynamic_cast<efEffect::CYinyang*>(held), nullptr);
  harness.step(0.0);
  // 130 frames are about 2.17 s, which also holds 72 whole intervals of 0.03 s, the number of
  // faint copies expected below.
  for (int i = 0; i < 130; ++i) harness.step(1.0 / 60.0);  // past 2.1 s: three rings
  std::vector<int> kinds;
  for (const auto& e : harness.probe().record().elements)
    if (e.texture == "circle_04") kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<int>{6, 5, 6}));
  EXPECT_EQ(count_of(harness.probe(), "yinyang"), 72) << "a faint copy every 0.03 s";
  // Alpha 0 only marks the effect to end at its next update, so a non-zero alpha set before that
  // step keeps it alive. The second time nothing withdraws it and the step removes it.
  held->SetAlpha(0);
  held->SetAlpha(128);
  harness.step(1.0 / 60.0);
  EXPECT_EQ(live_of<efEffect::CYinyang>(), 1) << "taken back before its update";
  held->SetAlpha(0);
  harness.step(1.0 / 60.0);
  EXPECT_EQ(live_of<efEffect::CYinyang>(), 0);
}

// Where each storm leaf is at a fraction of its life, from the storm's centre.
std::vector<D3DXVECTOR3> storm_leaves(const D3DXVECTOR3& centre, double fraction)
{
  std::vector<D3DXVECTOR3> out;
  for (const CPrimitive* leaf : live_primitives(3)) {
    // Kind 3 may hold other primitives too; the leaves are recognised by their motion callback.
    if (leaf->position.callback != efEffect::tween_float3_quadratic) continue;
    D3DXVECTOR3 at;
    // The leaf's own motion is called with a chosen time, so its place is known without stepping
    // the clock. The callback reads the start from the initial position and writes three floats
    // beginning at at.x.
    leaf->position.callback(&at.x, &leaf->initial.position.x, fraction * leaf->lifetime, leaf->lifetime,
                            leaf->position.ease, leaf->position.p1, leaf->position.p2);
    // Taking the centre away lets storms at different places be compared directly.
    out.push_back(at - centre);
  }
  return out;
}

TEST(MapleStormTest, EveryLeafArcsToTwelveAboveTheCentreTheSameWayWhereverTheStormStands)
{
  std::vector<std::vector<D3DXVECTOR3>> halfway, ends;
  for (const D3DXVECTOR3 centre : {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(100, 5, -40)}) {
    effect_harness harness;
    efEffect::spawn_maple_storm(centre);
    // Both samples are taken while this harness and its leaves are still alive.
    halfway.push_back(storm_leaves(centre, 0.5));
    ends.push_back(storm_leaves(centre, 1.0));
  }
  ASSERT_EQ(halfway[0].size(), 100u);
  ASSERT_EQ(halfway[1].size(), 100u);
  // The ends show that each leaf closes in on a point 12 above the centre. The halfway points show
  // that the path between is shifted as a whole: a control point left in world coordinates would
  // bend the second storm's arcs.
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_NEAR(ends[1][i].x, 0.0f, 1e-3f) << i;
    EXPECT_NEAR(ends[1][i].y, 12.0f, 1e-3f) << i;
    EXPECT_NEAR(ends[1][i].z, 0.0f, 1e-3f) << i;
    EXPECT_NEAR(halfway[1][i].x, halfway[0][i].x, 1e-3f) << i;
    EXPECT_NEAR(halfway[1][i].y, halfway[0][i].y, 1e-3f) << i;
    EXPECT_NEAR(halfway[1][i].z, halfway[0][i].z, 1e-3f) << i;
  }
}

TEST(SlashStreakTest, TheAngleFoldsIntoAFullTurnAndANegativeMirrorTurnsItOver)
{
  // An angle of -90 gives sin = -1. A mirror of -1 turns that to +1, the same axis as a plain 90,
  // and the cosine is 0 in all three cases.
  const struct {
    float angle, mirror;
    float x;  // the streak's axis, (sin g, cos g, 0)
  } cases[] = {{-90.0f, 0.0f, -1.0f}, {-90.0f, -1.0f, 1.0f}, {90.0f, 1.0f, 1.0f}};
  for (const auto& c : cases) {
    effect_harness harness;
    efEffect::spawn_slash_streak_hit({0, 0, 0}, 2.0f, c.angle, c.mirror, 6.0f, 0.0);
    const CPrimitive* streak = nullptr;
    for (const CPrimitive* p : live_primitives(5))
      if (p->initial.colour == 0xC86464C8u) streak = p;
    ASSERT_NE(streak, nullptr);
    EXPECT_NEAR(streak->axis.x, c.x, 1e-5f) << c.angle << " " << c.mirror;
    EXPECT_NEAR(streak->axis.y, 0.0f, 1e-5f);
    // The start lies 5 * 8 = 40 back along the axis, so an axis of -1 puts it at x = +40.
    EXPECT_NEAR(streak->initial.position.x, -c.x * 5.0f * 8.0f, 1e-3f) << "it starts a length before the point";
  }
}

TEST(SparkRingTest, TheDefaultRequestMakesTenSparksOfNoSizeAtThePoint)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.position = {2.0f, 1.0f, 3.0f};
  // A scale of 0 takes away both the sparks' width and their distance from the point, so the
  // positions can be compared exactly. The ten sparks are made all the same.
  block.scale = 0.0f;
  harness.spawn(596, block);
  EXPECT_EQ(count_of(harness.probe(), "ball_02"), 10);
  for (const CBillboard* b : vertex_mgr_table[kWorldLayer]->entries) {
    if (b == nullptr) continue;
    EXPECT_EQ(b->initial.width, 0.0f);
    EXPECT_EQ(b->initial.position.x, 2.0f);
    EXPECT_EQ(b->initial.position.y, 1.0f);
    EXPECT_EQ(b->initial.position.z, 3.0f);
  }
}

TEST(PetalFlurryTest, TwentyFourHitsEachWithABladeAndAPetalShowerTheLastAfter0_69s)
{
  effect_harness harness;
  harness.spawn(589, {});
  const std::vector<efEffect::CSakura*> showers = live_list<efEffect::CSakura>();
  EXPECT_EQ(showers.size(), 24u);
  EXPECT_EQ(live_of<efEffect::CKnifeSkill>(), 24);
  double latest = 0.0;
  // Delays are negative clocks, so the minimum is the shower that starts last. Twenty-four hits
  // leave 23 gaps, and 0.69 / 23 makes them 0.03 s on average.
  for (const efEffect::CSakura* s : showers) latest = std::min(latest, s->time);
  EXPECT_NEAR(latest, -0.69, 1e-9);
  // Each hit brings two "hit1" billboards besides its blade and its shower.
  EXPECT_EQ(count_of(harness.probe(), "hit1"), 2 * 24);
}

}  // namespace
