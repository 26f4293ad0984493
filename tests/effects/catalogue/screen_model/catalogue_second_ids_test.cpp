// The rising hits, explosions and battle numbers through the effect harness:
// at everyday frame rates they make the same elements and sounds, the same
// seed and steps replay them exactly, and once they have ended the picture
// is the empty scene's again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/effect.h"
#include "effects/kit/effect_harness.h"

using tobiro::effects::CEffect;

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

// One id of each entry: rising hits and their triples, blasts and impact
// blasts, a number, a miss and a level-up caption.
constexpr int kIds[] = {41, 43, 350, 372, 404, 458, 460, 603, 658, 673, 727, 264, 285, 286, 288, 289, 702, 703, 706};

EffectSpawnParam request()
{
  EffectSpawnParam block;
  block.position = {0.5f, 0.0f, -0.5f};
  block.scale = 1.5f;
  block.extra1 = 42;
  return block;
}

// Spawns the id; an aura handed back outside the table is its receiver's
// to keep, and these tests do not keep it.
void spawn_dropping_held(effect_harness& harness, int id, const EffectSpawnParam& block)
{
  CEffect* made = harness.spawn(id, block);
  if (made != nullptr && !made->registered()) delete made;
}

struct run_result {
  std::size_t elements = 0;
  std::vector<std::string> sounds;
  std::map<std::string, int> entries;  // how many of each class entered the table
};

run_result run_at(double dt)
{
  effect_harness harness;
  for (const int id : kIds) {
    EffectSpawnParam block = request();
    block.extra1 = id == 350 ? 0u : block.extra1;
    spawn_dropping_held(harness, id, block);
  }
  harness.run_until_idle(dt);
  run_result result;
  // Effects that run side by side enter the table in an order that follows
  // the frames; what enters does not.
  for (const auto& e : harness.probe().record().entries) ++result.entries[e.class_name];
  result.elements = harness.probe().record().elements.size();
  result.sounds = harness.probe().sound_names();
  EXPECT_EQ(harness.live_effects(), 0);
  EXPECT_EQ(harness.live_billboards(), 0);
  return result;
}

TEST(CatalogueSecondIdsTest, EverydayFrameRatesMakeTheSameElementsAndSounds)
{
  const run_result fine = run_at(1.0 / 60.0);
  EXPECT_GT(fine.elements, 500u);
  for (const double dt : {1.0 / 30.0, 1.0 / 15.0}) {
    SCOPED_TRACE(dt);
    const run_result coarse = run_at(dt);
    EXPECT_EQ(coarse.elements, fine.elements);
    EXPECT_EQ(coarse.sounds, fine.sounds);
    EXPECT_EQ(coarse.entries, fine.entries);
  }
}

TEST(CatalogueSecondIdsTest, TheSameSeedAndStepsReplayTheSameRecord)
{
  auto record = [] {
    effect_harness harness(11u);
    for (const int id : kIds) spawn_dropping_held(harness, id, request());
    for (int i = 0; i < 30; ++i) harness.step(1.0 / 30.0);
    return harness.probe().record();
  };
  const effect_kit::probe_record first = record();
  EXPECT_FALSE(first.elements.empty());
  EXPECT_EQ(record(), first);
}

// The pictures are drawn on the offscreen device.
using CatalogueSecondIdsPixels = D3DFixture;

TEST_F(CatalogueSecondIdsPixels, AfterEachEffectEndsThePictureIsTheEmptySceneAgain)
{
  for (const int id : kIds) {
    effect_harness harness;
    const std::vector<std::uint32_t> empty = harness.frame();
    ASSERT_FALSE(empty.empty());
    spawn_dropping_held(harness, id, request());
    harness.step(0.0);
    harness.step(0.1);
    harness.run_until_idle(1.0 / 30.0);
    EXPECT_TRUE(harness.frame() == empty) << id;
  }
}

TEST_F(CatalogueSecondIdsPixels, ANumberAtATenthOfASecondLightsPixelsAboveItsUnit)
{
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  EffectSpawnParam block;
  block.position = {0.0f, 0.0f, 0.0f};
  block.extra1 = 7;
  harness.spawn(706, block);
  harness.step(0.0);
  harness.step(0.1);
  const std::vector<std::uint32_t> shown = harness.frame();
  const auto unit = harness.screen_of(0.0f, 0.0f, 0.0f);
  const auto above = harness.screen_of(0.0f, 1.5f, 0.0f);
  int lit = 0;
  for (int y = std::max(0, above.y); y < unit.y; ++y)
    for (int x = std::max(0, unit.x - 6); x <= std::min(319, unit.x + 6); ++x)
      lit += shown[std::size_t(y) * 320 + std::size_t(x)] != empty[std::size_t(y) * 320 + std::size_t(x)];
  EXPECT_GT(lit, 0) << "the digit has risen over the unit";
}

}  // namespace
