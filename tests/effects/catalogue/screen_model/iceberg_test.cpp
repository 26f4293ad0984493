// The iceberg: without its model only its sound; with it, its first pose at
// once, the camera track held while it lives, the burst thrown towards the
// viewer, the animation stopped at 6.2 s and the field brought back.
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/d3d_fixture.h"
#include "backends/field_model.h"
#include "effects/billboard.h"
#include "effects/catalogue/screen_model/iceberg.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/effect_camera.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "support/program_files.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_camera_track;
using tobiro::effects::effect_camera_track_t;
using tobiro::effects::effect_table;
using tobiro::effects::effect_view;
using tobiro::effects::tween_float_add;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::effect_harness;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

TEST(IcebergTest, WithoutItsModelItOnlySoundsAndEndsAtItsFirstUpdate)
{
  effect_harness harness;
  // The number of holders is taken as a baseline, so the test checks the change this iceberg makes
  // and not an absolute count.
  const int holders = effect_camera_track().users;
  harness.spawn(425, {});
  EXPECT_EQ(effect_camera_track().users, holders + 1) << "held whether or not the model loaded";
  harness.step(0.0);
  EXPECT_EQ(live_of<efEffect::CIceberg>(), 0);
  EXPECT_EQ(effect_camera_track().users, holders);
  harness.probe().settle();
  EXPECT_TRUE(harness.probe().record().elements.empty());
  EXPECT_EQ(harness.probe().sound_names(), std::vector<std::string>{"ef077b"});
}

TEST(IcebergTest, TheCameraTrackStaysUntilTheLastGreatSpellIsDestroyedAndEachBringsTheFieldBack)
{
  effect_harness harness;
  auto* first = new efEffect::CIceberg({0, 0, 0}, {1, 1, 1}, 1.0f);
  auto* second = new efEffect::CIceberg({0, 0, 0}, {1, 1, 1}, 1.0f);
  effect_camera_track_t& camera = effect_camera_track();
  // A key and its time are put in by hand, so that it shows whether the track is kept or emptied
  // as each holder goes.
  camera.track.keys.push_back({});
  camera.track.times.push_back(0.0);
  // Deleted directly, without an update in between, so the release and the field fade must come
  // from the destructor and not from the timeline.
  delete first;
  EXPECT_EQ(camera.users, 1);
  EXPECT_EQ(camera.track.keys.size(), 1u) << "the second spell still holds the track";
  delete second;
  EXPECT_EQ(camera.users, 0);
  EXPECT_TRUE(camera.track.keys.empty());
  // Each of the two destructors starts a fade of its own, whether or not it was the last holder.
  EXPECT_EQ(live_of<efEffect::CFieldFade>(), 2);
}

class IcebergModelTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    harness_ = std::make_unique<effect_harness>();
    // Copied for every test of this fixture, because the model is looked for when the iceberg is
    // constructed.
    write_program_file("mesh/effect/ice04.x",
                       temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "effect" / "ice04.x"));
  }
  void TearDown() override
  {
    // The iceberg holds a model, so the harness has to let its effects go before the device
    // fixture is torn down.
    harness_.reset();
    D3DFixture::TearDown();
  }
  std::unique_ptr<effect_harness> harness_;
};

TEST_F(IcebergModelTest, ItHoldsTheCameraStopsItsAnimationAtSixPointTwoAndBringsTheFieldBack)
{
  harness_->spawn(425, {});
  efEffect::CIceberg* ice = nullptr;
  // The spawn is made by id and its result is not used, so the iceberg is looked up in the table
  // by its class.
  for (CEffect* e : effect_table().entries)
    if (auto* i = dynamic_cast<efEffect::CIceberg*>(e)) ice = i;
  ASSERT_NE(ice, nullptr);
  ASSERT_NE(ice->model.model, nullptr);
  EXPECT_FLOAT_EQ(ice->radius, 49.0f);
  EXPECT_FLOAT_EQ(ice->height, 15.0f);
  EXPECT_EQ(effect_camera_track().users, 1);
  harness_->step(0.0);
  for (int i = 0; i < 61; ++i) harness_->step(0.1);
  // Asserted, since the next line reads through the pointer and an iceberg that had ended would
  // leave it dangling.
  ASSERT_EQ(live_of<efEffect::CIceberg>(), 1);
  EXPECT_TRUE(ice->model.model->flags & CModel::FLAG_UPDATED) << "still animating at 6.1 s";
  // The steps land at 6.25 s and then 6.85 s, a little past the limits of 6.2 s and 6.8 s, so
  // rounding in the sum of 61 tenths cannot tip the result.
  harness_->step(0.15);
  EXPECT_FALSE(ice->model.model->flags & CModel::FLAG_UPDATED) << "stopped at 6.2 s";
  harness_->step(0.6);
  EXPECT_EQ(live_of<efEffect::CIceberg>(), 0) << "ended at 6.8 s";
  EXPECT_EQ(effect_camera_track().users, 0);
  EXPECT_EQ(live_of<efEffect::CFieldFade>(), 1) << "the field's brightness comes back";
}

TEST_F(IcebergModelTest, LookingStraightDownTheBurstFliesUpward)
{
  new efEffect::CIceberg({0, 0, 0}, {0.7f, 0.25f, 0.7f}, 0.35f);
  // With the view pointing straight down, towards the viewer means straight up, so no shard may
  // have a target below the iceberg's own height of 0.
  effect_view.direction = D3DXVECTOR3(0.0f, -1.0f, 0.0f);
  harness_->step(0.0);
  harness_->step(4.85);
  // The clock goes from 4.85 s to 4.95 s, so the burst is at most 0.05 s old when its billboards
  // are inspected.
  harness_->step(0.1);  // crosses 4.9
  int shards = 0;
  for (CVertexMgr* m : vertex_mgr_table)
    if (m != nullptr)
      for (const CBillboard* b : m->entries)
        if (b != nullptr && b->roll.callback == tween_float_add) {  // the spinning shards
          ++shards;
          EXPECT_GE(b->position.p1[1], 0.0f);
        }
  EXPECT_EQ(shards, 64);
  harness_->probe().settle();
  int ice = 0;
  for (const auto& e : harness_->probe().record().elements) ice += e.texture == "ice_04" || e.texture == "ice_05";
  // The same 64 as above, counted by texture this time: the burst accounts for every element
  // recorded with either picture.
  EXPECT_EQ(ice, 64);
}

}  // namespace
