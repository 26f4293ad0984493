// The impact bursts of thrusts and bolts and the ground quakes: what each
// id raises, the bolt's twinkle bombs, the flare left to its receiver, and
// the quake's three delayed rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/blunt_thrust/blunt2_impact_bursts.h"
#include "effects/catalogue/blunt_thrust/ground_shock.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/common/thunder_strikes.h"
#include "effects/effect_spawn_param.h"
#include "effects/billboard.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using tobiro::effects::EffectSpawnParam;

// The ring models need the device.
class ImpactBurstTest : public D3DFixture {};

// Spawns one id, gives it a step of zero time and settles the probe, so a test can read counts at
// once. The default h of 9 is the length of the bolt for id 136. The struct does not delete made:
// an effect handed back outside the table, as with id 144, is left to the test.
struct spawned {
  explicit spawned(int id, float h = 9.0f, float scale = 2.0f)
  {
    EffectSpawnParam block;
    block.scale = scale;
    block.mirror = 1.0f;
    block.set_value(h);
    made = harness.spawn(id, block);
    harness.step(0.0);
    harness.probe().settle();
  }
  effect_harness harness;
  CEffect* made = nullptr;
};

TEST_F(ImpactBurstTest, EachImpactIdRaisesItsBurst)
{
  // Rows with zero entries check that something is absent: id 132 raises the same sparks as 130
  // but no smoke, and 141 builds no model.
  const struct {
    int id;
    const char* texture;
    int count;
    const char* entry;
    int entries;
    const char* first_sound;
  } rows[] = {
      {130, "spark_ball", 12, "efEffect::CSmoke", 1, "ef061"},
      {150, "spark_ball", 12, "CEffectModel", 2, "ef061"},
      {132, "spark_ball", 12, "efEffect::CSmoke", 0, "ef061"},
      {134, "stone_01", 12, "efEffect::CSmoke", 1, "ef060"},
      {135, "spark_ball", 12, "efEffect::CSmoke", 4, "ef061"},
      {137, "spark_ball", 24, "efEffect::CHitThrust2", 1, "ef061"},
      {138, "ice_01", 12, "efEffect::CHitThrust2", 1, "ef703"},
      {141, "ball_02", 20, "CEffectModel", 0, "ef104"},
      {151, "spark_ball", 12, "CLightningRun", 11, "ef153"},
      {555, "ball_02", 32, "CEffectModel", 2, "ef061"},
  };
  for (const auto& row : rows) {
    spawned hit(row.id);
    EXPECT_EQ(count_of(hit.harness.probe(), row.texture), row.count) << row.id;
    EXPECT_EQ(entries_of(hit.harness.probe(), row.entry), row.entries) << row.id;
    // An empty list must stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(hit.harness.probe().sound_names().empty()) << row.id;
    EXPECT_EQ(hit.harness.probe().sound_names().front(), row.first_sound) << row.id;
  }
}

// The spark streaks' (roll, full height), in the order they were made.
std::vector<std::pair<float, float>> spark_streaks()
{
  // The streaks are recognised by a right texture edge of exactly 0.25. Slots of the table can be
  // null and are skipped.
  std::vector<std::pair<float, float>> out;
  if (CVertexMgr* mgr = vertex_mgr_table[5])
    for (const CBillboard* b : mgr->entries)
      if (b != nullptr && b->initial.uv.right == 0.25f) out.emplace_back(b->initial.roll, b->size.p1[1]);
  return out;
}

TEST_F(ImpactBurstTest, ImpactSparksStandUprightAtFullHeightAndLeanAndShortenWithTheDirectionValue)
{
  // The direction value times these degrees gives the lean. At 0.5, id 130 leans 12.5 degrees, or
  // 0.218 rad, and keeps about 0.913 of its height; id 132 leans 57.5 degrees, or 1.004 rad, and
  // keeps about 0.599.
  const struct {
    int id;
    float degrees_per_unit;
  } rows[] = {{130, 25.0f}, {132, 115.0f}};
  for (const auto& row : rows) {
    EffectSpawnParam block;
    block.scale = 2.0f;
    std::vector<std::pair<float, float>> upright, leaning;
    {
      // Each run has its own scope, so the first harness is gone before the second is made and the
      // shared vertex table holds one run's streaks at a time.
      effect_harness harness;
      harness.spawn(row.id, block);
      upright = spark_streaks();
    }
    {
      effect_harness harness;
      block.mirror = 0.5f;
      harness.spawn(row.id, block);
      leaning = spark_streaks();
    }
    // The sizes are asserted first because the loop pairs the two runs by index, which also needs
    // both runs to make their streaks in the same order with the same base heights.
    ASSERT_EQ(upright.size(), 12u) << row.id;
    ASSERT_EQ(leaning.size(), 12u) << row.id;
    const float tilt = 0.5f * row.degrees_per_unit * 3.1415927f / 180.0f;
    for (std::size_t i = 0; i < upright.size(); ++i) {
      EXPECT_EQ(upright[i].first, 0.0f) << row.id;
      EXPECT_NEAR(leaning[i].first, tilt, 1e-6f) << row.id;
      EXPECT_NEAR(leaning[i].second, upright[i].second * (1.0f - 0.4f * tilt), 1e-5f) << row.id;
    }
  }
}

TEST_F(ImpactBurstTest, TheBoltHitPutsAThirdOfItsLengthInTwinkleBombsAndHandsBackItsBolt)
{
  // The bomb count is the length divided by three with the fraction dropped: 2.9 gives 0 and 9
  // gives 3. A huge length stops at 64.
  for (const auto& [h, bombs] : {std::pair{2.9f, 0}, {9.0f, 3}, {1e9f, 64}}) {
    spawned hit(136, h);
    EXPECT_EQ(entries_of(hit.harness.probe(), "efEffect::CTwinkleBom"), bombs) << h;
    ASSERT_NE(dynamic_cast<efEffect::CLightningVolt*>(hit.made), nullptr) << h;
  }
}

TEST_F(ImpactBurstTest, TheHeavyThrustHandsBackAFlareOutsideTheTableThatEndsWithItsLifetime)
{
  spawned hit(144);
  // The flare is not in the effect table, so harness.step never reaches it. The test calls Update
  // itself until it returns false, and then deletes the flare.
  auto* flare = dynamic_cast<efEffect::CFlareBurst*>(hit.made);
  ASSERT_NE(flare, nullptr);
  EXPECT_FALSE(flare->registered());
  const auto& entries = effect_table().entries;
  EXPECT_EQ(std::find(entries.begin(), entries.end(), hit.made), entries.end());
  EXPECT_EQ(entries_of(hit.harness.probe(), "efEffect::CHitThrust2"), 1);
  EXPECT_EQ(count_of(hit.harness.probe(), "spark_ball"), 24 + 3) << "the volley and the weapon burst";
  // The limit of 5 s ends the loop should Update never return false. The tolerance below is two
  // frames of 1/60 s.
  double lived = 0.0;
  while (flare->Update(1.0 / 60.0) && lived < 5.0) lived += 1.0 / 60.0;
  EXPECT_NEAR(lived, 0.6, 1.0 / 30.0);
  delete flare;
}

TEST_F(ImpactBurstTest, TheSparkVolleysThrustAlongTheSignedXAxis)
{
  for (const float a : {1.0f, -1.0f}) {
    effect_harness harness;
    EffectSpawnParam block;
    // For this id the mirror field carries the signed x direction, and the thrust's direction must
    // take its sign.
    block.mirror = a;
    auto* thrust = dynamic_cast<efEffect::CHitThrust2*>(harness.spawn(137, block));
    ASSERT_NE(thrust, nullptr);
    EXPECT_FLOAT_EQ(thrust->direction.x, a);
    EXPECT_FLOAT_EQ(thrust->direction.z, 0.0f);
  }
  // Zero gives no side to thrust to, and normalising a zero vector could not give a length of 1.
  // Only the length is checked, because the view direction depends on the camera.
  const D3DXVECTOR3 none = efEffect::thrust_along_x(0.0f);
  EXPECT_NEAR(D3DXVec3Length(&none), 1.0f, 1e-5f) << "a zero direction value thrusts along the view";
}

// Start delays of the quake's elements, binned by ring: ring j starts
// 0.15 j s late, and its own parts add at most 0.05 s.
std::vector<int> quake_ring_counts(effect_harness& harness)
{
  // Slot 0 stays at zero so that ring j can be counted at index j. Elements that start without a
  // delay fall in no ring.
  std::vector<int> rings(4, 0);
  for (const auto& e : harness.probe().record().elements) {
    // A delayed element has a negative start time, so negating it gives the delay. The windows are
    // 0.15 to 0.20, 0.30 to 0.35 and 0.45 to 0.50; they do not overlap, so an element is counted
    // at most once.
    const double late = -e.start_time;
    for (int j = 1; j <= 3; ++j)
      if (late >= 0.15 * j - 1e-6 && late <= 0.15 * j + 0.05 + 1e-6) ++rings[j];
  }
  return rings;
}

TEST_F(ImpactBurstTest, TheQuakeRingsTheGroundThreeTimesAndASizeOfZeroIsSix)
{
  // The record is copied out because the first harness is destroyed before the second quake is
  // spawned.
  effect_kit::probe_record zero_record;
  {
    spawned zero(633, 0.0f, 0.0f);
    const auto rings = quake_ring_counts(zero.harness);
    // Equal counts alone would also hold for three empty rings, so the first must be above zero.
    EXPECT_GT(rings[1], 0);
    EXPECT_EQ(rings[1], rings[2]);
    EXPECT_EQ(rings[2], rings[3]);
    EXPECT_EQ(entries_of(zero.harness.probe(), "efEffect::CDownHitEx"), 1);
    const auto sounds = zero.harness.probe().sound_names();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ef803"), sounds.end()) << "its down hit is of size 3";
    zero_record = zero.harness.probe().record();
  }
  spawned six(633, 0.0f, 6.0f);
  // The whole records are compared, so every recorded value must match between scale 0 and scale
  // 6, not just the number of elements.
  EXPECT_EQ(six.harness.probe().record(), zero_record);
}

}  // namespace
