// The fire whirl and the blue fire bottle by their ids: the smoke spirals
// placed on their circle from the first frame and winding up, the splash
// and storm 0.6 s late, the whirl at size 6 when the request gives none.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/billboard.h"
#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/common/fire_storm.h"
#include "effects/catalogue/fire/fire_whirl.h"
#include "effects/effect_table.h"
#include "effects/stand_in_effect.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::stand_in_effect_t;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::effect_harness;
using effect_kit::live_of;

// Finds the first effect of the given type in the table, or null when there is none, so callers
// must check the result before using it.
template <class T>
T* live_one()
{
  for (CEffect* e : effect_table().entries)
    if (auto* found = dynamic_cast<T*>(e)) return found;
  return nullptr;
}

// Collects the spiral puffs from every vertex manager. They are recognised by the function that
// moves them, as other sprites of the same effect may lie in the same managers. Both the manager
// table and a manager's entries can hold nulls.
std::vector<const CBillboard*> helix_puffs()
{
  std::vector<const CBillboard*> puffs;
  for (CVertexMgr* m : vertex_mgr_table)
    if (m != nullptr)
      for (const CBillboard* b : m->entries)
        if (b != nullptr && b->position.callback == efEffect::tween_helix) puffs.push_back(b);
  return puffs;
}

TEST(FireWhirlTest, ThreeSpiralsOfPuffsStartOnTheirCircleAndTheFireBreaksOutLate)
{
  const struct {
    int id;
    float scale;
    float size;  // what the whirl is built at
  } cases[] = {{729, 2.0f, 2.0f}, {601, 0.0f, 6.0f}, {601, 3.0f, 3.0f}};
  // Nothing is stepped in this loop, so positions and times are those set by the spawn. That is
  // what shows the puffs already on their circle while they wait, and not at the centre.
  for (const auto& c : cases) {
    effect_harness harness;
    tobiro::effects::EffectSpawnParam block;
    block.position = {10.0f, 0.0f, 0.0f};
    block.scale = c.scale;
    harness.spawn(c.id, block);
    EXPECT_EQ(live_of<stand_in_effect_t>(), 0) << c.id;
    const auto puffs = helix_puffs();
    ASSERT_EQ(puffs.size(), 60u) << c.id;
    for (const CBillboard* b : puffs) {
      // The distance is taken from the request's position at x = 10, which also proves that the
      // spirals are placed around it. At size 2 the radius is 1.8, at size 6 it is 5.4.
      const float dx = b->current.position.x - 10.0f, dz = b->current.position.z;
      EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 0.9f * c.size, 1e-4f) << c.id;
      // The puffs wait between 0.3 and 0.68 s, so the first ones appear well before the splash and
      // storm, which are held back for 0.6 s.
      EXPECT_LE(b->time, -0.3 + 1e-9);
      EXPECT_GE(b->time, -0.68 - 1e-9);
    }
    const auto* splash = live_one<efEffect::CMolotov>();
    const auto* storm = live_one<efEffect::CFireStorm>();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(storm, nullptr);
    EXPECT_DOUBLE_EQ(splash->time, -0.6);
    EXPECT_DOUBLE_EQ(storm->time, -0.6);
    EXPECT_FALSE(storm->blue);
    // Both parts are scaled from the size the whirl was built at, not from the request's scale.
    // For the request with scale 0 the storm must be 0.2 x 6 = 1.2 and the rings 0.4375 x 6 =
    // 2.625.
    EXPECT_FLOAT_EQ(storm->scale, 0.2f * c.size);
    EXPECT_FLOAT_EQ(splash->fire.ring_size, 0.4375f * c.size);
  }
}

TEST(FireWhirlTest, TheHelixTurnsOneAndAHalfTimesAndRisesOnTheSquareOfTheTime)
{
  const float start[3] = {1.0f, 2.0f, 3.0f};
  // In order: the starting angle in radians, the radius, and the height gained by the end.
  const float p1[3] = {0.5f, 4.0f, 10.0f};
  const float none[3] = {};
  const struct {
    double t;
    float q;
  } cases[] = {{0.0, 0.0f}, {0.5, 0.25f}, {1.0, 1.0f}};
  for (const auto& c : cases) {
    float out[3];
    // The easing passed in returns the time unchanged, so the squaring expected in q has to come
    // from the helix itself. At half time q is 0.25 and the height is 2 + 10 x 0.25 = 4.5.
    EXPECT_TRUE(efEffect::tween_helix(
        out, start, c.t, 1.0, [](double t) { return float(t); }, p1, none));
    const float phi = 0.5f + 3.0f * 3.14159265f * c.q;
    // The start value is the axis of the helix, not its first point: at time 0 the result is
    // already a full radius away from it, at the starting angle.
    EXPECT_NEAR(out[0], 1.0f + 4.0f * std::sin(phi), 1e-4f) << c.t;
    EXPECT_NEAR(out[1], 2.0f + 10.0f * c.q, 1e-4f) << c.t;
    EXPECT_NEAR(out[2], 3.0f + 4.0f * std::cos(phi), 1e-4f) << c.t;
  }
}

TEST(BlueMolotovTest, ABlueSplashAndABlueStormAtOnce)
{
  effect_harness harness;
  harness.spawn(730, {});
  EXPECT_EQ(live_of<stand_in_effect_t>(), 0);
  const auto* splash = live_one<efEffect::CMolotov>();
  const auto* storm = live_one<efEffect::CFireStorm>();
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(storm, nullptr);
  // The splash begins with the spawn, where the whirl's waits 0.6 s.
  EXPECT_EQ(splash->time, 0.0);
  EXPECT_TRUE(storm->blue);
  EXPECT_FLOAT_EQ(storm->scale, 1.6f);
  EXPECT_EQ(splash->fire.smoke_colour, 0x786464C8u);
  // The whole list is compared, so an extra sound or a different order fails as well as a missing
  // one.
  EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef063", "ef064", "ef704"}));
}

}  // namespace
