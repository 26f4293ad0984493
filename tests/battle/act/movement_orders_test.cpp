/*
 * Runs movement orders against a stage of test figures and checks both the arithmetic and what
 * reaches the drivers. The step-time test calls the calculation directly, while the others run an
 * order in a short-lived context, let that context go and then advance frames to see what the
 * queued commands did. Step parity is state shared by the whole process: a fixing step writes it
 * and later steps read it, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "act_kit.h"
#include "battle/act/context.h"
#include "battle/act/movement_orders.h"
#include "battle/act/order_playback.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace {

namespace act = tobiro::battle::act;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class MovementOrders : public act_kit::ActFixture {
 protected:
  MovementOrders() { act::step_parity() = 0; }
  ~MovementOrders() override { act::step_parity() = 0; }

  // Seconds of game time, in 5 ms frames, until the unit has no pending
  // command left; -1 after two seconds.
  double seconds_until_unit_free(std::int32_t unit)
  {
    bool free = false;
    // The callback queues behind whatever the unit still has pending, so the frame in which it
    // fires marks the end of that work.
    stage.after_unit(unit)->push(stage.callback_function([&free] { free = true; }));
    for (int i = 1; i <= 400; ++i) {
      frame(kFrame);
      if (free) return i * kFrame;
    }
    return -1.0;
  }

  bool drivers_idle() { return stage.driver()->idle() && stage.first_driver()->idle(); }

  static constexpr double kFrame = 0.005;
};

TEST_F(MovementOrders, StepTimeFollowsParityPaceAndExplicitTime)
{
  struct row_t {
    const char* name;
    std::int32_t parity_before;
    std::int32_t direction;
    double step_time;
    bool fixes_parity;
    std::int32_t pace;
    double expected;
    std::int32_t parity_after;
  };
  const double sqrt2 = std::sqrt(2.0);
  // Even directions are straight and odd ones diagonal. With a recorded parity of 1 a straight
  // step takes 0.25 s times the root of 2, about 0.354; with -1 a diagonal one takes 0.25 over the
  // root, about 0.177. Steps that fix nothing also carry the factor 0.9999.
  const row_t rows[] = {
      {"straight after a diagonal fix", 1, 0, kNaN, false, 0, 0.3535533905932738 * 0.9999, 1},
      {"straight after a straight fix", -1, 2, kNaN, false, 0, 0.25 * 0.9999, -1},
      {"diagonal after a straight fix", -1, 1, kNaN, false, 0, 0.17677669529663687 * 0.9999, -1},
      {"diagonal before any fix", 0, 3, kNaN, false, 0, 0.25 * 0.9999, 0},
      {"a fixing step has no factor and no mismatch", 1, 0, kNaN, true, 0, 0.25, -1},
      {"a diagonal fix records +1", -1, 5, kNaN, true, 0, 0.25, 1},
      {"pace 1 scales the standard time", 0, 0, kNaN, false, 1, 0.25 * 0.49 * 0.9999, 0},
      {"pace 2 scales the mismatched time", 1, 4, kNaN, false, 2, 0.3535533905932738 * 0.3233333333333333 * 0.9999, 1},
      {"an explicit time ignores pace", 0, 0, 0.4, false, 2, 0.4 * 0.9999, 0},
      {"an explicit diagonal time is divided by the root of 2", 1, 7, 0.4, true, 1, 0.4 / sqrt2, 1},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // Set anew for each row, because a fixing row leaves its own parity behind.
    act::step_parity() = row.parity_before;
    act::move_t move;
    move.direction = row.direction;
    move.step_time_seconds = row.step_time;
    move.fixes_parity = row.fixes_parity;
    move.pace = row.pace;
    EXPECT_EQ(act::step_time(move), row.expected);
    EXPECT_EQ(act::step_parity(), row.parity_after);
  }
}

// The kit's figures never step, so a walk is seen starting, not ending.
TEST_F(MovementOrders, AStepStartsItsWalkOntoTheCell)
{
  auto move = std::make_shared<act::move_t>();
  move->unit = 3;
  move->cell_x = 2;
  move->cell_y = 1;
  move->direction = 3;
  move->step_time_seconds = kNaN;
  move->with_counter = true;
  move->regard = 4;
  {
    act::context_t context(&stage);
    act::play_order(*move, context);
  }
  frames(3);
  EXPECT_EQ(impl.find_actor(3)->marker.cell.x, 2);
  EXPECT_EQ(impl.find_actor(3)->marker.cell.y, 1);
}

TEST_F(MovementOrders, StandingStillWaitsItsPauseWithoutARunMotion)
{
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "running on the spot" : "waiting");
    auto still = std::make_shared<act::still_t>();
    still->unit = 4;
    still->direction = 6;
    still->in_place = in_place;
    {
      act::context_t context(&stage);
      still->run(context);
    }
    const double took = seconds_until_unit_free(4);
    // 55 frames of 5 ms make 0.275 s; the lower bound sits a hair below to absorb rounding in the
    // product.
    EXPECT_GE(took, 0.27499999999999997);
    EXPECT_LT(took, 0.275 + 0.05);
    frames(3);
    EXPECT_TRUE(drivers_idle());
  }
}

TEST_F(MovementOrders, APlacingLeavesTheTailAndSettlesTheActorOnItsCell)
{
  const auto actor = impl.find_actor(5);
  // Lifted first, so the height of 0 checked at the end must come from the placing.
  actor->set_position(D3DXVECTOR3(0.0f, 40.0f, 0.0f));
  auto place = std::make_shared<act::imm_move_t>(5);
  place->chained = true;
  place->cell_x = 3;
  place->cell_y = 4;
  place->direction = 2;
  const auto tail = std::make_shared<tobiro::driver::dummy_t>();
  {
    act::context_t context(&stage);
    context.tails[5] = tail;
    place->run(context);
    EXPECT_EQ(context.tails[5], tail);
  }
  // The tail reaches the driver only now, after the order has run; without this push the work
  // chained to it would have nothing to start it.
  stage.driver()->push(std::shared_ptr<tobiro::driver::node_t>(tail));
  frames(4);
  EXPECT_EQ(actor->marker.cell.x, 3);
  EXPECT_EQ(actor->marker.cell.y, 4);
  EXPECT_EQ(actor->position.y, 0.0f);
  EXPECT_TRUE(drivers_idle());
}

}  // namespace
