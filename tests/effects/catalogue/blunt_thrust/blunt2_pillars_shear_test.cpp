// The flaring blow, the ring pillars and the pillar burst's walls, the shear
// and concentrated hits and the thunder thrust: what each id raises, when
// the shear hit shows, how a column of rings grows, and how a wall rises
// and sinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/billboard.h"
#include "effects/catalogue/blunt_thrust/blunt2_ring_pillars.h"
#include "effects/catalogue/blunt_thrust/blunt2_shear_hits.h"
#include "effects/catalogue/common/thrust_skills.h"
#include "effects/effect_model.h"
#include "effects/effect_spawn_param.h"
#include "effects/stand_in_effect.h"
#include "effects/tweens.h"
#include "effects/vertex_mgr.h"
#include "foundation/easing_curves.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::stand_in_effect_t;
using tobiro::effects::tween_float3_arch;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// The walls and ring waves need the device.
class PillarShearTest : public D3DFixture {};

// Takes a step of zero time and then one frame, so that parts made in the first updates are
// counted along with those made at spawn. Whatever spawn returns is ignored.
void spawn_and_settle(effect_harness& harness, int id)
{
  EffectSpawnParam block;
  block.scale = 2.0f;
  harness.spawn(id, block);
  harness.step(0.0);
  harness.step(1.0 / 60.0);
  harness.probe().settle();
}

TEST_F(PillarShearTest, EachIdRaisesItsHit)
{
  // Each row checks one texture count, one entry count and the first sound. Ids 234 to 236 must
  // build no model while 715 builds four, and 386 differs from 187 in having two CConcentrate
  // entries for the same forty explo_16.
  const struct {
    int id;
    const char* texture;
    int count;
    const char* entry;
    int entries;
    const char* first_sound;
  } rows[] = {
      {188, "effect06", 40, "efEffect::CRotateBlow", 1, "ef909"},
      {258, "ball_03", 40, "efEffect::CRotateBlow", 1, "ef909"},
      {234, "ball_02", 10, "CEffectModel", 0, "ef805"},
      {235, "ball_02", 20, "CEffectModel", 0, "ef805"},
      {236, "s_ring0", 50, "CEffectModel", 0, "ef805"},
      {715, "wind_00", 6, "CEffectModel", 4, "ef105"},
      {186, "recite_0", 3, "efEffect::CExplode", 2, "ef073"},
      {465, "ball_03", 24, "efEffect::CShearHit", 1, "ef073"},
      {187, "explo_16", 40, "efEffect::CConcentrate", 1, "ef073"},
      {386, "explo_16", 40, "efEffect::CConcentrate", 2, "ef073"},
      {233, "spark_ball", 24, "efEffect::CLightningVolt", 1, "ef153"},
      {261, "spark_ball", 24, "efEffect::CHitThrust3", 1, "ef153"},
  };
  for (const auto& row : rows) {
    effect_harness harness;
    spawn_and_settle(harness, row.id);
    EXPECT_EQ(count_of(harness.probe(), row.texture), row.count) << row.id;
    EXPECT_EQ(entries_of(harness.probe(), row.entry), row.entries) << row.id;
    ASSERT_FALSE(harness.probe().sound_names().empty()) << row.id;
    EXPECT_EQ(harness.probe().sound_names().front(), row.first_sound) << row.id;
  }
}

// Id 608 is left out: the other catalogue's effect it raises first is not
// built yet.
TEST_F(PillarShearTest, NoBluntHitIdShowsTheStandIn)
{
  const int ids[] = {130, 131, 132, 133, 134, 135, 136, 137, 138, 141, 144, 150, 151, 152, 153, 156,
                     552, 555, 633, 180, 181, 184, 222, 223, 224, 374, 433, 715, 186, 465, 187, 277,
                     386, 190, 90,  249, 189, 231, 259, 191, 232, 260, 233, 261, 666, 665, 385, 575,
                     576, 578, 579, 188, 258, 62,  192, 234, 235, 247, 262, 236, 263, 377};
  for (const int id : ids) {
    effect_harness harness;
    EffectSpawnParam block;
    block.scale = 2.0f;
    block.mirror = 1.0f;
    CEffect* made = harness.spawn(id, block);
    // An effect that is not in the table belongs to the caller. It is deleted at once, since this
    // test needs only what the table holds.
    if (made != nullptr && !made->registered()) delete made;
    harness.step(0.0);
    EXPECT_EQ(live_of<stand_in_effect_t>(), 0) << id;
  }
}

TEST_F(PillarShearTest, TheShearHitSoundsWhenMadeAndShowsItsFlashesAndBallsInItsOneUpdate)
{
  effect_harness harness;
  // Made directly and not by id, so the two readings of the probe separate the constructor's work,
  // five sounds and no flashes, from that of the first update.
  new efEffect::CShearHit({0, 0, 0}, {0, 1, 0}, 1.0f);
  harness.probe().settle();
  EXPECT_EQ(harness.probe().sound_names().size(), 5u);
  EXPECT_EQ(count_of(harness.probe(), "recite_0"), 0);
  harness.step(0.0);
  harness.probe().settle();
  EXPECT_EQ(count_of(harness.probe(), "recite_0"), 3);
  EXPECT_EQ(count_of(harness.probe(), "ball_03"), 24);
  // The hit has left the table after a single step of zero time, while the flashes and balls it
  // made are counted apart from it.
  EXPECT_EQ(live_of<efEffect::CShearHit>(), 0);
}

TEST_F(PillarShearTest, AColumnGrowsOneRingEverySixHundredthsAndEachLivesOnePointFourSeconds)
{
  effect_harness harness;
  // Only one frame of 1/60 s has passed when the probe is read, yet all ten rings are there: they
  // are made together, and the column grows through their start delays.
  spawn_and_settle(harness, 234);
  std::vector<double> starts;
  for (const auto& e : harness.probe().record().elements)
    if (e.texture == "s_ring0") {
      starts.push_back(-e.start_time);
      EXPECT_DOUBLE_EQ(e.lifetime, 1.4);
      EXPECT_TRUE(e.primitive);
    }
  // The count is asserted before the delays are checked. Ring i waits 0.06 i s, so the tenth
  // starts at 0.54 s and, living 1.4 s, is gone at 1.94 s.
  ASSERT_EQ(starts.size(), 10u);
  for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 0.06 * double(i), 1e-9) << i;
}

TEST_F(PillarShearTest, TheFlaringBlowsStreaksDrawOverEverythingWhileItsSparksAreDepthTested)
{
  effect_harness harness;
  spawn_and_settle(harness, 188);
  // The two kinds are told apart by texture: ball_03 marks the streaks, drawn without a depth
  // test, and effect06 marks the sparks.
  for (const auto& e : harness.probe().record().elements) {
    if (e.texture == "ball_03") EXPECT_EQ(e.depth_test, 0);
    if (e.texture == "effect06") EXPECT_EQ(e.depth_test, 1);
  }
}

TEST_F(PillarShearTest, MotesStartAtAFifthOfTheHeightWithinTheDiscAndEndBetweenOnceAndNineFifthsOfIt)
{
  effect_harness harness;
  // Fifty motes are made because their places and end heights vary within a range, and one mote
  // would test a single point of it.
  for (int i = 0; i < 50; ++i) efEffect::spawn_pillar_mote({0, 0, 0}, 2.0f, 9.0f, 0.5f, 0.0);
  ASSERT_NE(vertex_mgr_table[5], nullptr);
  int motes = 0;
  for (const CBillboard* b : vertex_mgr_table[5]->entries) {
    if (b == nullptr) continue;
    ++motes;
    const D3DXVECTOR3& at = b->initial.position;
    // For a height of 9 and a radius of 2, a mote starts at 9 / 5 = 1.8, at most 1.2 * 2 = 2.4
    // from the axis, and ends between 9 and 9 * 1.8 = 16.2.
    EXPECT_FLOAT_EQ(at.y, 1.8f);
    EXPECT_LE(std::hypot(at.x, at.z), 1.2f * 2.0f + 1e-5f);
    EXPECT_GE(b->position.p1[1], 9.0f - 1e-4f);
    EXPECT_LE(b->position.p1[1], 16.2f + 1e-4f);
  }
  // Null slots are skipped above, so this count shows that all fifty motes were really checked.
  EXPECT_EQ(motes, 50);
}

TEST(PillarWallTest, AWallWidensSteadilyWhileItRisesToItsHeightAtHalfLifeAndSinksBack)
{
  const float start[3] = {0.0f, 0.0f, 0.0f};
  const float target[3] = {2.0f, 8.0f, 2.0f};
  // The radius follows time linearly, while the height follows half a sine wave: at a quarter of
  // the life it is 8 sin(45 degrees) = 5.657, at half life the full 8, and at the end 0 again. The
  // function needs no device, so this is a plain TEST.
  const struct {
    double t;
    float radius, height;
  } rows[] = {
      {0.0, 0.0f, 0.0f}, {0.25, 0.5f, 5.656854f}, {0.5, 1.0f, 8.0f}, {0.75, 1.5f, 5.656854f}, {1.0, 2.0f, 0.0f}};
  for (const auto& row : rows) {
    float out[3];
    tween_float3_arch(out, start, row.t, 1.0, ease_linear, target, nullptr);
    EXPECT_NEAR(out[0], row.radius, 1e-5f) << row.t;
    EXPECT_NEAR(out[1], row.height, 1e-4f) << row.t;
    EXPECT_NEAR(out[2], row.radius, 1e-5f) << row.t;
  }
}

TEST_F(PillarShearTest, AWallFadesToNothingAtItsTopAndIsCulledOutsideLayerTwo)
{
  effect_harness harness;
  // Layer 2 is the one layer of the pair that turns culling off; 5 stands for the others.
  for (const int layer : {2, 5}) {
    CEffectModel* wall = efEffect::spawn_cylinder_wall({0, 0, 0}, 0xff5ac8ffu, 1.0f, 8.0f, 1.0f, layer, 0.5, 0.1);
    ASSERT_NE(wall, nullptr) << layer;
    // The top byte is the alpha. The start colour loses it while the second colour keeps the
    // colour passed in, and blending between the two gives the fade.
    EXPECT_EQ(wall->start.colour >> 24, 0u) << layer;
    EXPECT_EQ(wall->start.colour2, 0xff5ac8ffu) << layer;
    EXPECT_EQ(wall->cull, layer != 2) << layer;
    // The last argument is a start delay, stored as a negative time.
    EXPECT_DOUBLE_EQ(wall->time, -0.1) << layer;
  }
}

}  // namespace
