// The magic flash's five billboards and how they spring to their sizes,
// hold and fall back; the charge glow's waves of glows and its rays in the
// colour of its type.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/healing_nature/magic_flash.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/vertex_mgr.h"

using efEffect::kWorldLayer;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::effect_table;
using tobiro::effects::EffectSpawnParam;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::effect_harness;
using effect_kit::sound_record;

// The billboards of kind 5 alive, in the order they were made.
std::vector<const CBillboard*> glowing()
{
  std::vector<const CBillboard*> out;
  // A layer may have no manager yet; that counts as no billboards, and the callers' size checks
  // then report it.
  if (vertex_mgr_table[kWorldLayer] == nullptr) return out;
  for (const CBillboard* b : vertex_mgr_table[kWorldLayer]->entries)
    if (b != nullptr) out.push_back(b);
  return out;
}

EffectSpawnParam request(float scale, int kind)
{
  EffectSpawnParam block;
  block.scale = scale;
  block.variant = kind;
  return block;
}

TEST(MagicFlashTest, TheSizeRisesQuicklyHoldsAndFallsBack)
{
  // 0.0375 is a quarter of the 0.15 rise yet already gives half the size, so the growth is fastest
  // at the start. The fall from 0.6 to 1.0 is at one half at its midpoint, 0.8.
  const struct {
    double t;
    float eased;
  } cases[] = {{0.0, 0.0f}, {0.0375, 0.5f}, {0.15, 1.0f}, {0.6, 1.0f}, {0.8, 0.5f}, {1.0, 0.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(efEffect::ease_hold_fade(c.t), c.eased) << c.t;
}

TEST(MagicFlashTest, FiveBillboardsInTheIdsColourAndTheRingLate)
{
  effect_harness harness;
  harness.spawn(560, request(2.0f, 0));
  // The probe's record gives texture, timing and tracks, while the live billboards give sizes,
  // roll and colour; the test needs both views of the same five.
  const auto& elements = harness.probe().record().elements;
  const struct {
    const char* texture;
    double lifetime, start;
    float width, height, target_width, target_height, roll;
    std::uint32_t colour;
  } expected[] = {
      {"cross_01", 1.0, 0.0, 0.0f, 0.0f, 2.4f, 2.4f, 0.785398f, 0xC8FF4646u},
      {"shine_00", 1.0, 0.0, 0.0f, 0.0f, 0.6f, 2.0f, 0.785398f, 0xC8FF4646u},
      {"shine_00", 1.0, 0.0, 0.0f, 0.0f, 0.6f, 2.0f, -0.785398f, 0xC8FF4646u},
      {"circle_01", 1.0, 0.0, 0.4f, 0.4f, 0.6f, 0.6f, 0.0f, 0x42FF4646u},
      {"ring00", 0.9, -0.05, 1.6f, 1.6f, 1.8f, 1.8f, 0.0f, 0x64FFFFFFu},
  };
  const std::vector<const CBillboard*> made = glowing();
  // Both lists must have the expected length before the loop, which uses one index for the table,
  // the record and the live billboards. The pairing holds because creation order is kept in each.
  ASSERT_EQ(elements.size(), std::size(expected));
  ASSERT_EQ(made.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = expected[i];
    EXPECT_EQ(elements[i].texture, e.texture) << i;
    EXPECT_EQ(elements[i].lifetime, e.lifetime) << i;
    // A negative start time is a delay: the ring begins 0.05 s after the other four and lives 0.9
    // s, so it is gone at 0.95 s, before they end.
    EXPECT_NEAR(elements[i].start_time, e.start, 1e-9) << i;
    EXPECT_EQ(elements[i].tracks, "size opacity") << i;
    EXPECT_EQ(elements[i].depth_test, 0) << i;
    EXPECT_FLOAT_EQ(made[i]->initial.width, e.width) << i;
    EXPECT_FLOAT_EQ(made[i]->initial.height, e.height) << i;
    EXPECT_FLOAT_EQ(made[i]->size.p1[0], e.target_width) << i;
    EXPECT_FLOAT_EQ(made[i]->size.p1[1], e.target_height) << i;
    // This compares function pointers, so a different curve with the same end values would still
    // fail.
    EXPECT_EQ(made[i]->size.ease, efEffect::ease_hold_fade) << i;
    EXPECT_NEAR(made[i]->initial.roll, e.roll, 1e-5f) << i;
    EXPECT_EQ(made[i]->initial.colour, e.colour) << i;
  }
  EXPECT_EQ(harness.probe().record().sounds, (std::vector<sound_record>{{"ef906", 100, 0.0}}));
}

TEST(ChargeGlowTest, ThreeWavesOfGlowsAndThreeRayBundlesInTheTypesColour)
{
  const struct {
    int id, kind;
    std::uint32_t colour;
  } cases[] = {{407, 1, 0x64C85050u}, {408, 3, 0x5064FA14u}, {407, 6, 0x64C86432u}, {408, 7, 0xC8FFFFFFu}};
  // Each case gets its own harness, because the counts of six below hold only if nothing from the
  // previous case is left in the shared tables.
  for (const auto& c : cases) {
    effect_harness harness;
    harness.spawn(c.id, request(1.0f, c.kind));
    const auto& elements = harness.probe().record().elements;
    const std::vector<const CBillboard*> glows = glowing();
    ASSERT_EQ(elements.size(), 6u) << c.kind;
    ASSERT_EQ(glows.size(), 6u) << c.kind;
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(elements[i].texture, "circle_04") << c.kind;
      EXPECT_EQ(elements[i].lifetime, 0.4) << c.kind;
      // The integer division groups the glows in pairs: indices 0 and 1 start at 0, 2 and 3 at
      // -0.06, 4 and 5 at -0.12.
      EXPECT_NEAR(elements[i].start_time, -0.06 * double(i / 2), 1e-9) << c.kind << " glow " << i;
      EXPECT_EQ(glows[i]->initial.colour, c.colour) << c.kind;
      // Within a wave the first glow grows to 26.6 and the second to half of that.
      EXPECT_FLOAT_EQ(glows[i]->size.p1[0], i % 2 == 0 ? 26.6f : 13.3f) << c.kind << " glow " << i;
    }
    // The ray bundles are effects of their own and not billboards, so they are collected from the
    // effect table, in table order.
    std::vector<std::uint32_t> rays;
    for (const CEffect* e : effect_table().entries)
      if (const auto* r = dynamic_cast<const efEffect::CConcentrate*>(e)) {
        rays.push_back(r->colour);
        EXPECT_EQ(r->kind, kWorldLayer);
        EXPECT_EQ(r->duration, 0.15);
        EXPECT_EQ(r->period, 0.005);
        EXPECT_EQ(r->length, 63.0f);
        EXPECT_EQ(r->width, 0.2f);
      }
    // Comparing whole vectors fixes the number and the order together: two white bundles first,
    // then the one in the type's colour.
    EXPECT_EQ(rays, (std::vector<std::uint32_t>{0x78FFFFFFu, 0x78FFFFFFu, c.colour})) << c.kind;
    EXPECT_EQ(harness.probe().record().sounds, (std::vector<sound_record>{{"ef906", 88, 0.0}, {"ef802", 100, 0.0}}))
        << c.kind;
  }
}

}  // namespace
