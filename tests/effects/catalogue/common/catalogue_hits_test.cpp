// The smoke and explosion controllers, the particle bursts and the hit
// composites: what each makes, watched through the effect harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "effects/billboard.h"
#include "effects/catalogue/common/hit_composites.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"

using efEffect::spawn_ball_streak;
using efEffect::spawn_ball_streaks;
using efEffect::spawn_billboard;
using efEffect::spawn_coloured_burst;
using efEffect::spawn_fire_explosion;
using efEffect::spawn_ground_ring;
using efEffect::spawn_ground_streaks;
using efEffect::spawn_hit_streaks_n;
using efEffect::spawn_impact_rings;
using efEffect::spawn_primitive;
using efEffect::spawn_smoke_billboard;
using efEffect::spawn_smoke_burst;
using efEffect::spawn_smoke_cluster;
using efEffect::spawn_spark_ball;
using efEffect::spawn_spark_burst;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

// Makes effects by calling the spawn helpers, by constructing controllers directly or by spawning
// ids, then inspects the outcome. Live controllers come from effect_table, live billboards from
// the vertex managers, and the probe keeps a record of elements, entries and sounds that can still
// be read once the effects have ended. The tables are global, so a row that counts objects builds
// its own effect_harness to keep earlier rows out of the totals. Most cases are tables of inputs
// and expected values, with rows placed on both sides of a limit or at a fallback.
const D3DXVECTOR3 kOrigin(0.0f, 0.0f, 0.0f);

// Collects the matches in table order, which callers rely on when they index the result. The
// pointers are borrowed and are good only while the effects live, so read them before stepping the
// effects to their end.
template <class T>
std::vector<T*> live_of()
{
  std::vector<T*> found;
  for (CEffect* e : effect_table().entries)
    if (auto* t = dynamic_cast<T*>(e)) found.push_back(t);
  return found;
}

// Walks the managers in table order and each manager's entries in turn, skipping null managers and
// null slots. The explosion test depends on this order to tell which emission a flame belongs to.
std::vector<CBillboard*> live_billboards()
{
  std::vector<CBillboard*> found;
  for (CVertexMgr* manager : vertex_mgr_table)
    if (manager != nullptr)
      for (CBillboard* b : manager->entries)
        if (b != nullptr) found.push_back(b);
  return found;
}

// A texture that never appears gets no key, so comparing whole maps catches an unexpected texture
// as well as a wrong count.
std::map<std::string, int> texture_counts(const effect_kit::effect_probe& probe)
{
  std::map<std::string, int> counts;
  for (const std::string& t : probe.textures()) ++counts[t];
  return counts;
}

TEST(CatalogueHitsTest, SingleElementHelpersSetTheirKindImageTracksAndDepth)
{
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  const struct {
    const char* name;
    // A plain function pointer takes only lambdas without captures. That is why the local axis
    // arrives as a parameter, while kOrigin, at namespace scope, can be named directly.
    void (*spawn)(const D3DXVECTOR3& up);
    effect_kit::element_record made;
  } rows[] = {
      {"billboard",
       [](const D3DXVECTOR3&) { spawn_billboard(u"ball_02", kOrigin, 0.5, 1.0f, 0xFFFFFFFFu, 6); },
       {6, "ball_02", 0.5, 0.0, "size opacity", 0, false}},
      {"primitive on an axis",
       [](const D3DXVECTOR3& a) { spawn_primitive(u"circle_11", kOrigin, 0.4, 2.0f, 0xFFFFFFFFu, &a); },
       {5, "circle_11", 0.4, 0.0, "size opacity", 1, true}},
      {"ground ring",
       [](const D3DXVECTOR3&) { spawn_ground_ring(kOrigin, 0.3, 1.0f, 2.0f, 0xFFFFFFFFu, 4, 0); },
       {4, "circle_18", 0.3, 0.0, "size opacity", 0, true}},
      {"ball streak",
       [](const D3DXVECTOR3& a) { spawn_ball_streak(kOrigin, a, 2.0f, 0.3, 1.0f, 1.0f, 0xFFFFFFFFu); },
       {2, "ball_03", 0.3, 0.0, "position size opacity", 1, true}},
      {"spark ball",
       [](const D3DXVECTOR3&) { spawn_spark_ball(kOrigin, 0xFFFFFFFFu, 0.3, 1.0f, 1.0f, 0.0f, 1.0f); },
       {5, "spark_ball", 0.3, 0.0, "size anchor opacity", 0, false}},
      {"smoke puff",
       [](const D3DXVECTOR3& a) { spawn_smoke_billboard(kOrigin, 0xFFFFFFFFu, 1.0f, &a); },
       {2, "smoke", 0.0, 0.0, "position size opacity", 1, false}},
  };
  for (const auto& row : rows) {
    effect_harness harness;
    row.spawn(up);
    harness.probe().settle();
    ASSERT_EQ(harness.probe().record().elements.size(), 1u) << row.name;
    effect_kit::element_record made = harness.probe().record().elements[0];
    // A zero lifetime in a row works as a wildcard: the recorded value is zeroed too, so one
    // whole-record comparison still checks the remaining fields.
    if (row.made.lifetime == 0.0) made.lifetime = 0.0;  // a random life
    EXPECT_EQ(made, row.made) << row.name << ": " << made.kind << " " << made.texture << " " << made.tracks;
  }
}

TEST(CatalogueHitsTest, ADelayedHelperBillboardWaitsBeforeItGrows)
{
  effect_harness harness;
  CBillboard* b = spawn_billboard(u"ball_02", kOrigin, 0.5, 1.0f, 0xFFFFFFFFu, 5);
  ASSERT_NE(b, nullptr);
  // A negative time is the delay. Adding up the steps gives -0.1 after the first, 0.05 after the
  // second and 0.15 after the third, which is inside the 0.5 s life, so the width lies between 0
  // and its full 1.
  b->time = -0.2;
  harness.step(0.1);
  EXPECT_EQ(b->current.width, 0.0f);
  harness.step(0.15);
  harness.step(0.1);
  EXPECT_GT(b->current.width, 0.0f) << "growing once the delay has run out";
  EXPECT_LT(b->current.width, 1.0f);
}

TEST(CatalogueHitsTest, TheColouredBurstSoundsSmallUpToScaleThree)
{
  const struct {
    float scale;
    // The limit is inclusive: 3.0 still gives the small sound and 3.01 is just past it. The
    // element count is the same on both sides.
    const char* sound;
  } rows[] = {{2.0f, "sb002"}, {3.0f, "sb002"}, {3.01f, "sb000"}};
  for (const auto& row : rows) {
    effect_harness harness;
    spawn_coloured_burst(kOrigin, 0xC8C86432u, row.scale, 0xC86432u, 0x00C83232u);
    harness.probe().settle();
    EXPECT_EQ(harness.probe().sound_names(), std::vector<std::string>{row.sound}) << row.scale;
    EXPECT_EQ(harness.probe().record().elements.size(), 19u) << "16 balls and a three-part shine";
  }
}

TEST(CatalogueHitsTest, AnExplosionOfNoDurationEndsInItsFirstUpdateWithoutFlames)
{
  effect_harness harness;
  new efEffect::CExplode(kOrigin, {.end_radius = 2.0f, .sphere = true, .argb = 0xFFFFFFFFu, .duration = 0.0});
  // A step of zero is enough, because no elapsed time already reaches a duration of zero. The end
  // must be noticed before anything is emitted, or the record would not be empty.
  harness.step(0.0);
  EXPECT_EQ(harness.live_effects(), 0);
  EXPECT_TRUE(harness.probe().record().elements.empty());
}

TEST(CatalogueHitsTest, AnExplosionEmitsFourFlamesPerPeriodOnItsWideningRing)
{
  effect_harness harness;
  auto* explode = new efEffect::CExplode(
      kOrigin, {.end_radius = 10.0f, .argb = 0xFF808080u, .draw_group = 3, .depth_test = true, .duration = 1.0});
  harness.step(0.0);
  // One long step crosses several periods, and each must be made up for with its own four flames
  // instead of one batch per frame. The controller lasts 1 s, so the explode pointer is still
  // valid at 0.35 s.
  harness.step(0.35);
  EXPECT_EQ(explode->count, 12u) << "three periods of 0.1 s crossed in one frame";
  const std::vector<CBillboard*> flames = live_billboards();
  ASSERT_EQ(flames.size(), 12u);
  for (std::size_t i = 0; i < flames.size(); ++i) {
    const CBillboard* f = flames[i];
    const float radius = D3DXVec3Length(&f->initial.position);
    // The integer division is wanted: it groups the flames in fours. Flames 0 to 3 sit on a ring
    // of radius 0, 4 to 7 on radius 1 and 8 to 11 on radius 2, each allowed 20 percent either way,
    // so flame 5 must lie between 0.8 and 1.2.
    const float ring = 10.0f * float(i / 4) * 0.1f;  // the ring at each emission's own time
    EXPECT_GE(radius, 0.8f * ring - 1e-4f) << i;
    EXPECT_LE(radius, 1.2f * ring + 1e-4f) << i;
    EXPECT_EQ(f->kind, 5);
    EXPECT_EQ(f->draw_mask, 3u);
    EXPECT_EQ(f->depth_test, 1);
    EXPECT_EQ(f->initial.position.y, 0.0f) << "a flat explosion stays on the ground plane";
  }
}

TEST(CatalogueHitsTest, TheFireExplosionSizesItsFlamesAndTimeByS)
{
  const struct {
    float s;
    float flame_size;
    double duration;
  } rows[] = {{10.0f, 6.5f, 0.8}, {2.0f, 3.8f, 0.2}, {6.0f, 4.2f, 0.6}};
  for (const auto& row : rows) {
    effect_harness harness;
    spawn_fire_explosion(kOrigin, 0xC8C85032u, row.s);
    harness.probe().settle();
    const auto explodes = live_of<efEffect::CExplode>();
    ASSERT_EQ(explodes.size(), 1u);
    EXPECT_FLOAT_EQ(explodes[0]->size, row.flame_size) << row.s;
    EXPECT_NEAR(explodes[0]->duration, row.duration, 1e-6) << row.s;
    EXPECT_EQ(explodes[0]->draw_group, 0xFFFFFFFFu);
    const auto smokes = live_of<efEffect::CSmoke>();
    ASSERT_EQ(smokes.size(), 2u);
    EXPECT_DOUBLE_EQ(smokes[0]->time, 0.2);
    // The smoke rises with s: at 10 it sits 1.25 above the origin.
    EXPECT_FLOAT_EQ(smokes[0]->position.y, row.s / 8.0f);
    EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef060", "ef061"}));
  }
}

TEST(CatalogueHitsTest, ASmokeWithoutPeriodLivesItsTimeAndEmitsNothing)
{
  effect_harness harness;
  new efEffect::CSmoke(kOrigin, 2.0f, 0xFFFFFFFFu, nullptr, 0.0, 1.0f, 0.0f);
  harness.step(0.0);
  // The two steps bracket a life of 0.6 s: at 0.59 s in total the smoke is alive, and at 0.61 s it
  // is gone. A zero period must mean no emission without cutting that life short.
  harness.step(0.59);
  EXPECT_EQ(harness.live_effects(), 1);
  harness.step(0.02);
  EXPECT_EQ(harness.live_effects(), 0);
  EXPECT_TRUE(harness.probe().record().elements.empty());
}

TEST(CatalogueHitsTest, ASmokeBurstEmitsOnlyForTheRestOfItsLife)
{
  effect_harness harness;
  spawn_smoke_burst(kOrigin, 2.0f, 0x78F0F0F0u);
  harness.run_until_idle(1.0 / 60.0);
  const std::size_t puffs = harness.probe().record().elements.size();
  // Fifty boundaries over 0.6 s lie 0.012 s apart. The sixteenth falls at 0.192 s, before the 0.2
  // s start, so the seventeenth to the fiftieth remain, which makes 34. The count comes from the
  // record because the run goes on until everything is idle.
  EXPECT_EQ(puffs, 50u - 16u) << "the boundaries from 0.2 to 0.6 s";
  for (const auto& e : harness.probe().record().elements) {
    EXPECT_EQ(e.texture, "smoke");
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.tracks, "position size colour opacity");
  }
}

TEST(CatalogueHitsTest, ASmokeClusterAtTwiceTheSpeedLivesHalfAsLong)
{
  effect_harness harness;
  spawn_smoke_cluster(kOrigin, 0x80FFFFFFu, 1.0f, nullptr, 0.0, 2.0);
  harness.probe().settle();
  ASSERT_EQ(harness.probe().record().elements.size(), 3u);
  for (const auto& e : harness.probe().record().elements) {
    // The range for a speed of 2; by the rule in the test's name, normal speed would give 0.8 to
    // 1.2 s. The upper end is excluded.
    EXPECT_GE(e.lifetime, 0.4);
    EXPECT_LT(e.lifetime, 0.6);
    EXPECT_EQ(e.depth_test, 0);
  }
  for (const CBillboard* b : live_billboards()) EXPECT_EQ(b->current.colour >> 24, 0u) << "clear until updated";
}

TEST(CatalogueHitsTest, SparkBurstsFollowTheirScaleInSizeAndFall)
{
  const struct {
    float scale;
    float size_scale;
    float fall;
  } rows[] = {{1.0f, 1.5f, 3.0f}, {5.0f, 4.5f, 33.0f}, {3.0f, 3.0f, 23.0f}};
  for (const auto& row : rows) {
    effect_harness harness;
    spawn_spark_burst(kOrigin, 0xC8C86432u, row.scale);
    const std::vector<CBillboard*> sparks = live_billboards();
    ASSERT_EQ(sparks.size(), 16u);
    for (const CBillboard* b : sparks) {
      // The y component is negative because the sparks drop. Nothing has been stepped, so these
      // are the values set at spawn.
      EXPECT_FLOAT_EQ(b->position.p2[1], -row.fall) << row.scale;
      EXPECT_GE(b->initial.width, 0.05f * row.size_scale - 1e-6f);
      EXPECT_LT(b->initial.width, 0.12f * row.size_scale + 1e-6f);
    }
  }
}

TEST(CatalogueHitsTest, CountedHelpersWithoutACountMakeNoneOfThatKind)
{
  for (const int count : {0, -3}) {
    effect_harness harness;
    spawn_ball_streaks(kOrigin, 0xFFFFFFFFu, 1.0f, 1.0f, count, 1.0, 0.0);
    spawn_hit_streaks_n(kOrigin, 0xFFFFFFFFu, count, 1.0f, 1.0f, 1.0, 0.0);
    spawn_ground_streaks(kOrigin, 0xFFFFFFFFu, count, 1.0f, 1.0f, 1.0, 0.0);
    // This has to come before the impact rings, which add billboards even for a count of zero.
    // Their two shines have three parts each, hence the 6 below.
    EXPECT_EQ(harness.live_billboards(), 0);
    spawn_impact_rings(kOrigin, 0xFFFFFFFFu, count, 1.0f, 1.0f, 0.0);
    EXPECT_EQ(harness.live_billboards(), 6) << "the two shines still flash";
  }
}

TEST(CatalogueHitsTest, UnlistedTypesTakeTheLastRowOfEveryColourTable)
{
  using table = void (*)(int, uint32_t*, uint32_t*, uint32_t*, uint32_t*);
  for (const table colours : {table(efEffect::typed_hit_colours), table(efEffect::typed_glow_colours),
                              table(efEffect::typed_flash_colours)}) {
    uint32_t last[4], other[4];
    colours(99, &last[0], &last[1], &last[2], &last[3]);
    // Zero, one past the listed types and a negative number must all land on the row that 99 gets,
    // so no type value can index outside a table.
    for (const int type : {0, 7, -1}) {
      colours(type, &other[0], &other[1], &other[2], &other[3]);
      EXPECT_TRUE(std::equal(last, last + 4, other)) << type;
    }
    // Null is accepted for outputs the caller does not want; the others are still filled in.
    colours(1, &other[0], nullptr, nullptr, &other[3]);
    EXPECT_NE(other[0], last[0]) << "a listed type has its own row";
  }
  uint32_t ball = 0, end = 0;
  efEffect::typed_burst_colours(7, &ball, nullptr, &end);
  EXPECT_EQ(ball, 0xC8C86432u);
  EXPECT_EQ(end, 0x00C85032u);
  efEffect::typed_burst_colours(0, &ball, nullptr, &end);
  EXPECT_EQ(end, 0x00C85032u);
  // Converting a NaN to int is undefined in C++, so it needs its own branch, which yields 0, an
  // unlisted type that then takes the fallback row. Other values are cut toward zero, as 3.9 to 3.
  EXPECT_EQ(efEffect::spawn_type(std::nanf("")), 0);
  EXPECT_EQ(efEffect::spawn_type(3.9f), 3);
}

TEST(CatalogueHitsTest, AMirroredTypedHitRollsTheOtherWay)
{
  const struct {
    float mirror, angle, roll_degrees;
  } rows[] = {{-1.0f, 30.0f, 330.0f}, {1.0f, 30.0f, 30.0f}, {1.0f, -30.0f, 330.0f}};
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.mirror = row.mirror;
    block.set_value(row.angle);
    // The second value picks the type, and with it the colour row checked on the first billboard
    // below.
    block.set_value2(2.0f);
    efEffect::spawn_typed_hit(block, 0.0);
    const std::vector<CBillboard*> parts = live_billboards();
    ASSERT_EQ(parts.size(), 4u);
    for (const CBillboard* b : parts) EXPECT_NEAR(b->initial.roll, row.roll_degrees * 3.14159265f / 180.0f, 1e-4f);
    EXPECT_EQ(parts[0]->initial.colour, 0xB43232C8u) << "type 2's line colour";
  }
}

TEST(CatalogueHitsTest, SpawnerIdsBuildTheirCompositeElements)
{
  const struct {
    int id;
    std::map<std::string, int> textures;
    std::vector<std::string> sounds;
  } rows[] = {
      {12, {{"ball_03", 18}, {"shine_00", 4}, {"circle_11", 2}, {"circle_30", 2}, {"hit2", 12}}, {}},
      {160, {{"ball_03", 18}, {"shine_00", 4}, {"circle_11", 1}, {"circle_30", 1}}, {}},
      {166, {{"ball_03", 9}, {"ball_02", 2}, {"hit1", 1}, {"hit2", 2}}, {}},
      {173, {{"blood_00", 12}}, {}},
      {174, {{"blood_00", 13}}, {}},
      {290, {{"ball_03", 17}, {"shine_00", 2}}, {"sb002"}},
      {291, {{"ball_03", 1}, {"ball_02", 1}, {"hit1", 1}, {"hit2", 1}}, {"sb024"}},
  };
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.position = {0.0f, 1.0f, 0.0f};
    harness.spawn(row.id, block);
    EXPECT_EQ(texture_counts(harness.probe()), row.textures) << row.id;
    EXPECT_EQ(harness.probe().sound_names(), row.sounds) << row.id;
    for (const auto& e : harness.probe().record().elements) EXPECT_EQ(e.depth_test, 0) << row.id << " " << e.texture;
  }
}

TEST(CatalogueHitsTest, ExplosionIdsBuildTheirControllersAndEveryControllerEnds)
{
  effect_harness harness;
  EffectSpawnParam block;
  block.scale = 5.0f;
  harness.spawn(1, block);
  harness.spawn(686, block);
  harness.spawn(594, block);
  // All three spawns share one harness, so the totals of two explosions and one smoke ball cover
  // them together, and the indices follow table order.
  const auto explodes = live_of<efEffect::CExplode>();
  ASSERT_EQ(explodes.size(), 2u);
  // At scale 5 the product 1.5 beats the floor; at scale 4 it would be 1.2 and the floor of 1.3
  // would win.
  EXPECT_FLOAT_EQ(explodes[0]->size, 1.5f) << "max(1.3, 0.3 x scale)";
  EXPECT_TRUE(explodes[0]->sphere);
  EXPECT_DOUBLE_EQ(explodes[0]->period, 0.05);
  EXPECT_NEAR(explodes[1]->duration, 0.7, 1e-6);
  ASSERT_EQ(live_of<efEffect::CSmokeBall>().size(), 1u);
  EXPECT_DOUBLE_EQ(live_of<efEffect::CSmokeBall>()[0]->speed_factor, 1.5);
  for (const auto& entry : harness.probe().record().entries) {
    // The prefix limits the check to classes of this namespace, as the record can hold entries of
    // others.
    if (entry.class_name.starts_with("efEffect::")) {
      EXPECT_EQ(entry.layer, 16) << entry.class_name;
      EXPECT_EQ(entry.group, 1);
      EXPECT_FALSE(entry.owned_elsewhere);
    }
  }
  // Runs the controllers to their end, so the pointers in explodes must not be used after this.
  harness.run_until_idle(1.0 / 30.0);
  EXPECT_EQ(harness.live_effects(), 0);
}

}  // namespace

TEST(CatalogueHitsTest, TypedHitIdsColourEachPartFromTheirTypesRow)
{
  // Type 2's rows: the hit table's core, glow, streaks and lines, then the
  // flash and glow tables' streaks, ring pair (shown at half alpha), glow and
  // lines. 343 always takes the flash table's type 4 (its volt is not a
  // billboard of these parts).
  const struct {
    int id;
    std::set<uint32_t> colours;
    bool only_these;
  } rows[] = {
      {292, {0xB43232C8u, 0xFF3232C8u, 0x7F3232C8u, 0xA06464C8u}, true},
      {293, {0xB43232C8u, 0xFF3232C8u, 0x7F3232C8u, 0xA06464C8u, 0xF03232C8u}, true},
      {297, {0xB43232C8u, 0x7F3232C8u}, true},
      {298, {0xB43232C8u, 0x7F3232C8u, 0xC86464C8u}, true},
      {299, {0xB43232C8u, 0x7F3232C8u, 0xC86464C8u, 0xF03232C8u}, true},
      {300, {0xB43232C8u, 0x3C3232C8u, 0xC86464C8u}, true},
      {302, {0xB43232C8u, 0x3C3232C8u, 0xC86464C8u, 0xF03232C8u}, true},
      {343, {0x64969632u, 0xC8C86432u}, false},
  };
  for (const auto& row : rows) {
    effect_harness harness;
    EffectSpawnParam block;
    block.set_value(row.id == 343 ? 0.0f : 2.0f);
    block.set_value2(2.0f);
    harness.spawn(row.id, block);
    // A set drops duplicates, so this checks which colours occur and not how many parts wear them.
    // Initial colours are read, so nothing needs to be stepped first.
    std::set<uint32_t> seen;
    for (const CBillboard* b : live_billboards()) seen.insert(b->initial.colour);
    // Rows marked true must match exactly, so a stray colour fails; for the others the listed
    // colours only have to be present.
    if (row.only_these) {
      EXPECT_EQ(seen, row.colours) << row.id;
    } else {
      for (const uint32_t c : row.colours) EXPECT_TRUE(seen.contains(c)) << row.id << std::hex << " " << c;
    }
  }
}
