// The ground shocks and uppercuts: how many rings, bombs and debris streaks
// they make whatever the frame rate, when they end, and which ids raise them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/blunt_thrust/ground_shock.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/blunt_thrust/ice_needle_row.h"
#include "effects/catalogue/blunt_thrust/poison_bubbles.h"
#include "effects/billboard.h"
#include "effects/vertex_mgr.h"
#include "effects/catalogue/common/thrust_skills.h"
#include "effects/catalogue/blunt_thrust/uppercut_hits.h"
#include "effects/effect_model.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Runs with frames of dt while a T is alive; the time it lived.
template <class T>
double run_while_alive(effect_harness& harness, double dt)
{
  double t = 0.0;
  // The opening step is not added to t, so an effect that finishes in its first update has lived
  // exactly 0.0.
  harness.step(0.0);
  while (live_of<T>() > 0 && t < 5.0) {
    harness.step(dt);
    t += dt;
  }
  // Settling here lets callers read the probe as soon as the run returns.
  harness.probe().settle();
  return t;
}

// The ring models need the device.
class GroundShockTest : public D3DFixture {};

TEST_F(GroundShockTest, TheWaveImpactMakesExactlyTwoRingsAndEndsWithTheSecond)
{
  // At 0.25 s a single frame runs past the whole effect, and it must still make both rings and no
  // third. The life then comes out as 0.25, under the bound of 0.35.
  for (const double dt : {1.0 / 60.0, 0.25}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 3.0f;
    harness.spawn(552, block);
    const double lived = run_while_alive<efEffect::CWaveImpact>(harness, dt);
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CWaveImpact"), 1) << dt;
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), 2) << dt;
    EXPECT_LT(lived, 0.1 + dt) << dt;
    EXPECT_EQ(harness.probe().sound_names(), std::vector<std::string>{"ef073"}) << dt;
  }
}

TEST_F(GroundShockTest, OnlyADownHitOfSizeTwoAndAHalfSpraysDebrisAndPlaysTheHeavySounds)
{
  // The two sizes lie at the limit and just below it, which shows that 2.5 itself counts as heavy.
  const struct {
    float size;
    bool debris;
  } rows[] = {{2.5f, true}, {2.49f, false}};
  for (const auto& row : rows) {
    effect_harness harness;
    new efEffect::CDownHitEx({0, 0, 0}, row.size);
    const double lived = run_while_alive<efEffect::CDownHitEx>(harness, 1.0 / 64.0);
    const int streaks = count_of(harness.probe(), "ball_03");
    const auto sounds = harness.probe().sound_names();
    const bool heavy = std::find(sounds.begin(), sounds.end(), "ef803") != sounds.end();
    // The ball_02 count and the explosion are the same for both sizes; debris, heavy sounds and a
    // longer life are what the limit adds.
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), 24) << row.size;
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CExplode"), 1) << row.size;
    EXPECT_EQ(heavy, row.debris) << row.size;
    if (row.debris) {
      // The hit makes 25 streaks in 16 frames of 1/64 s, so some frames have to make two.
      EXPECT_EQ(streaks, 25) << "one per hundredth until a quarter second";
      EXPECT_NEAR(lived, 0.5, 1.0 / 64.0);
    } else {
      EXPECT_EQ(streaks, 0);
      EXPECT_EQ(lived, 0.0) << "a small hit ends at its first update";
    }
  }
}

TEST_F(GroundShockTest, TheSmashIdsRaiseAHalfSizeDownHit)
{
  for (const int id : {608, 609}) {
    effect_harness harness;
    EffectSpawnParam block;
    // The ids halve the scale, so 6 gives a hit of size 3. The heavy sound shows that the size
    // came through, as it is played from 2.5 upward.
    block.scale = 6.0f;
    harness.spawn(id, block);
    harness.step(0.0);
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CDownHitEx"), 1) << id;
    const auto sounds = harness.probe().sound_names();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ef803"), sounds.end()) << "size 3 is a heavy hit, " << id;
  }
}

TEST(UppercutTest, TheTrailMakesSixBombsAtSixtyAndAtFifteenFramesASecond)
{
  // The life of 0.3 s takes about eighteen frames at sixty a second and four or five at fifteen,
  // so the number of bombs has to follow the time passed and not the frames.
  for (const double dt : {1.0 / 60.0, 1.0 / 15.0}) {
    for (const int id : {131, 133, 156}) {
      effect_harness harness;
      EffectSpawnParam block;
      block.scale = 2.0f;
      block.mirror = 1.0f;
      harness.spawn(id, block);
      const double lived = run_while_alive<efEffect::CUpperHitEx>(harness, dt);
      EXPECT_EQ(entries_of(harness.probe(), "efEffect::CTwinkleBom"), 6) << id << " " << dt;
      EXPECT_NEAR(lived, 0.3, dt + 1e-9) << id << " " << dt;
    }
    effect_harness harness;
    // This second kind of uppercut is constructed directly and must keep to the same six bombs at
    // both rates.
    new efEffect::CUpperHitEx2({0, 0, 0}, 2.0f, true);
    run_while_alive<efEffect::CUpperHitEx2>(harness, dt);
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CTwinkleBom"), 6) << dt;
  }
}

TEST(UppercutTest, StreaksComeOnlyInTheFirstQuarterSecondAndOnlyTheUpwardHitSmokes)
{
  const struct {
    int id;
    bool smoke;
  } rows[] = {{131, true}, {133, false}};
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    harness.spawn(row.id, block);
    // A quarter of a second is exactly 16 frames of 1/64 s, so the end of the streaks falls on a
    // frame boundary without rounding error.
    run_while_alive<efEffect::CUpperHitEx>(harness, 1.0 / 64.0);
    EXPECT_EQ(count_of(harness.probe(), "spark_ball"), 25) << row.id;
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CSmoke") > 0, row.smoke) << row.id;
  }
}

TEST(TwinkleBombTest, SparksComeInBurstsOfTwentyLateInItsLifeAndNoneForLifetimeZero)
{
  // The bomb of 0.4 s is gone at 0.375, frame 24 of 1/64 s and before its full lifetime, after
  // three bursts of twenty sparks. A lifetime of zero ends in the first update, with both explo_00
  // flashes but no sparks.
  const struct {
    double lifetime;
    int sparks;
    double lived;
  } rows[] = {{0.4, 60, 0.375}, {0.0, 0, 0.0}};
  for (const auto& row : rows) {
    effect_harness harness;
    new efEffect::CTwinkleBom({0, 0, 0}, 0x80C86432u, 1.0f, row.lifetime, 1.0f);
    const double lived = run_while_alive<efEffect::CTwinkleBom>(harness, 1.0 / 64.0);
    EXPECT_EQ(count_of(harness.probe(), "explo_00"), 2) << row.lifetime;
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), row.sparks) << row.lifetime;
    EXPECT_NEAR(lived, row.lived, 1e-9) << row.lifetime;
  }
}

TEST(PoisonBubbleTest, ASecondOfSprayMakesAHundredBubblesWhateverTheFrameRate)
{
  // Both frame times are powers of two, so they sum to exactly 1 s and the life can be checked to
  // 1e-9. The same hundred bubbles come from 64 frames or from 4.
  for (const double dt : {1.0 / 64.0, 0.25}) {
    for (const int id : {578, 579}) {
      effect_harness harness;
      EffectSpawnParam block;
      block.scale = 3.0f;
      harness.spawn(id, block);
      const double lived = run_while_alive<efEffect::CBubblePoison>(harness, dt);
      EXPECT_EQ(count_of(harness.probe(), "bubble_00"), 100) << id << " " << dt;
      EXPECT_NEAR(lived, 1.0, 1e-9) << id << " " << dt;
    }
  }
}

class ThrustSkillTest : public D3DFixture {};

TEST_F(ThrustSkillTest, ALongFrameStopsTheFrontAtNineTenthsWithZeroSizeConesAndNoSoundsWithoutTheFlag)
{
  effect_harness harness;
  new efEffect::CSkillHit10(1.0f, {0, 0, 0}, {0, 1, 0}, false);
  harness.step(0.0);
  // One step of 0.5 s crosses six periods of 0.08 s, the sixth at 0.48, and all six fronts have to
  // be made in that one update.
  harness.step(0.5);
  int fronts = 0;
  float furthest = 0.0f;
  for (CEffect* e : effect_table().entries) {
    const auto* cone = dynamic_cast<CEffectModel*>(e);
    // The fronts are recognised by their colour, with the alpha masked off because only the lower
    // 24 bits identify them.
    if (cone == nullptr || (cone->start.colour & 0xFFFFFFu) != 0x1e91ffu) continue;
    ++fronts;
    // A front made late in a long step must end at size zero, not at a negative or NaN scale.
    EXPECT_TRUE(std::isfinite(cone->scale_track.p1[0]));
    EXPECT_GE(cone->scale_track.p1[0], 0.0f);
    furthest = std::max(furthest, cone->start.position.y);
  }
  EXPECT_EQ(fronts, 6) << "one front per 0.08 s crossed";
  // A thrust of size 1 reaches 12 units, and the front stops at nine tenths of that, 10.8, however
  // long the frame is.
  EXPECT_NEAR(furthest, 0.9f * 12.0f, 1e-4f);
  harness.probe().settle();
  EXPECT_TRUE(harness.probe().sound_names().empty());
}

TEST_F(ThrustSkillTest, TheThrustIdsRaiseTheirThrusts)
{
  const struct {
    int id;
    int thrusts;
  } rows[] = {{181, 1}, {184, 7}, {223, 1}, {224, 7}, {374, 7}, {433, 7}};
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    harness.spawn(row.id, block);
    // No step is taken, so all seven thrusts of the larger ids have to be made at spawn.
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CSkillHit10"), row.thrusts) << row.id;
  }
}

TEST_F(ThrustSkillTest, AFrontWhoseMeshCannotBeBuiltEndsTheThrust)
{
  effect_harness harness;
  new efEffect::CSkillHit10(1.0f, {0, 0, 0}, {0, 1, 0}, true);
  harness.step(0.0);
  // A tiny video memory budget makes the next mesh creation fail, so the thrust meets the failure
  // in its update and has to end itself.
  g_d3d_app->direct3d->SetVideoMemoryBudget(1);
  harness.step(0.1);
  // The budget belongs to the global device, so it is put back before the check; otherwise the
  // limit would stay in force for whatever runs next.
  g_d3d_app->direct3d->SetVideoMemoryBudget(0);
  EXPECT_EQ(live_of<efEffect::CSkillHit10>(), 0);
}

// The thrust's models by their lifetimes: cones 0.3 s, tubes 0.225 s,
// shafts 0.2 s.
int live_models_of(double lifetime)
{
  int n = 0;
  // Lifetimes are compared for equality, which works because the callers pass the same literals
  // the thrust uses.
  for (CEffect* e : effect_table().entries)
    if (const auto* m = dynamic_cast<CEffectModel*>(e)) n += m->lifetime == lifetime ? 1 : 0;
  return n;
}

class HitThrustTest : public D3DFixture {};

TEST_F(HitThrustTest, ConesOnceAtTheFiveThousandthTubesPerPeriodAndALongStepPassesFourShafts)
{
  effect_harness harness;
  new efEffect::CHitThrust3({0, 0, 0}, {0, 0, 1}, false, 2.0f);
  harness.step(0.0);
  // The step stops just short of 0.005 s. The next one brings the total to 0.2 s and so crosses
  // the cone time and four tube periods at once.
  harness.step(0.004);
  EXPECT_EQ(live_models_of(0.3), 0) << "no cones before 0.005 s";
  harness.step(0.196);
  EXPECT_EQ(live_models_of(0.3), 2);
  EXPECT_EQ(live_models_of(0.225), 4) << "tubes at 0.045, 0.09, 0.135 and 0.18";
  // The limit of four shafts does not cut a step short: all five that are due are made, and after
  // that no more come.
  EXPECT_EQ(live_models_of(0.2), 5) << "every shaft due in the step, past four";
  // At 0.25 s the fifth tube, due at 0.225, has been added. None of the models made so far has
  // reached the end of its life, so live counts equal the numbers made.
  harness.step(0.05);
  EXPECT_EQ(live_models_of(0.3), 2) << "the cones come once";
  EXPECT_EQ(live_models_of(0.225), 5);
  EXPECT_EQ(live_models_of(0.2), 5) << "no shafts once four are made";
}

TEST_F(HitThrustTest, AMeshThatCannotBeBuiltEndsTheThrust)
{
  effect_harness harness;
  new efEffect::CHitThrust3({0, 0, 0}, {0, 0, 1}, true, 2.0f);
  harness.step(0.0);
  // Here the budget is cut before the first tube at 0.045 s, so the step of 0.05 s has models to
  // build and fails.
  g_d3d_app->direct3d->SetVideoMemoryBudget(1);
  harness.step(0.05);
  g_d3d_app->direct3d->SetVideoMemoryBudget(0);
  EXPECT_EQ(live_of<efEffect::CHitThrust3>(), 0);
}

TEST_F(HitThrustTest, AZeroDirectionThrustsAlongTheViewAndAGivenOneIsKept)
{
  const struct {
    int id;
    float x, y, z;
  } rows[] = {{665, 0, 0, 0}, {666, 0, 0, 0}, {665, 0, 2, 0}};
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    // These ids read the mirror as the x part of a direction whose y and z parts have their own
    // fields.
    block.mirror = row.x;
    block.direction_y = row.y;
    block.direction_z = row.z;
    harness.spawn(row.id, block);
    const efEffect::CHitThrust3* thrust = nullptr;
    for (CEffect* e : effect_table().entries)
      if (auto* t = dynamic_cast<efEffect::CHitThrust3*>(e)) thrust = t;
    ASSERT_NE(thrust, nullptr) << row.id;
    const D3DXVECTOR3& d = thrust->direction;
    // Only the row with a given direction has a y other than zero. The others fall back to the
    // view direction, checked by its length of 1, while the given one keeps its length of 2.
    if (row.y == 0.0f) {
      EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0f, 1e-4f) << row.id;
    } else {
      EXPECT_EQ(d.x, row.x);
      EXPECT_EQ(d.y, row.y) << "used as given, not normalised";
      EXPECT_EQ(d.z, row.z);
    }
    harness.step(0.0);
    harness.step(0.1);
    EXPECT_EQ(live_of<efEffect::CHitThrust3>(), 1) << row.id;
  }
}

class IceNeedleTest : public D3DFixture {};

TEST_F(IceNeedleTest, TheRowsPairCountFollowsTheScaleWithinItsBounds)
{
  // The pair count is the scale divided by five with the fraction dropped, and at least one: 9.9
  // gives 1 and 25 gives 5. Converting a negative or NaN float to an unsigned integer is undefined
  // in C++, so those rows need the lower bound applied before the conversion.
  const struct {
    float scale;
    uint32_t pairs;
  } rows[] = {{0.0f, 1},
              {-30.0f, 1},
              {9.9f, 1},
              {25.0f, 5},
              {1e9f, efEffect::kMostNeedlePairs},
              {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = row.scale;
    harness.spawn(190, block);
    const efEffect::CIceNeedle2* needles = nullptr;
    for (CEffect* e : effect_table().entries)
      if (auto* n = dynamic_cast<efEffect::CIceNeedle2*>(e)) needles = n;
    ASSERT_NE(needles, nullptr) << row.scale;
    EXPECT_EQ(needles->pair_total, row.pairs) << row.scale;
    // The size follows the bounded count and not the raw scale: five pairs give 3 + 2.5 = 5.5.
    EXPECT_EQ(needles->size, 3.0f + 0.5f * float(row.pairs)) << row.scale;
  }
}

TEST_F(IceNeedleTest, APairPerStepCrossedAndTheEndingSoundsOnlyOnce)
{
  effect_harness harness;
  auto* row = new efEffect::CIceNeedle2({0, 0, 0}, {0, 0, 1}, 3, 3.5f);
  harness.step(0.0);
  harness.step(0.16);
  // The count is read while the effect is alive. The run below ends it, and row must not be used
  // after that.
  EXPECT_EQ(row->pairs_made, 3u) << "one long step crossing three periods";
  // The 0.16 s already stepped is added by hand, because the helper counts only its own frames.
  const double lived = run_while_alive<efEffect::CIceNeedle2>(harness, 1.0 / 64.0) + 0.16;
  EXPECT_NEAR(lived, 0.6, 1.0 / 64.0);
  const auto sounds = harness.probe().sound_names();
  // The first sound comes once for each of the three pairs, the other two once for the whole row.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ef051"), 3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ef095"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ef376"), 1);
}

// Holds where a chip starts and the end point of its position track, so their difference is the
// whole flight.
struct chip {
  D3DXVECTOR3 from, to;
};

// The stone chips alive now: where each starts and where it flies.
std::vector<chip> stone_chips()
{
  std::vector<chip> out;
  for (CVertexMgr* m : vertex_mgr_table) {
    if (m == nullptr) continue;
    for (CBillboard* b : m->entries)
      if (b != nullptr && b->initial.colour == 0xc8f08c46u)
        out.push_back({b->initial.position, D3DXVECTOR3(b->position.p1[0], b->position.p1[1], b->position.p1[2])});
  }
  return out;
}

class StoneBlastTest : public D3DFixture {};

TEST_F(StoneBlastTest, TheRingFacesTheBlastAndTheCentreChipsBurstAcrossX)
{
  const D3DXVECTOR3 p(1.0f, 2.0f, 3.0f);
  const struct {
    // The ring's radius is 0.6 of the size. Id 192 takes its size from the block, 4, and gets 2.4,
    // while id 62 uses 15 whatever the block says and gets 9. An angle of zero blasts along z, a
    // quarter turn along x.
    int id;
    float angle, radius;
    bool along_z;
  } rows[] = {{192, 0.0f, 0.6f * 4.0f, true}, {192, 1.5707964f, 0.6f * 4.0f, false}, {62, 0.0f, 0.6f * 15.0f, true}};
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.position = {p.x, p.y, p.z};
    block.scale = 4.0f;
    block.mirror = row.angle;
    harness.spawn(row.id, block);
    const std::vector<chip> chips = stone_chips();
    ASSERT_EQ(chips.size(), 24u) << row.id;
    int ring = 0;
    for (const chip& c : chips) {
      const D3DXVECTOR3 off = c.from - p;
      const D3DXVECTOR3 flight = c.to - c.from;
      // Centre chips start at the blast point itself and ring chips at least 2.4 away, so a tiny
      // distance is enough to tell them apart.
      if (D3DXVec3Length(&off) < 1e-4f) {
        EXPECT_NEAR(c.to.z, p.z, 1e-4f) << "centre chips stay in the plane z = P.z, " << row.angle;
        continue;
      }
      ++ring;
      EXPECT_NEAR(D3DXVec3Length(&off), row.radius, 1e-3f) << row.id;
      const float across = row.along_z ? off.z : off.x;
      EXPECT_NEAR(across, 0.0f, 1e-4f) << "the ring stands across the blast, " << row.angle;
      const float ahead = row.along_z ? flight.z : flight.x;
      EXPECT_GT(ahead, 0.0f) << row.angle;
      // If the length of the flight equals its part along the blast axis, there is no sideways
      // movement left.
      EXPECT_NEAR(D3DXVec3Length(&flight), std::fabs(ahead), 1e-3f) << "flying straight along it, " << row.angle;
    }
    // Twelve of the 24 chips have to be ring chips, which leaves twelve for the centre and shows
    // that both branches of the loop ran.
    EXPECT_EQ(ring, 12) << row.id;
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CHitThrust2"), 1) << row.id;
  }
}

}  // namespace
