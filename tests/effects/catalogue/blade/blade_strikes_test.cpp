// The slash hits, knife strikes, rotating blow, gunshot tracer, sword skills
// and knife flurries: the slash angle rule, what the optional parts add,
// when the flashes come and the effects end, the returned tracer and the
// defaults and limits of the cut counts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/blade/knife_flurries.h"
#include "effects/catalogue/blade/knife_strikes.h"
#include "effects/catalogue/blade/rotate_blow.h"
#include "effects/catalogue/blade/slash_hits.h"
#include "effects/catalogue/blade/sword_bursts.h"
#include "effects/effect_model.h"
#include "effects/effect_table.h"
#include "effects/lightning.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using efEffect::half_alpha;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::effect_table;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::kRegisterReuse;
using tobiro::effects::screen_rect_t;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Steps the harness until no T is live and returns the summed frame times, a multiple of dt. An
// effect that finishes in the opening step of zero time returns 0.0. The cap of 5 s keeps an
// effect that never ends from hanging the test. The probe is not settled here, so callers do that
// before they read counts.
template <class T>
double run_while_alive(effect_harness& harness, double dt)
{
  double t = 0.0;
  harness.step(0.0);
  while (live_of<T>() > 0 && t < 5.0) {
    harness.step(dt);
    t += dt;
  }
  return t;
}

// Puts the slash angle, in degrees, into the block's value and leaves its sign and range
// untouched, so folding and mirroring are left to the spawned effect.
EffectSpawnParam angled(float degrees, float mirror, float scale = 4.0f)
{
  EffectSpawnParam block;
  block.position = {0.0f, 1.0f, 0.0f};
  block.scale = scale;
  block.set_value(degrees);
  block.mirror = mirror;
  return block;
}

TEST(SlashHitTest, TheAngleIsFoldedIntoAFullTurnAndMirroredByANegativeMirror)
{
  // A negative mirror negates the angle before the fold: 30 becomes -30 and then 330, while -30
  // becomes 30. Mirrors of 0 and 1 leave the angle as it is.
  const struct {
    float degrees, mirror, expected;
  } rows[] = {{-90, 0, 270}, {30, -1, 330}, {-30, -1, 30}, {90, 1, 90}, {0, 0, 0}};
  for (const auto& row : rows) {
    // The rows are in degrees and slash_angle gives radians, hence the factor pi/180: 270 degrees
    // is about 4.712.
    EXPECT_NEAR(efEffect::slash_angle(row.degrees, row.mirror), row.expected * 0.017453292f, 1e-5f) << row.degrees;
    effect_harness harness;
    harness.spawn(199, angled(row.degrees, row.mirror));
    int streaks = 0;
    for (CBillboard* b : vertex_mgr_table[5]->entries) {
      // The streaks are told from the other billboards by their left texture edge. 0.75 is exact
      // in binary, so comparing floats for equality works here.
      if (b == nullptr || b->initial.uv.left != 0.75f) continue;
      ++streaks;
      EXPECT_NEAR(b->initial.roll, row.expected * 0.017453292f, 1e-5f) << row.degrees << " " << row.mirror;
    }
    // Without this count the loop above would pass even if no billboard had matched.
    EXPECT_EQ(streaks, 3) << row.degrees;
  }
}

TEST(SlashHitTest, TheLargestFloatMeansNoStreaksAndOnlyAPositiveRadiusAddsTheFollowUp)
{
  const struct {
    int id;
    const char* texture;
    int count;
  } rows[] = {
      {468, "spark_ball", 0}, {323, "spark_ball", 3},  // thunder without and with an angle
      {199, "smoke_00", 0},   {200, "smoke_00", 160},  // radius 0 and 1.5 s: the smoke spiral
      {308, "ice_01", 0},     {309, "ice_01", 12},     // ice shards
  };
  for (const auto& row : rows) {
    effect_harness harness;
    // Each id gets the same 45 degrees, so the missing streaks of id 468 come from the id and not
    // from the block.
    harness.spawn(row.id, angled(45.0f, 0.0f));
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), row.texture), row.count) << row.id;
    EXPECT_EQ(count_of(harness.probe(), "hit1"), 2) << "the star flashes come anyway, " << row.id;
  }
  // With the angle switched off, the radius alone decides the lightning. Both 0 and -1 give no
  // runs and 6 gives thirty, so the condition is "above zero", not "other than zero".
  for (const float radius : {0.0f, -1.0f, 6.0f}) {
    effect_harness harness;
    efEffect::spawn_thunder_slash_hit({0, 1, 0},
                                      {.strong = true,
                                       .size = 4.0f,
                                       .angle = efEffect::kNoAngle,
                                       .mirror = efEffect::kNoAngle,
                                       .length = 3.0f,
                                       .radius = radius,
                                       .rings = true},
                                      4, 0.0);
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "CLightningRun"), radius > 0.0f ? 30 : 0) << radius;
  }
}

TEST(KnifeStrikeTest, TheBladeFlashesAtFourEightAndTwelveHundredthsAndNeverMoreThanThree)
{
  effect_harness harness;
  // The harness must exist before the effect is made. A bare new is enough after that, since the
  // harness finds and steps the effect without the test holding a pointer.
  new efEffect::CKnifeSkill({0, 1, 0}, 10.0f, 0x786464C8u, 0.0f, 1.0f);
  harness.step(0.0);
  std::vector<int> flashes_at;
  // Frames of 1/64 s add up without rounding error. The flash times fall at 2.56, 5.12 and 7.68
  // frames, so they are first reached in frames 3, 6 and 8.
  for (int i = 1; i <= 16; ++i) {
    // A flash shows as a rise in the live billboard count across one step, so the count has to be
    // taken again before each step.
    const int before = harness.live_billboards();
    harness.step(1.0 / 64.0);
    if (harness.live_billboards() > before) flashes_at.push_back(i);
  }
  EXPECT_EQ(flashes_at, (std::vector<int>{3, 6, 8})) << "the frames that reach 0.04, 0.08 and 0.12 s";
  // Frames of 0.05 s pass one flash time each, while a frame of 1 s passes all three at once and
  // must still make three flashes, no more and no fewer.
  for (const double dt : {0.05, 1.0}) {
    effect_harness long_frames;
    new efEffect::CKnifeSkill({0, 1, 0}, 10.0f, 0x786464C8u, 0.0f, 1.0f);
    run_while_alive<efEffect::CKnifeSkill>(long_frames, dt);
    long_frames.probe().settle();
    EXPECT_EQ(count_of(long_frames.probe(), "ball_03"), 3) << dt;
  }
}

TEST(KnifeStrikeTest, TheHitsCirclesStarsAndBladeTakeAlphaHalfFourFifthsAndThreeFifths)
{
  // Alpha C8 is 200, which gives 100, 160 and 120. The second row fixes the order of the integer
  // arithmetic: alpha 4 divided by 5 first is 0, so both fifths give 0, where multiplying first
  // would give 3 and 2. The colour bits below the alpha stay unchanged.
  const struct {
    uint32_t colour, half, four_fifths, three_fifths;
  } rows[] = {{0xC86464C8u, 0x646464C8u, 0xA06464C8u, 0x786464C8u},
              {0x04FFFFFFu, 0x02FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu}};
  for (const auto& row : rows) {
    EXPECT_EQ(half_alpha(row.colour), row.half);
    EXPECT_EQ(efEffect::alpha_four_fifths(row.colour), row.four_fifths);
    EXPECT_EQ(efEffect::alpha_three_fifths(row.colour), row.three_fifths);
  }
}

TEST(KnifeStrikeTest, TheRingIdsLayEachRingOnceWithTheirRecipes)
{
  // The zeros matter as much as the counts: id 656 must lay no circle_02 and swing no blade.
  const struct {
    int id;
    int rings, shadows, glows, blades;
  } rows[] = {{435, 4, 4, 2, 2}, {656, 9, 0, 6, 0}};
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    harness.spawn(row.id, block);
    harness.probe().settle();
    const auto& probe = harness.probe();
    EXPECT_EQ(count_of(probe, "circle_11"), row.rings) << row.id;
    EXPECT_EQ(count_of(probe, "circle_02"), row.shadows) << row.id;
    EXPECT_EQ(count_of(probe, "circle_04"), row.glows) << row.id;
    EXPECT_EQ(entries_of(probe, "efEffect::CKnifeSkill"), row.blades) << row.id;
  }
}

TEST(RotateBlowTest, TheBlowEndsThreeTenthsBeforeItsDuration)
{
  // A blow of 0.9 s is due to end at 0.6 s. With frames of 0.25 s the first frame at or past that
  // is 0.75. A blow of 0.3 s has nothing left and ends in the opening step of zero time.
  const struct {
    double duration, dt, lived;
  } rows[] = {{0.9, 1.0 / 60.0, 0.6}, {0.9, 0.25, 0.75}, {0.3, 1.0 / 60.0, 0.0}};
  for (const auto& row : rows) {
    effect_harness harness;
    new efEffect::CRotateBlow({0, 0, 0}, false, row.duration, 1.0f, 3.0f);
    // Half a frame of tolerance absorbs rounding in the sum but still tells one frame from the
    // next.
    EXPECT_NEAR(run_while_alive<efEffect::CRotateBlow>(harness, row.dt), row.lived, row.dt / 2) << row.duration;
  }
}

TEST(RotateBlowTest, TheGunshotIsHandedBackOutsideTheTableAndReportsTheHalfNearItsOrigin)
{
  for (const float mirror : {1.0f, -1.0f}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 4.0f;
    block.mirror = mirror;
    block.set_value(20.0f);
    // The spawned gunshot is not in the effect table, so nothing else would delete it and the test
    // takes ownership.
    std::unique_ptr<CEffect> owned(harness.spawn(209, block));
    auto* gun = dynamic_cast<efEffect::CMachineGun*>(owned.get());
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->registered());
    // Registering puts the effect in the table so that harness.step updates it. The flag records
    // that its owner is elsewhere, here the unique_ptr.
    gun->Register(kRegisterReuse);
    gun->flags |= kEffectOwnedElsewhere;
    harness.step(0.0);
    harness.step(0.1);
    float whole[4];
    gun->tracer->GetScreenRect(whole);
    std::vector<screen_rect_t> rects;
    gun->CollectScreenRects(rects);
    ASSERT_EQ(rects.size(), 1u);
    // GetScreenRect fills left, top, right, bottom in that order. The reported rectangle is half
    // the width and loses a fifth of the height at each end: a top of 1 and a bottom of 0 would
    // become 0.8 and 0.2.
    const float middle = 0.5f * (whole[0] + whole[2]), inset = 0.2f * (whole[1] - whole[3]);
    EXPECT_GT(whole[2] - whole[0], 0.0f) << mirror;
    EXPECT_FLOAT_EQ(rects[0].left, mirror < 0.0f ? middle : whole[0]) << mirror;
    EXPECT_FLOAT_EQ(rects[0].right, mirror < 0.0f ? whole[2] : middle) << mirror;
    EXPECT_FLOAT_EQ(rects[0].top, whole[1] - inset);
    EXPECT_FLOAT_EQ(rects[0].bottom, whole[3] + inset);
    EXPECT_EQ(mirror < 0.0f ? whole[2] : whole[0], 0.0f) << "the tracer starts at the muzzle, " << mirror;
    // The effect leaves the table before it is deleted: owned was declared after harness, so it is
    // destroyed first, and the table must not be left with a dead pointer.
    gun->Unregister();
  }
}

class SkillHitModelTest : public D3DFixture {};

TEST_F(SkillHitModelTest, OnlyAHitOfSizeTwoAndAHalfOrMoreSpreadsAShockRing)
{
  // The block scale is multiplied by 0.15 to give the hit size, so the two rows lie on either side
  // of 2.5.
  const struct {
    float scale;
    int models;
  } rows[] = {{10.0f, 2}, {20.0f, 3}};  // sizes 1.5 and 3: two cones, and the ring
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = row.scale;
    harness.spawn(185, block);
    harness.step(0.0);
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), row.models) << row.scale;
    EXPECT_EQ(live_of<efEffect::CSkillHit1>(), 0) << "its first update does everything";
  }
}

class SwordBurstModelTest : public D3DFixture {
 protected:
  // The harness is made after the base fixture's set-up and released before its tear-down, so it
  // lives only while the device does.
  void SetUp() override
  {
    D3DFixture::SetUp();
    harness_ = std::make_unique<effect_harness>();
  }
  void TearDown() override
  {
    // Left to the destructor, the harness would go only when the fixture object is destroyed,
    // which googletest does after TearDown.
    harness_.reset();
    D3DFixture::TearDown();
  }
  std::unique_ptr<effect_harness> harness_;
};

TEST_F(SwordBurstModelTest, TheSwordPillarEndsWithItsSixthConeWhateverTheFrameRate)
{
  // Six cones must come at both rates. With frames of 0.25 s the pillar is seen to end at 0.75,
  // the first frame past 0.6; the 1e-9 below allows for the rounding of summed sixtieths.
  for (const double dt : {1.0 / 60.0, 0.25}) {
    effect_harness harness;
    new efEffect::CSwordSkill04({0, 0, 0}, 6.0f);
    const double lived = run_while_alive<efEffect::CSwordSkill04>(harness, dt);
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), 6) << dt;
    EXPECT_GE(lived, 0.6 - 1e-9) << dt;
    EXPECT_LT(lived, 0.6 + dt) << dt;
  }
}

TEST(SwordBurstTest, AScaleOfZeroTakesTheDefaultSwordSize)
{
  effect_harness harness;
  // The pillar is only constructed and never stepped, so what is checked here is the constructor's
  // work.
  const auto* pillar = new efEffect::CSwordSkill04({0, 0, 0}, 0.0f);
  EXPECT_EQ(pillar->scale, efEffect::kDefaultSwordSize);
  // Dividing by a size of zero would leave an infinite or NaN texture edge, so finite edges show
  // that the default was in place before the billboards were laid out.
  for (CBillboard* b : vertex_mgr_table[5]->entries)
    if (b != nullptr) EXPECT_TRUE(std::isfinite(b->initial.uv.bottom));
}

TEST(SwordBurstTest, TheTripleSlashGivesItsFollowUpsAQuarterTenthAndTheVortexMakesTwoHundredPairs)
{
  effect_harness harness;
  // The comparison is exact, so the delay has to be the double 0.025; a float 0.025f widened to
  // double would not be equal.
  EXPECT_EQ(efEffect::spawn_triple_slash({0, 1, 0}, 0x8CDC4669u, 4.0f, 0.0f, 0xC8DC4669u), 0.025);
  for (const double dt : {1.0 / 60.0, 0.3}) {
    effect_harness vortex;
    new efEffect::CSwordSkill05({0, 0, 0}, 6.0f);
    run_while_alive<efEffect::CSwordSkill05>(vortex, dt);
    vortex.probe().settle();
    // Each pair is two smoke_00 billboards, and the total must be the same with frames of 0.3 s as
    // with sixtieths.
    EXPECT_EQ(count_of(vortex.probe(), "smoke_00"), 2 * 200) << dt;
  }
}

TEST(SwordBurstTest, TheHitSmokeThrustsUpwardInsideItsTwoRings)
{
  effect_harness harness;
  efEffect::spawn_sword_hit_smoke({0, 0, 0}, 15.0f);
  harness.step(0.0);
  harness.probe().settle();
  EXPECT_EQ(entries_of(harness.probe(), "efEffect::CSkillHit10"), 1);
  EXPECT_EQ(count_of(harness.probe(), "circle_04"), 2);
}

TEST(KnifeFlurryTest, CutCountsAndIntervalsTakeTheirDefaultsAndAreClamped)
{
  // A count or interval of zero or less takes the id's own default, and so does a NaN count, which
  // is what the bit pattern in the last row is. Positive values are kept up to kMostCuts. Given
  // intervals are written as floats in the step column because the block stores them as floats.
  const struct {
    int id;
    float count, interval;
    int cuts;
    double step;
  } rows[] = {
      {228, 0, 0, 2, 0.2},
      {229, 0, 0, 6, 0.06},
      {246, 0, 0, 6, 0.06},
      {230, 0, 0, 16, 0.03},
      {378, 0, 0, 16, 0.03},
      {228, -3, -1, 2, 0.2},
      {230, -5, -0.5, 16, 0.03},
      {228, 3, 0.1f, 3, 0.1f},
      {229, 1e9f, 0.01f, efEffect::kMostCuts, 0.01f},
      {230, std::bit_cast<float>(0x7FC00000u), 0, 16, 0.03},
  };
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    block.set_value(row.count);
    block.set_value2(row.interval);
    harness.spawn(row.id, block);
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CKnifeSkill"), row.cuts) << row.id << " " << row.count;
    std::vector<double> delays;
    for (const auto& s : harness.probe().record().sounds) delays.push_back(s.delay);
    // This has to stop the test on a mismatch, since the loop below indexes delays by cut.
    ASSERT_EQ(delays.size(), std::size_t(row.cuts)) << row.id;
    // All cuts are made at spawn, with no step taken, so their spacing lies in the sound delays:
    // three cuts at 0.1 s sound at 0, 0.1 and 0.2.
    for (int k = 0; k < row.cuts; ++k) EXPECT_NEAR(delays[std::size_t(k)], k * row.step, 1e-6) << row.id << " " << k;
  }
}

TEST(KnifeFlurryTest, TheSpinBurstComesAFractionOfASecondLaterAheadOfTheSwing)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 5.0f;
  // This id reads the mirror as a facing in radians. At a quarter turn the swing points along x,
  // so the burst lies 4 units along x and none along z.
  block.mirror = 1.5707964f;
  harness.spawn(206, block);
  efEffect::CKnifeSkill04* burst = nullptr;
  for (CEffect* e : effect_table().entries)
    if (auto* k = dynamic_cast<efEffect::CKnifeSkill04*>(e)) burst = k;
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->position.x, 4.0f, 1e-5f);
  EXPECT_NEAR(burst->position.z, 0.0f, 1e-5f);
  // A negative time is a start delay: the burst begins once 0.15 s have passed.
  EXPECT_NEAR(burst->time, -0.15, 1e-12);
}

class BladeIdsTest : public D3DFixture {};

TEST_F(BladeIdsTest, EveryBladeIdPlaysDrawsAndLeavesNothingBehind)
{
  for (const int id : {26,  514, 467, 541, 542, 543, 629, 547, 630, 549, 550, 546, 551, 553, 554, 544, 600, 582, 182,
                       240, 241, 194, 195, 196, 344, 208, 144, 252, 434, 199, 200, 201, 248, 308, 309, 310, 321, 322,
                       323, 468, 610, 611, 731, 675, 676, 677, 157, 203, 204, 722, 65,  723, 435, 656, 725, 159, 205,
                       568, 185, 209, 197, 175, 451, 624, 61,  183, 198, 255, 202, 206, 228, 66,  389, 207, 229, 230}) {
    // A new harness for each id keeps one id's leftovers from being counted against the next.
    effect_harness harness;
    const EffectSpawnParam block = angled(0.5f, -1.0f, 3.0f);  // 0.5 is also the delay of id 344
    CEffect* made = harness.spawn(id, block);
    // Only an effect handed back outside the table is the caller's.
    std::unique_ptr<CEffect> handed_back(made != nullptr && !made->registered() ? made : nullptr);
    harness.step(0.0);
    harness.step(0.15);
    EXPECT_EQ(harness.frame().size(), 320u * 180u) << id;
    // A return below the 10 s limit means that the effects ended by themselves and were not cut
    // off by the limit.
    EXPECT_LT(harness.run_until_idle(1.0 / 30.0, 10.0), 10.0) << id;
    EXPECT_EQ(harness.live_effects(), 0) << id;
  }
}

}  // namespace
