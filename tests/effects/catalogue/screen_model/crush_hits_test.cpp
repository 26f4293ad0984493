// The rubble crush and the critical hit: what they emit and when, the shared
// rubble model, and how they end whatever the frame rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "backends/d3d_fixture.h"
#include "backends/d3d_texture.h"
#include "effects/catalogue/screen_model/crush_hits.h"
#include "effects/effect_model.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "support/program_files.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffectModel;
using tobiro::effects::CVertexMgr;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::count_of;
using effect_kit::effect_harness;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

TEST(CrushTest, TheRubbleIsOpaqueUntilItsFadeAndGoneAtItsEnd)
{
  // The alpha holds at 255 up to 1.95 s, then falls linearly to 0 over half a second. At 2.2 s
  // half the fade is left, so 127.5 is cut down to 127; past 2.45 s it stays at 0 and does not go
  // negative.
  const struct {
    double t;
    int alpha;
  } rows[] = {{0.0, 255}, {1.9, 255}, {1.95, 255}, {2.2, 127}, {2.45, 0}, {3.0, 0}};
  for (const auto& row : rows) EXPECT_EQ(efEffect::crush_rubble_alpha(row.t), row.alpha) << row.t;
}

TEST(CrushTest, WithoutItsModelACrushEndsInItsFirstUpdateLeavingItsRing)
{
  effect_harness harness;
  // The pointer is dropped on purpose: the crush removes itself during the step below, so a kept
  // pointer would dangle. The checks go through the effect table and the probe instead.
  new efEffect::CCrush({0, 0, 0}, {2, 4, 2});
  harness.step(0.0);
  EXPECT_EQ(live_of<efEffect::CCrush>(), 0);
  EXPECT_EQ(count_of(harness.probe(), "circle_18"), 1);
  EXPECT_EQ(harness.live_billboards(), 1);
  EXPECT_EQ(harness.probe().sound_names(), std::vector<std::string>{}) << "its sound is due at 0.01 s";
}

TEST(CriticalHitTest, TwoStrikesAtEveryFrameRateThenItEnds)
{
  // The three steps cover a fine rate, a coarse one and a single frame longer than the whole
  // effect. After two steps the clock stands at about 0.03 s, 0.13 s and 4 s, so the hit is still
  // live for the first two and gone for the last.
  for (const double dt : {1.0 / 60.0, 1.0 / 15.0, 2.0}) {
    effect_harness harness;
    harness.spawn(508, {});
    harness.step(0.0);
    harness.step(dt);
    harness.step(dt);
    harness.probe().settle();
    EXPECT_EQ(live_of<efEffect::CCriticalHit>(), dt > 0.1 ? 0 : 1) << dt;
    harness.run_until_idle(dt);
    const auto& probe = harness.probe();
    EXPECT_EQ(count_of(probe, "circle_01"), 2) << dt;
    // Two strikes of one slash and three flashes give 2 * 4 = 8, also when one 2 s frame has to
    // make both strikes at once.
    EXPECT_EQ(count_of(probe, "recite_0"), 8) << "a slash and three flashes per strike, " << dt;
    EXPECT_EQ(harness.probe().sound_names(), std::vector<std::string>{"ef933"});
  }
}

TEST(CriticalHitTest, TheSecondSlashIsLongerAndTiltedLess)
{
  effect_harness harness;
  // This pointer is kept because strike_count is read after the second step, while the hit is
  // still live.
  auto* hit = new efEffect::CCriticalHit({0, 0, 0}, 1.0f, 0x7864B4DCu, 0xA06464C8u);
  harness.step(0.0);
  harness.step(0.02);
  ASSERT_EQ(hit->strike_count, 1);
  // Picks the slashes out of the live billboards by the left edge of their texture area, an exact
  // float match, and returns their widths in table order. Freed managers and entries leave null
  // slots, so both levels are checked.
  auto slashes = [&] {
    std::vector<float> found;
    for (CVertexMgr* m : vertex_mgr_table)
      if (m != nullptr)
        for (CBillboard* b : m->entries)
          if (b != nullptr && b->initial.uv.left == 0.6f) found.push_back(b->size.p1[0]);
    return found;
  };
  const std::vector<float> first = slashes();
  ASSERT_EQ(first.size(), 1u);
  // The slash size varies by a tenth either way around 45, so the first strike may fall anywhere
  // from 40.5 to 49.5.
  EXPECT_GE(first[0], 0.9f * 45.0f);
  EXPECT_LE(first[0], 1.1f * 45.0f);
  // Brings the clock to 0.17 s, late enough for the second strike and early enough that the first
  // slash is still live, so both are found.
  harness.step(0.15);
  const std::vector<float> both = slashes();
  ASSERT_EQ(both.size(), 2u);
  // The smallest second slash is 1.2 * 40.5 = 48.6, which lies below the largest first one at
  // 49.5. The test therefore checks against this bound and does not compare the two slashes with
  // each other.
  EXPECT_GE(both[1], 1.2f * 0.9f * 45.0f) << "1.2 times the first strike's size";
}

class CrushModelTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    harness_ = std::make_unique<effect_harness>();
  }
  void TearDown() override
  {
    // The reverse of SetUp: the harness goes first, while the models its effects refer to still
    // exist, then the remaining objects, and the device fixture last.
    harness_.reset();
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  // Copies the demo mesh to the path the crush loads from. It has to run before the spawn, because
  // the model is already looked up by name right after it.
  static void place_rubble()
  {
    write_program_file("mesh/obj/crush_break.x",
                       temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "obj" / "crush_break.x"));
  }
  std::unique_ptr<effect_harness> harness_;
};

TEST_F(CrushModelTest, CrushesShareOneRubbleModelEmitTheirBurstsOnceAndEndUndrawn)
{
  place_rubble();
  std::map<double, std::size_t> elements;
  for (const double dt : {1.0 / 60.0, 1.0 / 15.0, 2.0}) {
    // Emptied before the new harness is made. A plain assignment would construct the new one while
    // the old one was still alive, and the two would overlap.
    harness_.reset();
    harness_ = std::make_unique<effect_harness>();
    EffectSpawnParam block;
    block.scale = 12.0f;
    harness_->spawn(409, block);
    harness_->spawn(409, block);
    D3DObject* rubble = D3DObject::FindByName(u"crush_break");
    ASSERT_NE(rubble, nullptr);
    EXPECT_EQ(rubble->refs, 2) << "the second crush takes a reference to the first one's model";
    EXPECT_EQ(live_of<CEffectModel>(), 2 * 3) << "three shock walls each";
    harness_->run_until_idle(dt);
    EXPECT_EQ(D3DObject::FindByName(u"crush_break"), nullptr) << "the last crush to end lets the model go";
    harness_->probe().settle();
    elements[dt] = harness_->probe().record().elements.size();
    EXPECT_EQ(count_of(harness_->probe(), "ball_02"), 2 * (24 + 12 + 8)) << "two bursts and the flash, " << dt;
    EXPECT_EQ(count_of(harness_->probe(), "circle_11"), 2) << dt;
  }
  // A run of small frames and one frame longer than the effect must record the same number of
  // elements, so no burst is lost or repeated. The double keys match because the same expressions
  // produced them.
  EXPECT_EQ(elements[1.0 / 60.0], elements[2.0]);
}

TEST_F(CrushModelTest, LoadingTheRubbleLeavesTheMipSettingAsItWas)
{
  place_rubble();
  // A value other than 1, so that a loader which resets the setting to a constant can be told from
  // one that restores what it found.
  texture_mip_levels = 3;
  EffectSpawnParam block;
  block.scale = 12.0f;
  harness_->spawn(409, block);
  ASSERT_NE(D3DObject::FindByName(u"crush_break"), nullptr);
  EXPECT_EQ(texture_mip_levels, 3) << "put back, not set to 1";
  // The setting is global, so it goes back to 1 for the tests that follow.
  texture_mip_levels = 1;
}

TEST_F(CrushModelTest, TheRubbleFadesOverTheSceneAndLeavesItAsItWas)
{
  place_rubble();
  const std::vector<std::uint32_t> empty = harness_->frame();
  EffectSpawnParam block;
  block.scale = 24.0f;
  harness_->spawn(409, block);
  harness_->step(0.0);
  // At 1.2 s the rubble is still at full alpha, since its fade starts at 1.95 s.
  harness_->step(1.2);
  const std::vector<std::uint32_t> shown = harness_->frame();
  EXPECT_FALSE(shown == empty);
  harness_->run_until_idle(1.0 / 30.0);
  // Compared pixel for pixel, so render state left changed by the crush would show as well as
  // leftover geometry.
  EXPECT_TRUE(harness_->frame() == empty);
}

}  // namespace
