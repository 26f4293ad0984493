// The slash streaks, whirl hits, cone blasts and sword skills: how many
// pieces they make whatever the frame rate, when they end, what a size of 0
// stands for, and what happens when a mesh or a model is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/field_model.h"
#include "effects/billboard.h"
#include "effects/catalogue/blade/slash_bursts.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/blade/sword_skills.h"
#include "effects/catalogue/blade/whirl_hits.h"
#include "effects/effect_model.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "support/program_files.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::load_field_model;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Every number a player could see of the billboards alive now: where they
// start, how big, and what their size tracks aim at.
std::vector<float> billboard_signature()
{
  std::vector<float> out;
  // Values are gathered in table order, so two signatures match only if the billboards were also
  // created in the same order. Any random spread must repeat from one harness to the next for the
  // comparison to hold.
  for (CVertexMgr* m : vertex_mgr_table) {
    if (m == nullptr) continue;
    for (CBillboard* b : m->entries) {
      if (b == nullptr) continue;
      out.insert(out.end(), {float(b->kind), b->initial.position.x, b->initial.position.y, b->initial.width,
                             b->initial.height, b->size.p1[0], b->size.p1[1], b->position.p1[0], b->position.p1[1]});
    }
  }
  return out;
}

// Runs the effect with frames of dt until it leaves the table; the time it
// lived.
template <class T>
double run_while_alive(effect_harness& harness, double dt)
{
  // The first update has zero length and is not counted. The result is a whole number of frames,
  // so it can exceed the true life by up to one dt, which is why the callers allow for dt. The 5 s
  // limit stops an effect that never ends.
  double t = 0.0;
  harness.step(0.0);
  while (live_of<T>() > 0 && t < 5.0) {
    harness.step(dt);
    t += dt;
  }
  return t;
}

// The boundaries are 0.04, 0.08 and 0.12 s. A frame of 0.13 s passes all three at once and must
// still make three streaks, while frames of a sixtieth meet them one by one.
TEST(SlashStreaksTest, ThreeStreaksAtTheFourHundredthsWhateverTheFrameRateThenItEnds)
{
  for (const double dt : {1.0 / 60.0, 0.05, 0.13}) {
    effect_harness harness;
    new efEffect::CIbukiSkill1({0, 1, 0}, 40.0f, 0x78C85032u, -0.1f);
    const double lived = run_while_alive<efEffect::CIbukiSkill1>(harness, dt);
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), "ball_03"), 3) << dt;
    // Adding up dt can land a hair below 0.12, so the lower limit gives way by 1e-9.
    EXPECT_GE(lived, 0.12 - 1e-9) << dt;
    EXPECT_LT(lived, 0.12 + dt) << dt;
  }
}

TEST(SlashStreaksTest, ASizeOfZeroStandsForTheDefaultAndOtherSizesAreKept)
{
  const struct {
    int id;
    float zero_means;
  } rows[] = {{543, 6.0f}, {629, 6.0f}, {547, 12.0f}, {630, 12.0f}};
  for (const auto& row : rows) {
    std::vector<float> seen[3];
    // For a default of 6 the three runs use 0, 6 and -6. The first two must look the same; the
    // third must differ, which shows that only 0 is replaced and not everything below it.
    const float scales[3] = {0.0f, row.zero_means, -row.zero_means};
    for (int i = 0; i < 3; ++i) {
      effect_harness harness;
      EffectSpawnParam block;
      block.scale = scales[i];
      harness.spawn(row.id, block);
      seen[i] = billboard_signature();
    }
    // Two empty signatures would be equal too, so the comparison means nothing unless something
    // was made.
    EXPECT_FALSE(seen[0].empty()) << row.id;
    EXPECT_EQ(seen[0], seen[1]) << row.id;
    EXPECT_NE(seen[0], seen[2]) << "a negative size is used as it is, " << row.id;
  }
}

TEST(SlashStreaksTest, BloodBurstSpritesWaitTheirTurnButTheCentralOneShowsAtOnce)
{
  effect_harness harness;
  harness.spawn(514, {});
  harness.probe().settle();
  const auto& elements = harness.probe().record().elements;
  ASSERT_EQ(elements.size(), 25u);
  // The waits run from 0.28 s to 0.28 + 0.02 * 23 = 0.74 s. The central sprite is made last, as
  // element 24, yet it is the first to show.
  for (std::size_t i = 0; i < 24; ++i) EXPECT_NEAR(elements[i].start_time, -(0.28 + 0.02 * double(i)), 1e-9) << i;
  EXPECT_EQ(elements[24].start_time, 0.0);
  EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef098", "sb022", "sb023"}));
}

// Blades come 0.025 s apart. Frames of 1/64 s end at 0.3125 s with 12 boundaries passed. Frames of
// 0.125 s end at 0.375 s with 15, because the last step is used whole. Both frame lengths are
// exact in binary, so no rounding shifts the counts.
TEST(WhirlHitTest, OneBladePerBoundaryUntilItsDurationAndNoneForDurationZero)
{
  const struct {
    double duration, dt;
    int blades;
  } rows[] = {{0.3, 1.0 / 64.0, 12}, {0.3, 0.125, 15}, {0.0, 1.0 / 64.0, 0}};
  for (const auto& row : rows) {
    effect_harness harness;
    new efEffect::CRotateHit({0, 0, 0}, 9.0f, 0xC8C83232u, row.duration);
    run_while_alive<efEffect::CRotateHit>(harness, row.dt);
    harness.probe().settle();
    EXPECT_EQ(count_of(harness.probe(), "wind_00"), row.blades) << row.duration << " " << row.dt;
  }
}

TEST(WhirlHitTest, TheCrushAndSpinIdsRaiseARealWhirlHit)
{
  for (const int id : {55, 381, 84, 456, 457, 723}) {
    effect_harness harness;
    harness.spawn(id, {});
    harness.probe().settle();
    EXPECT_EQ(entries_of(harness.probe(), "efEffect::CRotateHit"), 1) << id;
  }
}

class BladeModelTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    // The base sets up the device first, since the harness and its effects are built on top of it.
    D3DFixture::SetUp();
    harness_ = std::make_unique<effect_harness>();
  }
  void TearDown() override
  {
    // The budget belongs to the shared device object, so it is put back to 0 here, even after a
    // failed test, to keep a limit out of the next one. The harness then goes before the device
    // does.
    g_d3d_app->direct3d->SetVideoMemoryBudget(0);
    harness_.reset();
    D3DFixture::TearDown();
  }
  std::unique_ptr<effect_harness> harness_;
};

// A frame of 1 s jumps over the whole blast, yet the eight cones must all be made. The rings have
// only an upper limit, so their actual number goes into the model count: with 4 rings it is 1 + 4
// + 8 = 13.
TEST_F(BladeModelTest, TheDirectionalBlastMakesAtMostFourRingsAndExactlyEightCones)
{
  for (const double dt : {1.0 / 60.0, 0.1, 1.0}) {
    effect_harness harness;
    new efEffect::CDirImpact({0, 0, 0}, {0, 0, 1}, 15.0f);
    const double lived = run_while_alive<efEffect::CDirImpact>(harness, dt);
    harness.probe().settle();
    const int rings = count_of(harness.probe(), "circle_11");
    EXPECT_LE(rings, 4) << dt;
    EXPECT_EQ(entries_of(harness.probe(), "CEffectModel"), 1 + rings + 8)
        << "the first cone, the rings and 8 cones, " << dt;
    EXPECT_LT(lived, 0.32 + dt) << dt;
  }
}

TEST_F(BladeModelTest, AConeWhoseMeshCannotBeBuiltEndsTheBlast)
{
  new efEffect::CDirImpact({0, 0, 0}, {0, 0, 1}, 15.0f);
  harness_->step(0.0);
  // The budget is cut only after the first update, so the blast starts normally and it is a later
  // cone that fails to get its mesh.
  g_d3d_app->direct3d->SetVideoMemoryBudget(1);
  harness_->step(0.05);
  EXPECT_EQ(live_of<efEffect::CDirImpact>(), 0);
}

TEST_F(BladeModelTest, AWhirlBandWhoseMeshCannotBeBuiltIsNotKept)
{
  // Here the cut comes before the constructor, because the band is built there. Its failure costs
  // only the band, whereas a cone that fails ends its whole blast.
  g_d3d_app->direct3d->SetVideoMemoryBudget(1);
  new efEffect::CRotateHit({0, 0, 0}, 9.0f, 0xC8C83232u, 0.3);
  EXPECT_EQ(live_of<CEffectModel>(), 0);
  EXPECT_EQ(live_of<efEffect::CRotateHit>(), 1) << "the blades still fly";
}

TEST_F(BladeModelTest, TheSwordSkillRaisesAtMostThreeWallsAndEndsAtSixTenths)
{
  for (const double dt : {1.0 / 60.0, 0.35, 1.0}) {
    effect_harness harness;
    new efEffect::CSwordSkill({0, 0, 0}, 10.0f, 15.0f, 0.5f, true);
    const double lived = run_while_alive<efEffect::CSwordSkill>(harness, dt);
    harness.probe().settle();
    // The walls are counted through their glows. Even the single step of 1 s, well past the end at
    // 0.6 s, has to raise all three.
    EXPECT_EQ(count_of(harness.probe(), "ball_02"), 3) << "a glow with each wall, " << dt;
    EXPECT_GE(lived, 0.6 - 1e-9) << dt;
    EXPECT_LT(lived, 0.6 + dt) << dt;
  }
}

class PelkoStrikeTest : public BladeModelTest {
 protected:
  void SetUp() override
  {
    BladeModelTest::SetUp();
    // The spawner loads its model by path, so the file must be in place in the program folder
    // before a test spawns the strike.
    write_program_file("mesh/effect/obj033.x",
                       temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "effect" / "obj033.x"));
  }
};

// The clock reads 0.25 s half way down, 0.6 s after the landing, 1.25 s in the fade, then 1.49 s
// and 1.51 s on either side of the end.
TEST_F(PelkoStrikeTest, ItFallsSquashesOnLandingFadesAndEndsAtOneAndAHalfSeconds)
{
  EffectSpawnParam block;
  block.position = {1.0f, 0.0f, 2.0f};
  block.scale = 7.0f;
  harness_->spawn(208, block);
  ASSERT_EQ(live_of<efEffect::CPelkoStrike>(), 1);
  efEffect::CPelkoStrike* strike = nullptr;
  for (CEffect* e : effect_table().entries)
    if (auto* s = dynamic_cast<efEffect::CPelkoStrike*>(e)) strike = s;
  ASSERT_NE(strike, nullptr);
  ASSERT_NE(strike->holder.model, nullptr);
  // _42 is the y part of the translation in a Direct3D world matrix. Going from 25 to 12.5 in 0.25
  // s fits an even fall that lands at 0.5 s.
  EXPECT_FLOAT_EQ(strike->holder.model->world._42, 25.0f) << "it starts high above";
  harness_->step(0.0);
  harness_->step(0.25);
  EXPECT_NEAR(strike->holder.model->world._42, 12.5f, 1e-3f) << "half way down";
  EXPECT_EQ(live_of<efEffect::CSmoke>(), 0);
  harness_->step(0.35);
  EXPECT_NEAR(strike->holder.model->world._42, 0.0f, 1e-4f) << "landed";
  EXPECT_EQ(live_of<efEffect::CSmoke>(), 2) << "the landing raises smoke";
  const D3DXMATRIX& squashed = strike->holder.model->world;
  // The length of the x axis is taken from two entries so that a turn about the vertical does not
  // change it. Such a turn leaves _22 alone, so the height can be read directly.
  EXPECT_GT(std::hypot(squashed._11, squashed._13), 1.0f) << "wider";
  EXPECT_LT(squashed._22, 1.0f) << "lower";
  harness_->step(0.65);
  // An even fade over the last half second gives (1.5 - 1.25) / 0.5 = 0.5.
  EXPECT_NEAR(strike->holder.alpha_at_min, 0.5f, 1e-4f) << "half faded at 1.25 s";
  harness_->step(0.24);
  EXPECT_EQ(live_of<efEffect::CPelkoStrike>(), 1);
  harness_->step(0.02);
  EXPECT_EQ(live_of<efEffect::CPelkoStrike>(), 0);
}

TEST_F(PelkoStrikeTest, WithoutItsModelItEndsInItsFirstUpdate)
{
  auto* strike = new efEffect::CPelkoStrike({0, 0, 0}, 7.0f, 0.0f);
  // Loading a name that does not exist leaves the holder without a model. The strike notices this
  // in its update, not in its constructor, so one step of zero length is enough to end it.
  load_field_model(strike->holder, u"effect\\no_such_model", 20, true);
  harness_->step(0.0);
  EXPECT_EQ(live_of<efEffect::CPelkoStrike>(), 0);
}

}  // namespace
