// How catalogue effects live in the effect table, watched through the effect
// harness: the same effects run at very different frame steps make the same
// elements and sounds and end alike; delays, paused groups, missing
// managers and missing textures.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/d3d_fixture.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "runtime/effect_system.h"

using efEffect::clamp_count;
using efEffect::periodic_emission;
using efEffect::preload_effect_texture;
using efEffect::spawn_billboard;
using efEffect::spawn_ground_ring;
using efEffect::spawn_impact_rings;
using efEffect::spawn_primitive_root4;
using efEffect::threshold_crossed;
using tobiro::effects::CBillboard;
using tobiro::effects::EffectResources;
using tobiro::effects::kEffectUpdated;

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

// Drives catalogue effects and their helpers with chosen time steps and compares what the
// harness's probe recorded: elements, sounds and effect entries. Whole effects are spawned by id
// or constructed directly and then stepped, while the timing helpers threshold_crossed,
// periodic_emission and clamp_count are called on their own with plain numbers. The rule behind
// much of it is that emission depends on the time crossed and not on the number of frames. A first
// update with dt 0 comes before time passes, both in the harness and in the bare helper loops.
const D3DXVECTOR3 kOrigin(0.0f, 0.0f, 0.0f);

EffectSpawnParam at_scale(float scale)
{
  EffectSpawnParam block;
  block.position = {1.0f, 0.5f, -1.0f};
  block.scale = scale;
  return block;
}

// Sounds and entries keep their names in recorded order, so comparing two results also compares
// order. For elements only the number is kept.
struct run_result {
  std::size_t elements = 0;
  std::vector<std::string> sounds;
  std::vector<std::string> entries;
  double end = 0.0;
};

// Spawns a fixed set of ids (smoke, explosions, bursts, hits) and steps at dt
// until nothing is left.
run_result run_at(double dt)
{
  // A fresh harness for each run keeps one step size from influencing the next.
  effect_harness harness;
  for (const int id : {1, 12, 18, 160, 166, 173, 290, 481, 594, 686}) harness.spawn(id, at_scale(2.0f));
  run_result result;
  result.end = harness.run_until_idle(dt);
  for (const auto& e : harness.probe().record().entries) result.entries.push_back(e.class_name);
  result.elements = harness.probe().record().elements.size();
  result.sounds = harness.probe().sound_names();
  EXPECT_EQ(harness.live_effects(), 0);
  EXPECT_EQ(harness.live_billboards(), 0);
  return result;
}

TEST(CatalogueProtocolTest, LongAndShortFramesMakeTheSameElementsSoundsAndEnd)
{
  const run_result fine = run_at(1.0 / 60.0);
  // Guards against a comparison of runs that made next to nothing.
  EXPECT_GT(fine.elements, 300u);
  // The 2.0 s step crosses nearly a whole effect at once. The bound on the end is then 2.0 + 4 *
  // 2.0 = 10 s, against about 2.27 s for steps of 1/15.
  for (const double dt : {1.0 / 15.0, 2.0}) {
    SCOPED_TRACE(dt);
    const run_result coarse = run_at(dt);
    EXPECT_EQ(coarse.elements, fine.elements);
    EXPECT_EQ(coarse.sounds, fine.sounds);
    EXPECT_EQ(coarse.entries, fine.entries);
    EXPECT_LE(coarse.end, 2.0 + 4.0 * dt) << "everything ends within a few frames of the longest effect";
  }
}

TEST(CatalogueProtocolTest, ADelayedEffectWaitsAndItsFirstUpdateGetsNoTime)
{
  effect_harness harness;
  auto* smoke = new efEffect::CSmoke(kOrigin, 2.0f, 0xFFFFFFFFu, nullptr, 0.01, 1.0f, 0.0f);
  // A negative time is the delay left: -0.5 + 0.25 leaves -0.25, and the next 0.3 s carries it
  // past zero.
  smoke->time = -0.5;
  harness.step(0.25);
  EXPECT_DOUBLE_EQ(smoke->time, -0.25);
  EXPECT_EQ(smoke->flags & kEffectUpdated, 0u) << "not updated while delayed";
  harness.step(0.3);
  EXPECT_NE(smoke->flags & kEffectUpdated, 0u);
  EXPECT_TRUE(harness.probe().record().elements.empty()) << "the first update runs with dt 0 and emits nothing";
  harness.step(0.1);
  EXPECT_EQ(harness.probe().record().elements.size(), 10u) << "0.1 s at one puff per 0.01 s";
}

TEST(CatalogueProtocolTest, APausedGroupNeitherEmitsNorAges)
{
  effect_harness harness;
  auto* explode = new efEffect::CExplode(kOrigin, {.end_radius = 3.0f, .argb = 0xFFFFFFFFu, .duration = 1.0});
  harness.step(0.0);
  harness.step(0.05);
  const double time = explode->time;
  const std::size_t made = harness.probe().record().elements.size();
  // This switch is global and outlives the harness, so it must be back at 0 before the test
  // returns. The checks in between are EXPECTs, which do not leave early.
  tobiro::core::effect_switches.update_filter = 2;
  // Ten steps of 0.1 s add up to the explosion's whole duration of 1.0 s, so an unpaused one would
  // have run out.
  for (int i = 0; i < 10; ++i) harness.step(0.1);
  EXPECT_EQ(explode->time, time);
  EXPECT_EQ(harness.probe().record().elements.size(), made);
  tobiro::core::effect_switches.update_filter = 0;
}

TEST(CatalogueProtocolTest, AThresholdFiresInExactlyOneFrameWhateverTheSteps)
{
  for (const double dt : {0.001, 1.0 / 60.0, 0.01, 0.25, 2.0}) {
    // Stands for the first update, at time 0 with dt 0, which must not fire for a threshold still
    // ahead.
    int fired = threshold_crossed(0.0, 0.0, 0.01) ? 1 : 0;
    // With dt 0.01 a step ends right on the threshold, where it could be counted twice or missed.
    // With 2.0 the first step jumps far over it.
    for (double t = dt; t < 3.0 + dt; t += dt) fired += threshold_crossed(t, dt, 0.01) ? 1 : 0;
    EXPECT_EQ(fired, 1) << dt;
  }
}

TEST(CatalogueProtocolTest, PeriodicEmissionCountsPeriodsCrossedUpToTheEnd)
{
  struct row {
    double start, period, end;
    std::vector<double> steps;  // the first update gets dt 0
    std::vector<int> due;
  };
  // Boundaries are multiples of the period counted from time 0, not from the start. In the last
  // row 0.6 / 0.012 = 50 and 0.2 / 0.012 lies between 16 and 17, so 50 - 16 = 34 are due.
  const row rows[] = {
      {0.0, 0.1, 1.0, {0.0, 0.35, 0.1}, {0, 3, 1}},  // one per period crossed, even in a long frame
      {0.0, 0.0, 1.0, {0.0, 0.5}, {0, 0}},           // a period of 0 emits nothing
      {0.0, std::nan(""), 1.0, {0.0, 0.5}, {0, 0}},
      {0.0, 0.1, 0.5, {0.0, 2.0, 1.0}, {0, 5, 0}},  // nothing after the end
      {0.2, 0.012, 0.6, {0.0, 2.0}, {0, 34}},       // a late start counts from where it starts
  };
  for (const row& r : rows) {
    // The emitter carries state from call to call, so each row needs a new one.
    periodic_emission emission;
    double t = r.start;
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
      // The time is advanced first: due() takes the time at the end of the step together with the
      // step's length.
      t += r.steps[i];
      EXPECT_EQ(emission.due(t, r.steps[i], r.period, r.end), r.due[i]) << r.period << " step " << i;
    }
  }
  // Steps of 1/60 land on 0.3 = 25 periods of 0.012 exactly; each boundary
  // is still emitted once.
  periodic_emission emission;
  int total = 0;
  // The first pass has dt 0. After it dt is set before t is advanced, so that both describe the
  // same step.
  for (double t = 0.2, dt = 0.0; t < 0.7; dt = 1.0 / 60.0, t += dt) total += emission.due(t, dt, 0.012, 0.6);
  EXPECT_EQ(total, 50 - 16);
}

TEST(CatalogueProtocolTest, FloatsMadeCountsAreClampedAndNaNIsZero)
{
  EXPECT_EQ(clamp_count(std::nan(""), 10), 0);
  EXPECT_EQ(clamp_count(-3.5, 10), 0);
  EXPECT_EQ(clamp_count(3.9, 10), 3);
  // The limit has to be applied before the conversion to int, because converting a float that does
  // not fit is undefined in C++.
  EXPECT_EQ(clamp_count(1e30, 10), 10);
  EXPECT_EQ(clamp_count(INFINITY, 10), 10);
}

TEST(CatalogueProtocolTest, ARefusedBillboardStopsTheHelperAndTheGroupsGoOn)
{
  effect_harness harness;
  constexpr int kNoManager = 99;
  // With no manager under this number the helpers return null, so a caller has to test the pointer
  // before it uses it.
  EXPECT_EQ(spawn_billboard(u"ball_02", kOrigin, 1.0, 1.0f, 0xFFFFFFFFu, kNoManager), nullptr);
  EXPECT_EQ(spawn_primitive_root4(u"ball_02", kOrigin, 1.0, 1.0f, 0xFFFFFFFFu, kNoManager), nullptr);
  EXPECT_EQ(spawn_ground_ring(kOrigin, 1.0, 0.0f, 1.0f, 0xFFFFFFFFu, kNoManager, 1), nullptr);
  EXPECT_EQ(harness.live_billboards(), 0);
  // Without textures on disk every element still runs its course.
  spawn_impact_rings(kOrigin, 0xF0C85032u, 2, 1.4f, 1.0f, 0.0);
  EXPECT_EQ(harness.live_billboards(), 10);
  harness.run_until_idle(1.0 / 30.0);
  EXPECT_EQ(harness.live_billboards(), 0);
}

TEST(CatalogueProtocolTest, AbsoluteImageNamesFromDataAreRefusedWithALogLine)
{
  effect_harness harness;
  log_lines log;
  EffectResources resources;
  // Two spellings of an absolute name are tried, a drive letter here and a leading slash below,
  // through two different loaders that each log under their own name.
  EXPECT_FALSE(preload_effect_texture(resources, u"C:\\images\\smoke"));
  EXPECT_TRUE(resources.textures.empty());
  CBillboard* b = spawn_billboard(u"/etc/smoke", kOrigin, 1.0, 1.0f, 0xFFFFFFFFu, 5);
  ASSERT_NE(b, nullptr) << "the billboard still plays, untextured";
  EXPECT_FALSE(b->texture);
  const std::string text = log.take();
  EXPECT_NE(text.find("preload_effect_texture: refused"), std::string::npos) << text;
  EXPECT_NE(text.find("load_effect_texture: refused \"/etc/smoke\""), std::string::npos) << text;
}

TEST(CatalogueProtocolTest, DeletingAnEffectLeavesItsBillboardsToFadeOnTheirOwn)
{
  effect_harness harness;
  auto* explode = new efEffect::CExplode(kOrigin, {.end_radius = 3.0f, .argb = 0xFFFFFFFFu, .duration = 1.0});
  harness.step(0.0);
  harness.step(0.25);
  const int flames = harness.live_billboards();
  ASSERT_GT(flames, 0);
  // Deleted by hand a quarter into its duration, while its flames are still alive. The step of 0.0
  // after it passes no time, so no flame can have faded out by itself.
  delete explode;
  harness.step(0.0);
  EXPECT_EQ(harness.live_billboards(), flames);
}

TEST(CatalogueProtocolTest, TheSameSeedAndStepsGiveTheSameRecord)
{
  // The lambda returns the record by value, so the copy outlives the harness it came from. Both
  // calls use seed 7 and 40 steps of 1/30 s, about 1.33 s.
  auto record = [] {
    effect_harness harness(7u);
    for (const int id : {1, 12, 154, 169, 174, 291, 481, 594, 615}) harness.spawn(id, at_scale(1.5f));
    for (int i = 0; i < 40; ++i) harness.step(1.0 / 30.0);
    return harness.probe().record();
  };
  const effect_kit::probe_record first = record();
  // Two empty records would be equal as well, so the first must hold something.
  EXPECT_FALSE(first.elements.empty());
  EXPECT_EQ(record(), first);
}

}  // namespace
