/*
 * Checks which way flee_from moves a unit on a floor five cells wide, first with the threat alone
 * and then with an installed side that adds a point of its own. Both runs start from cell 3,2, so
 * the position and the orders are reset between them.
 */
#include "battle/uncalled/flee_from.h"

#include <vector>

#include "battle/logic/step_board.h"

namespace {

using namespace tobiro::battle::logic;

constexpr std::uint32_t enemy = 0x100;
constexpr std::uint32_t player = 0x01;

struct far_west_t : flee_points_t {
  void add_side_points(const tobiro::battle::unit_t& threat, std::vector<tobiro::float_pair>& points) override
  {
    asked_for = &threat;
    // In the west wall column, level with the unit: a push from here points east, against the
    // threat's push west.
    points.push_back({0.5f, 2.5f});
  }
  const tobiro::battle::unit_t* asked_for = nullptr;
};

class FleeFrom : public range_kit::StepBoard {};

TEST_F(FleeFrom, TheUnitRunsFromTheThreatAndFromThePointsItsSideAdds)
{
  auto& system = board_with_doorways({"#######", "#00000#", "#00000#", "#00000#", "#######"});
  auto unit = put_npc(system, {3, 2}, enemy);
  auto threat = put(system, {5, 2}, player);
  step_orders_t orders;
  ASSERT_TRUE(flee_from(orders, *unit, 0, *threat));
  EXPECT_EQ(unit->cell.x, 2) << "away from the threat alone";

  far_west_t side;
  scoped_install<flee_points_t> installed(flee_points(), side);
  unit->set_position({3, 2});
  orders.clear();
  ASSERT_TRUE(flee_from(orders, *unit, 0, *threat));
  EXPECT_EQ(side.asked_for, threat.get());
  EXPECT_EQ(unit->cell.x, 4) << "the far point of the side outweighs the threat";
}

}  // namespace
