// The cut-in: its picture names, its timeline with and without a layout, the
// quads it lays (mirrored, faded, none at opacity 0) and what it shows.
#include <gtest/gtest.h>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/screen_model/cut_in.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "support/program_files.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_group2_flag;
using tobiro::effects::effect_table;
using tobiro::effects::set_effect_group2_flag;

namespace {

using effect_kit::effect_harness;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

TEST(CutInTest, PictureNamesFollowTheNumberAndTheVariantsLetter)
{
  // A negative variant gives "cut" and at least three digits; zero and up gives "cutin", at least
  // two digits and a letter counted from a. Longer numbers are kept whole, so 1234 with variant 2
  // ends in 1234c, and a variant past the alphabet, such as 300, stops at z.
  const struct {
    int n, variant;
    const char* name;
  } rows[] = {
      {7, 1, "effect\\cutin07b"},    {7, -1, "effect\\cut007"},       {1234, -1, "effect\\cut1234"},
      {123, 0, "effect\\cutin123a"}, {1234, 2, "effect\\cutin1234c"}, {7, 300, "effect\\cutin07z"},
  };
  for (const auto& row : rows) EXPECT_EQ(efEffect::cut_in_picture_name(row.n, row.variant), row.name);
}

TEST(CutInTest, WithOrWithoutALayoutACutInEndsAtOnePointEightSeconds)
{
  for (const int id : {557, 559}) {
    effect_harness harness;
    EffectSpawnParam block;
    block.set_value(7.0f);  // 559's picture: no layout
    harness.spawn(id, block);
    ASSERT_EQ(live_of<efEffect::CCutIn>(), 1) << id;
    harness.step(0.0);
    // Seventeen steps of 0.1 s reach 1.7 s, and the next one goes to 1.81 s. Stepping past 1.8 s
    // instead of onto it keeps the rounding of the summed tenths from deciding the result.
    for (int i = 0; i < 17; ++i) harness.step(0.1);
    EXPECT_EQ(live_of<efEffect::CCutIn>(), 1) << id << " at 1.7 s";
    harness.step(0.11);
    EXPECT_EQ(live_of<efEffect::CCutIn>(), 0) << id << " at 1.81 s";
    // One sound over the whole life, with a layout or without.
    EXPECT_EQ(harness.probe().sound_names(), std::vector<std::string>{"ef720"});
  }
}

TEST(CutInTest, TheSweepSpawnerRaisesGroupTwoAndPutsTheFlagBack)
{
  effect_harness harness;
  // Run once with the flag already raised and once with it lowered. The first run catches a
  // spawner that clears the flag afterwards, the second one that leaves it raised.
  set_effect_group2_flag(true);
  efEffect::spawn_cut_in(10, -1, 1.0f, 1, true);
  EXPECT_TRUE(effect_group2_flag()) << "restored, not cleared";
  set_effect_group2_flag(false);
  efEffect::spawn_cut_in(10, -1, 1.0f, 1, true);
  EXPECT_FALSE(effect_group2_flag());
  // The flag is down again by now, so group 2 on these effects shows it was raised while they were
  // being constructed.
  for (CEffect* e : effect_table().entries)
    if (dynamic_cast<efEffect::CCutIn*>(e) != nullptr) EXPECT_EQ(e->group, 2);
  EXPECT_EQ(harness.probe().record().sounds[1], (effect_kit::sound_record{"ef906", 100, 0.9}));
}

class CutInDeviceTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    harness_ = std::make_unique<effect_harness>();
    // A white picture 16 wide and 32 high, stored under each name the tests below may ask for. The
    // width of 16 comes back in the source rectangles checked further down.
    const std::u16string png = write_png("figure.png", 16, 32, std::vector<std::uint32_t>(16 * 32, 0xFFFFFFFFu));
    const std::string bytes = temp_folder::read(std::string(png.begin(), png.end()));
    for (const char* name : {"cut910", "cut010", "cutin"})
      write_program_file(std::string("bmp/effect/") + name + ".png", bytes);
  }
  void TearDown() override
  {
    // The harness and its effects go before the device they draw with.
    harness_.reset();
    D3DFixture::TearDown();
  }
  // A member, so it is held from before SetUp until after TearDown, and the pictures written in
  // between stay under the lock for the whole test.
  program_files_lock pictures_lock_;
  std::unique_ptr<effect_harness> harness_;
};

TEST_F(CutInDeviceTest, AStandingPictureLaysItsTrailAndAMirrorNegatesOnlyTheSourceWidth)
{
  // The three cut-ins differ in one argument each: the second is mirrored, the third has opacity
  // 0. Their quads are read before any step, so the trail is already full when a cut-in is
  // constructed.
  auto* plain = new efEffect::CCutIn(910, -1, 0, 1.0f, {0, 0, 0}, {1.0f, 1.0f}, false, false);
  auto* mirrored = new efEffect::CCutIn(910, -1, 0, 1.0f, {0, 0, 0}, {1.0f, 1.0f}, true, false);
  auto* hidden = new efEffect::CCutIn(910, -1, 0, 0.0f, {0, 0, 0}, {1.0f, 1.0f}, false, false);
  const auto quads = plain->PictureQuads();
  const auto flipped = mirrored->PictureQuads();
  ASSERT_EQ(quads.size(), std::size_t(efEffect::CCutIn::kTrail));
  ASSERT_EQ(flipped.size(), quads.size());
  const float g = plain->draw_scale;
  // The half sizes are truncated before they are taken from the centre, and the order matters.
  // With a centre of 100 and a half width of 25.6 this gives 100 - 25 = 75, while truncating the
  // difference would give 74.
  const long half_h = long(512.0f * g), half_w = long(256.0f * g);
  const long cx = long(g_d3d_app->viewport.Width / 2), cy = long(g_d3d_app->viewport.Height / 2);
  EXPECT_EQ(quads.back().dest.left, cx - half_w);
  EXPECT_EQ(quads.back().dest.bottom, cy + half_h);
  EXPECT_EQ(quads.back().colour, 0xFFFFFFFFu) << "the newest entry at full alpha";
  // The trail runs from oldest to newest, so the front quad is the faintest: 0.1 * 0.4 * 255 =
  // 10.2, truncated to 10.
  EXPECT_EQ(quads.front().colour >> 24, uint32_t(0.1f * 0.4f * 255.0f)) << "the oldest faintest";
  for (std::size_t i = 0; i < quads.size(); ++i) {
    EXPECT_EQ(flipped[i].dest.left, quads[i].dest.left);
    EXPECT_EQ(flipped[i].dest.right, quads[i].dest.right);
    EXPECT_EQ(quads[i].src.right, 16);
    // The mirror lives in the source rectangle alone. Swapping the destination edges as well would
    // turn the picture back.
    EXPECT_EQ(flipped[i].src.right, -16);
  }
  EXPECT_TRUE(hidden->PictureQuads().empty()) << "opacity 0 draws nothing";
  harness_->run_until_idle(0.1);
  EXPECT_EQ(live_of<efEffect::CCutIn>(), 0) << "and still ends on time";
}

TEST_F(CutInDeviceTest, ALayoutCutInShowsAtHalfASecondAndLeavesNothingBehind)
{
  const std::vector<std::uint32_t> empty = harness_->frame();
  harness_->spawn(557, {});
  harness_->step(0.0);
  for (int i = 0; i < 5; ++i) harness_->step(0.1);
  const std::vector<std::uint32_t> shown = harness_->frame();
  // Asserted because the loop below indexes both frames with the same offsets.
  ASSERT_EQ(shown.size(), empty.size());
  std::size_t changed_rows = 0;
  // Counts the rows of the 320 by 180 frame that differ from the empty one in at least one pixel;
  // the inner loop stops at the first difference. More than 120 of the 180 rows must have changed.
  for (std::size_t row = 0; row < 180; ++row) {
    bool changed = false;
    for (std::size_t x = 0; x < 320 && !changed; ++x) changed = shown[row * 320 + x] != empty[row * 320 + x];
    changed_rows += changed ? 1 : 0;
  }
  EXPECT_GT(changed_rows, 120u) << "the bands and the pictures lie across most rows";
  harness_->run_until_idle(0.1);
  EXPECT_TRUE(harness_->frame() == empty);
}

}  // namespace
