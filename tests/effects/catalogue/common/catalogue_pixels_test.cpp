// What a player sees of the hit and explosion effects over the harness's
// ground grid: the effect lights pixels where it plays, and once it is over
// the scene is exactly as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/texture_ref.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/effect_model.h"
#include "effects/effect_table.h"
#include "effects/effect_textures.h"
#include "effects/kit/effect_harness.h"
#include "support/program_files.h"
#include "support/temp_folder.h"

using efEffect::spawn_fire_explosion;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::effect_table;
using tobiro::effects::load_effect_texture;

namespace {

using effect_kit::effect_harness;

// Runs effects through an effect_harness on a 320 by 180 picture and judges them by pixels, by the
// model effects they put in the effect table and by texture reference counts. A test spawns into a
// harness of its own, steps it with 0.0 first because the first update gets no time, then lets
// seconds pass and runs until idle. What was measured before the spawn, a frame or a reference
// count, is the baseline that must come back at the end.
class CataloguePixelsTest : public D3DFixture {};

// Compares the square from cx - r up to but not including cx + r, clipped to the picture, so r =
// 30 covers at most 60 * 60 = 3600 pixels. Both frames must hold 320 * 180 pixels in row order, as
// the indexing is unchecked.
int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int cx, int cy, int r)
{
  int n = 0;
  for (int y = std::max(0, cy - r); y < std::min(180, cy + r); ++y)
    for (int x = std::max(0, cx - r); x < std::min(320, cx + r); ++x)
      if (a[std::size_t(y) * 320 + std::size_t(x)] != b[std::size_t(y) * 320 + std::size_t(x)]) ++n;
  return n;
}

TEST_F(CataloguePixelsTest, AnEffectLightsItsPlaceAndLeavesTheSceneAsItWasWhenItEnds)
{
  for (const int id : {1, 12, 166, 173, 481}) {
    effect_harness harness;
    // The baseline has to be taken before the spawn. Its size is asserted because differing()
    // indexes by it.
    const std::vector<std::uint32_t> empty = harness.frame();
    ASSERT_EQ(empty.size(), 320u * 180u);
    tobiro::effects::EffectSpawnParam block;
    block.position = {0.0f, 1.0f, 0.0f};
    block.scale = 2.0f;
    harness.spawn(id, block);
    harness.step(0.0);
    // Four steps of 0.05 s look at the effect 0.2 s into its life.
    for (int i = 0; i < 4; ++i) harness.step(0.05);
    const effect_harness::pixel_at centre = harness.screen_of(0.0f, 1.0f, 0.0f);
    EXPECT_GT(differing(harness.frame(), empty, centre.x, centre.y, 30), 20) << id;
    harness.run_until_idle(1.0 / 30.0);
    EXPECT_EQ(harness.frame(), empty) << id;
  }
}

TEST_F(CataloguePixelsTest, TheFireExplosionsGroundRingsFollowEachOther)
{
  effect_harness harness;
  spawn_fire_explosion(D3DXVECTOR3(0, 0, 0), 0xC8C85032u, 4.0f);
  std::vector<CEffectModel*> rings;
  // The rings keep their table order, which the indices below rely on. An entry of another type,
  // or a null one, casts to null and is passed over.
  for (CEffect* e : effect_table().entries)
    if (auto* ring = dynamic_cast<CEffectModel*>(e)) rings.push_back(ring);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_DOUBLE_EQ(rings[0]->time, 0.0);
  // A negative time is a delay still to run: the second ring starts 0.07 s after the first. No
  // step has been made, so these are the starting values.
  EXPECT_DOUBLE_EQ(rings[1]->time, -0.07);
  EXPECT_FALSE(rings[0]->face_camera) << "tinted rings lie on the ground";
  EXPECT_EQ(rings[0]->depth_test, 1);
  EXPECT_EQ(rings[0]->model.segments, 32u);
}

TEST_F(CataloguePixelsTest, TextureReferencesReturnToTheirOldCountsWhenTheEffectsAreGone)
{
  const program_files_lock pictures_lock;
  effect_harness harness;
  const std::u16string png = write_png("explo.png", 8, 8, std::vector<std::uint32_t>(64, 0xFFFF8040u));
  write_program_file("bmp/effect/explo_00.png", temp_folder::read(std::string(png.begin(), png.end())));
  // This reference keeps the image loaded through the whole test, so its count can still be read
  // once the effects are gone.
  texture_ref held;
  ASSERT_TRUE(load_effect_texture(held, u"explo_00"));
  ASSERT_EQ(held.get()->refs, 1);

  new efEffect::CExplode(D3DXVECTOR3(0, 1, 0),
                         {.end_radius = 3.0f, .sphere = true, .argb = 0xFFFFFFFFu, .duration = 0.3});
  harness.step(0.0);
  harness.step(0.1);
  EXPECT_GT(held.get()->refs, 2) << "the explosion's list and its flames share the image";
  harness.run_until_idle(1.0 / 30.0);
  EXPECT_EQ(held.get()->refs, 1);
}

}  // namespace
