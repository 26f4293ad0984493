// The stone rain and the tempest: the rain's rocks every 0.03 s until 4.4 s
// and its impacts alternating their variant; the tempest shown from its top
// down, the field darkened from 1.5 s, bolts struck through it; both holding
// the camera track and bringing the field back when destroyed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/d3d_fixture.h"
#include "backends/field_setting.h"
#include "dungeon/field/shared_field_settings.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/catalogue/screen_model/stone_rain.h"
#include "effects/effect_camera.h"
#include "effects/effect_table.h"
#include "effects/lightning.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "support/program_files.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_camera_track;
using tobiro::effects::effect_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::entries_of;
using effect_kit::live_of;

// Two spells are stepped through an effect_harness and judged by what its probe has recorded and
// by state outside the effects: the camera track's user count and the shared light scale. The test
// sums the time itself, so run_to takes the clock by reference and carries it from one call to the
// next. The fixture supplies the model files before a spell is spawned, while the last test does
// without it to get a tempest that has no model. live_one returns the first match in the table, or
// null.
template <class T>
T* live_one()
{
  for (CEffect* e : effect_table().entries)
    if (auto* found = dynamic_cast<T*>(e)) return found;
  return nullptr;
}

class StoneRainTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    const auto demo = std::filesystem::path(DEMO_MESH_DIR) / "effect";
    for (const char* model : {"space_stone01.x", "space_stone02.x", "eftest_tornad.x"})
      write_program_file(std::string("mesh/effect/") + model, temp_folder::read(demo / model));
    harness_ = std::make_unique<effect_harness>();
    shared_field_settings().light_scale = 1.0f;
  }
  void TearDown() override
  {
    // The harness goes first, so that it is destroyed while the Direct3D fixture is still up; as a
    // member it would otherwise last until after TearDown.
    harness_.reset();
    shared_field_settings().light_scale = 1.0f;
    D3DFixture::TearDown();
  }
  // Steps at dt until `until`, settling the probe after each step.
  void run_to(double& t, double until, double dt)
  {
    // Sums of 0.01 or 0.03 miss round numbers by a little; without the 1e-9 margin a sum just
    // under the target would cost one step too many.
    while (t + 1e-9 < until) {
      harness_->step(dt);
      harness_->probe().settle();
      t += dt;
    }
  }
  int rocks() const { return entries_of(harness_->probe(), "efEffect::CCatasStone"); }
  std::unique_ptr<effect_harness> harness_;
};

TEST_F(StoneRainTest, ARockEveryThreeHundredthsUntilFourPointFourAndNoneAfter)
{
  tobiro::effects::EffectSpawnParam block;
  block.scale = 1.0f;
  harness_->spawn(426, block);
  harness_->step(0.0);
  harness_->probe().settle();
  EXPECT_EQ(rocks(), 0) << "a first update at 0 crosses no tick";
  double t = 0.0;
  run_to(t, 1.0, 0.01);
  const int before = rocks();
  // 1.0 / 0.03 is 33.3, so 33 ticks have passed; later, 4.4 / 0.03 is 146.7 and gives 146. That
  // total is read at 7.4 s, three seconds after the last throw, so the probe's figure is a running
  // one.
  EXPECT_EQ(before, 33);
  // One long step over several ticks throws one rock per tick.
  harness_->step(0.1);
  harness_->probe().settle();
  t += 0.1;
  // A step of 0.1 spans three whole intervals of 0.03 and a bit, so it crosses three or four ticks
  // depending on where it begins.
  EXPECT_TRUE(rocks() - before == 3 || rocks() - before == 4) << rocks() - before;
  run_to(t, 7.4, 0.05);
  EXPECT_EQ(rocks(), 146);
  EXPECT_EQ(live_of<efEffect::CCatastrophe>(), 1);
  run_to(t, 7.55, 0.05);
  EXPECT_EQ(live_of<efEffect::CCatastrophe>(), 0) << "ends at 7.5 s";
}

TEST_F(StoneRainTest, ImpactsAlternateSparksAndStoneDebrisWhateverTheDraws)
{
  for (const uint32_t seed : {1u, 77u}) {
    // The old harness is destroyed first; the assignment alone would build the new one while the
    // old still lived.
    harness_.reset();
    harness_ = std::make_unique<effect_harness>(seed);
    auto* rain = new efEffect::CCatastrophe({0, 0, 0}, 0.4f);
    double t = 0.0;
    harness_->step(0.0);
    run_to(t, 1.05, 0.05);  // impacts at 0.6 .. 1.0
    EXPECT_EQ(rain->impact_count, 5) << seed;
    EXPECT_EQ(count_of(harness_->probe(), "stone_01"), 2 * 8) << "the second and fourth impact";
    EXPECT_EQ(count_of(harness_->probe(), "ball_02"), 3 * 8) << "the first, third and fifth";
    EXPECT_EQ(count_of(harness_->probe(), "explo_16"), 5 * 3 * 2) << "three two-sprite explosions each";
  }
}

TEST_F(StoneRainTest, TheTempestShowsFromTheTopDownDarkensTheFieldAtOnePointFiveAndStrikesBolts)
{
  tobiro::effects::EffectSpawnParam block;
  block.scale = 1.0f;
  harness_->spawn(427, block);
  auto* tempest = live_one<efEffect::CTempest>();
  ASSERT_NE(tempest, nullptr);
  ASSERT_NE(tempest->model.model, nullptr);
  EXPECT_FLOAT_EQ(tempest->height, 200.0f * 0.6f);
  EXPECT_GT(tempest->radius, 0.0f);
  EXPECT_EQ(tempest->model.alpha_at_max, 0.0f) << "hidden at first";
  harness_->step(0.0);
  double t = 0.0;
  // Steps of 0.03 never land on the tick marks.
  run_to(t, 1.8, 0.03);
  EXPECT_GT(tempest->model.alpha_at_max, tempest->model.alpha_at_min) << "its top shows first";
  EXPECT_EQ(entries_of(harness_->probe(), "CLightningVolt"), 0) << "no bolt before 2.2 s";
  run_to(t, 2.7, 0.03);
  EXPECT_FLOAT_EQ(shared_field_settings().light_scale, 0.0f) << "darkened over the second after 1.5 s";
  run_to(t, 5.0, 0.03);
  EXPECT_EQ(tempest->model.alpha_at_min, 1.0f);
  EXPECT_EQ(tempest->model.alpha_at_max, 1.0f);
  run_to(t, 6.6, 0.03);
  // From 2.2 to 5.6 s there are 17 gaps of 0.2, hence 18 strikes of two bolts, 36 entries.
  EXPECT_EQ(entries_of(harness_->probe(), "CLightningVolt"), 2 * 18) << "a pair every 0.2 s from 2.2 to 5.6 s";
  // The raw pointer must not be used after this point: the tempest ends at 7.0 s, during the steps
  // that follow.
  EXPECT_LT(tempest->model.alpha_at_min, tempest->model.alpha_at_max) << "its foot fades first";
  run_to(t, 7.05, 0.05);
  EXPECT_EQ(live_of<efEffect::CTempest>(), 0) << "ends at 7.0 s";
  EXPECT_EQ(effect_camera_track().users, 0);
  // The light is read only once the effects have run out, whereas the camera count must already be
  // zero when the spell ends.
  harness_->run_until_idle(0.05);
  EXPECT_FLOAT_EQ(shared_field_settings().light_scale, 1.0f) << "the field comes back";
}

TEST_F(StoneRainTest, DestroyingEitherSpellEarlyBringsTheFieldBackAndGivesTheCameraBack)
{
  for (const int id : {426, 427}) {
    harness_.reset();
    harness_ = std::make_unique<effect_harness>();
    tobiro::effects::EffectSpawnParam block;
    block.scale = 1.0f;
    harness_->spawn(id, block);
    EXPECT_EQ(effect_camera_track().users, 1) << id;
    harness_->step(0.0);
    double t = 0.0;
    run_to(t, 3.0, 0.1);
    // A light of 0.25 gives the check something to show for both spells: 1.0 at the end means it
    // was brought back, not merely left alone.
    shared_field_settings().light_scale = 0.25f;
    for (CEffect* e : effect_table().entries)
      if (dynamic_cast<efEffect::CCatastrophe*>(e) != nullptr || dynamic_cast<efEffect::CTempest*>(e) != nullptr)
        delete e;
    EXPECT_EQ(effect_camera_track().users, 0) << id;
    harness_->run_until_idle(0.1);
    EXPECT_FLOAT_EQ(shared_field_settings().light_scale, 1.0f) << id;
  }
}

TEST(TempestWithoutModelTest, ItHoldsTheCameraUntilItsFirstUpdateAndPlaysNothing)
{
  effect_harness harness;
  harness.spawn(427, {});
  // The camera is taken at spawn, before the first update ends the spell, so the count has to be
  // seen going up to 1 and then back to 0.
  EXPECT_EQ(effect_camera_track().users, 1);
  harness.step(0.0);
  EXPECT_EQ(live_of<efEffect::CTempest>(), 0);
  EXPECT_EQ(effect_camera_track().users, 0);
  EXPECT_TRUE(harness.probe().sound_names().empty());
}

}  // namespace
