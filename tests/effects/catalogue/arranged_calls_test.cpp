// The calls whose recipes leave their layout to the catalogue: id 463's
// ring of pillars around its centre pillar, and id 464's wind pair laid in
// two colours.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/catalogue/blade/sword_skills.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/vertex_mgr.h"
#include "effects/world_quad.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CPrimitive;
using tobiro::effects::effect_table;
using tobiro::effects::EffectSpawnParam;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::effect_harness;

// Spawns two catalogue ids through the harness and reads the resulting objects back from the
// shared tables to check how they are laid out. The request block carries only a ground position
// and a scale, so the expected distances and sizes all derive from those two. Pillars are found by
// type among the effects, while wind streaks are picked from one manager by their lifetime and
// kept in creation order, which lets the wide one be told from the narrow one.
EffectSpawnParam at(float x, float z, float scale)
{
  EffectSpawnParam block;
  block.position = {x, 0.0f, z};
  block.scale = scale;
  return block;
}

TEST(ArrangedCallsTest, SevenPillarsStandAroundTheCentreOnTwiceTheirWidthAndWaitASecond)
{
  effect_harness harness;
  harness.spawn(463, at(1.0f, 2.0f, 1.5f));
  int around = 0, centre = 0;
  for (const CEffect* e : effect_table().entries) {
    const auto* pillar = dynamic_cast<const efEffect::CYayoiSkill7*>(e);
    if (pillar == nullptr) continue;
    EXPECT_EQ(pillar->width, 1.5f);
    EXPECT_TRUE(pillar->blue);
    // A negative time is a delay: the pillar waits one second before it starts.
    EXPECT_EQ(pillar->time, -1.0);
    // Distance over the ground from the requested centre. The ring's radius is twice the width, 2
    // * 1.5 = 3.
    const float reach = std::hypot(pillar->position.x - 1.0f, pillar->position.z - 2.0f);
    if (reach < 1e-4f)
      ++centre;
    else
      around += std::fabs(reach - 3.0f) < 1e-4f;
  }
  EXPECT_EQ(around, 7);
  EXPECT_EQ(centre, 1);
}

// The streaks of a kind in the order they were made.
std::vector<const CPrimitive*> streaks_of(int kind)
{
  std::vector<const CPrimitive*> out;
  // The kind's manager is dereferenced unchecked, so something of that kind must have been spawned
  // before.
  for (const CBillboard* b : vertex_mgr_table[kind]->entries)
    if (const auto* p = dynamic_cast<const CPrimitive*>(b); p != nullptr && b->lifetime == 0.8) out.push_back(p);
  return out;
}

TEST(ArrangedCallsTest, TheWindPairOfId464IsWideThenNarrowInBothColoursWithOneSize)
{
  for (int request = 0; request < 3; ++request) {
    effect_harness harness;
    const float scale = 2.0f;
    harness.spawn(464, at(0.0f, 0.0f, scale));
    // The length varies between requests, here from 4.48 up to 6.72, so it is read from the first
    // streak and the others are measured against it. With no streak it becomes 0 and fails the
    // lower bound.
    const float z = streaks_of(5).empty() ? 0.0f : streaks_of(5)[0]->size.p1[0];
    EXPECT_GE(z, 2.8f * scale * 0.8f) << request;
    EXPECT_LT(z, 2.8f * scale * 1.2f) << request;
    for (const int kind : {5, 2}) {
      const std::vector<const CPrimitive*> made = streaks_of(kind);
      ASSERT_EQ(made.size(), 2u) << request << " kind " << kind;
      EXPECT_EQ(made[0]->initial.colour, kind == 5 ? 0x50643296u : 0x50000000u);
      // With a length of 5 the first streak is 2 wide and 5 long, the second 1 wide and 3.5 long.
      EXPECT_FLOAT_EQ(made[0]->initial.width, 0.4f * z) << request << " kind " << kind;
      EXPECT_FLOAT_EQ(made[0]->size.p1[0], z) << request << " kind " << kind;
      EXPECT_FLOAT_EQ(made[1]->initial.width, 0.2f * z) << request << " kind " << kind;
      EXPECT_FLOAT_EQ(made[1]->size.p1[0], 0.7f * z) << request << " kind " << kind;
    }
  }
}

}  // namespace
