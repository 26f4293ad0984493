// The stand-in catalogue: one stand-in billboard effect per catalogue call,
// in the effect table, for half a second.
#include <gtest/gtest.h>

#include "billboard_fixture.h"
#include "effects/effect_spawner.h"
#include "effects/stand_in_catalogue.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_group2_flag;
using tobiro::effects::kEffectRegistered;
using tobiro::effects::live_effect_count;
using tobiro::effects::update_all_effects;

namespace {

using namespace tobiro::effects;

class StandInCatalogueTest : public BillboardTest {
 protected:
  CEffect* spawn(int id, float3 at = {1, 2, 3})
  {
    EffectSpawnParam block;
    block.id = id;
    block.position = at;
    return effect_spawn(block, catalogue);
  }
  stand_in_catalogue catalogue;
};

TEST_F(StandInCatalogueTest, EachCallPutsUpOneEffectForHalfASecond)
{
  spawn(7);  // two classes and one routine
  EXPECT_EQ(live_effect_count(), 3);
  // Their first update puts their billboards up, which brings in the
  // billboards' manager.
  update_all_effects(0.0);
  update_all_effects(0.4);
  EXPECT_EQ(live_effect_count(), 4);
  update_all_effects(0.2);
  EXPECT_EQ(live_effect_count(), 1);
}

TEST_F(StandInCatalogueTest, ReturningIdsHandBackTheirEffectInTheTable)
{
  CEffect* made = spawn(110);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->flags & kEffectRegistered, 0u);
  EXPECT_EQ(spawn(1), nullptr);
}

TEST_F(StandInCatalogueTest, GroupTwoRowsBuildInGroupTwoAndLowerTheFlag)
{
  CEffect* made = spawn(673);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->group, 2);
  EXPECT_FALSE(effect_group2_flag());
  EXPECT_EQ(spawn(110)->group, 1);
}

}  // namespace
