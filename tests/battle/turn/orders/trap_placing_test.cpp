/*
 * Lays trap objects through place_objects_logged in an opened battle and checks the registry and
 * the action afterwards. A call adds one object per cell to the registry and puts a sub-order
 * holding their common token into the action, followed by a line if a text id is given. Three
 * calls share the same battle, so the object counts build on each other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/kit/battle_fixture.h"
#include "battle/kit/battle_world.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/orders/discard_orders.h"

namespace {

namespace act = tobiro::battle::act;
using battle_kit::BattleFixture;

class TrapPlacing : public BattleFixture {};

// Every placed object and the action share one token; the action lets go
// of it at t6, and the line naming the record follows only with a
// text id.
TEST_F(TrapPlacing, PlacedObjectsShareOneTokenHeldByTheAction)
{
  auto& system = open_battle();
  // Counts are taken relative to this, so objects the opened battle may already contain do not
  // matter.
  const std::size_t before = system.registry.lowers().size();
  act::action_t action;
  act::place_objects_logged({{{2, 2}, {3, 2}}, &system, battle_kit::trap_plain, &action, {2, 2, 3, 3}}, 149);
  ASSERT_EQ(system.registry.lowers().size(), before + 2);
  ASSERT_EQ(action.suborders.size(), 2u);
  const auto& held = dynamic_cast<act::discard_object_so&>(*action.suborders[0]);
  EXPECT_EQ(held.variant, 4);
  // The held pointers must be the very object in the sub-order, not an equal one, since the
  // objects are tied together by it.
  EXPECT_EQ(system.registry.lowers()[before].second->held, held.object);
  EXPECT_EQ(system.registry.lowers()[before + 1].second->held, held.object);
  const auto& line = dynamic_cast<act::show_log_t&>(*action.suborders[1]);
  EXPECT_EQ(line.variant, 5);
  EXPECT_FALSE(line.text.empty());

  act::action_t hiding;
  // The rectangle 2, 2, 3, 3 has exclusive far edges, so it covers cell 2, 2 but not 3, 2. The
  // first trap is therefore revealed and the second hidden.
  act::place_objects_logged({{{2, 2}, {3, 2}}, &system, 607, &hiding, {2, 2, 3, 3}}, 0);
  ASSERT_EQ(system.registry.lowers().size(), before + 4);
  const auto hidden = [&](std::size_t i) {
    return dynamic_cast<const tobiro::battle::ltrap_t&>(*system.registry.lowers()[i].second).ext;
  };
  EXPECT_FALSE(hidden(before + 2)) << "a trap that may hide is laid revealed inside the rectangle";
  EXPECT_TRUE(hidden(before + 3)) << "and hidden outside it";

  act::action_t quiet;
  // With no cells nothing is laid, yet the token sub-order is still pushed; text id 0 leaves out
  // the line.
  act::place_objects_logged({{}, &system, battle_kit::trap_plain, &quiet, {}}, 0);
  ASSERT_EQ(quiet.suborders.size(), 1u);
  EXPECT_NE(dynamic_cast<act::discard_object_so*>(quiet.suborders[0].get()), nullptr);
  EXPECT_EQ(system.registry.lowers().size(), before + 4);
}

}  // namespace
