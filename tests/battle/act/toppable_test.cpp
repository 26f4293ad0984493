/*
 * Checks where an order's chain is attached when the order runs, and what it leaves for the orders
 * after it. A probe order notes the frame on which it starts and the node it was given to follow.
 * An unchained order looks for pending commands in a driver, while a chained one follows the tail
 * that the context stores for its unit. Running a shown order also folds its single unit into its
 * list and stores the new tail for each listed unit.
 */
#include <gtest/gtest.h>

#include "act_kit.h"
#include "battle/act/run_orders.h"

namespace {

using act_kit::probe_t;
namespace act = tobiro::battle::act;

class Toppable : public act_kit::ActFixture {};

// Where an order's chain begins, by its units, its driver flag and its
// mode, against a command kept pending in one driver until frame 3.
TEST_F(Toppable, ChainStartsWhereItsUnitsAndFlagsSay)
{
  struct row_t {
    const char* name;
    std::int32_t unit;
    bool on_driver;
    std::int32_t mode;
    std::int32_t busy_unit;
    bool busy_in_first;
    bool held;
  };
  // on_driver gives the order a chain of its own. With a unit, that chain waits for the unit's
  // commands in the second driver, or in the first when mode is 2; without a unit it waits for
  // nothing. Orders placed in the first driver wait there for their unit, or for everything if
  // they have none.
  const row_t rows[] = {
      {"unit, own chain, looks in the second driver", 5, true, 0, 5, false, true},
      {"unit, own chain, ignores the first driver", 5, true, 0, 5, true, false},
      {"unit, own chain, mode 2 looks in the first driver", 5, true, 2, 5, true, true},
      {"unit, in the first driver", 5, false, 0, 5, true, true},
      {"unit, in the first driver, other unit busy", 5, false, 0, 6, true, false},
      {"no unit, own chain starts at once", 0, true, 0, 6, true, false},
      {"no unit, after everything in the first driver", 0, false, 0, 6, true, true},
      {"no unit, not after the second driver", 0, false, 0, 6, false, false},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    // The start frames are kept by name and every row uses the same name, so the last row's entry
    // has to go.
    started.clear();
    auto token = busy(row.busy_unit, row.busy_in_first);
    auto order = std::make_shared<probe_t>(started, frame_index, "order", row.unit);
    order->on_driver = row.on_driver;
    order->mode = row.mode;
    act::run_orders(&stage, {order});
    // Taken before stepping: the pending command is let go after three more frames, and a held
    // order has to start later than that.
    const int released_at = frame_index + 3;
    frames(3);
    token.reset();
    frames(6);
    ASSERT_TRUE(started.contains("order"));
    if (row.held)
      EXPECT_GT(started["order"], released_at);
    else
      EXPECT_LE(started["order"], released_at);
  }
}

TEST_F(Toppable, ChainedOrdersFollowTheStoredTail)
{
  act::context_t ctx(&stage);
  probe_t first(started, frame_index, "first", 5), keeps(started, frame_index, "keeps", 5),
      third(started, frame_index, "third", 5);
  for (probe_t* order : {&first, &keeps, &third}) order->chained = true;
  // Holding makes the body return a node later than its start, which becomes the unit's tail. The
  // next order has no hold and returns its start, so the tail stays as it was.
  first.hold = 0.5;
  first.run(ctx);
  const act::tail_t tail = ctx.tails[5];
  ASSERT_TRUE(tail);
  keeps.run(ctx);
  EXPECT_EQ(keeps.prev, tail) << "the second starts after the first's tail";
  EXPECT_EQ(ctx.tails[5], tail) << "a body returning its start keeps the old tail";
  third.run(ctx);
  EXPECT_EQ(third.prev, tail);
  frames(30);
  // Half a second is 15 frames.
  EXPECT_GE(started["third"] - started["first"], 15) << "held up for half a second";
}

TEST_F(Toppable, FalseGuardChangesNothing)
{
  act::context_t ctx(&stage);
  probe_t order(started, frame_index, "order", 5);
  order.chained = true;
  // The guard is tested before anything else: unit 5 is not merged into the list, no tail is
  // stored and neither driver gets a command.
  order.shown = false;
  order.units = {6};
  order.run(ctx);
  EXPECT_TRUE(order.fresh);
  EXPECT_EQ(order.unit, 5);
  EXPECT_TRUE(ctx.tails.empty());
  EXPECT_FALSE(order.prev);
  EXPECT_TRUE(impl.first_driver->idle());
  EXPECT_TRUE(impl.second_driver->idle());
}

TEST_F(Toppable, UnitMergesIntoListAndEveryListedUnitGetsTheTail)
{
  act::context_t ctx(&stage);
  probe_t order(started, frame_index, "order", 5);
  order.units = {6, 7};
  order.chained = true;
  order.hold = 0.1;
  order.run(ctx);
  EXPECT_FALSE(order.fresh);
  // Unit 5 is appended after 6 and 7, and the single field is set to 0, which stands for no unit.
  // All three then share one tail, so a later chained order for any of them waits for this one.
  EXPECT_EQ(order.unit, 0);
  EXPECT_EQ(order.units, (std::vector<std::int32_t>{6, 7, 5}));
  ASSERT_TRUE(ctx.tails[5]);
  EXPECT_EQ(ctx.tails[6], ctx.tails[5]);
  EXPECT_EQ(ctx.tails[7], ctx.tails[5]);
}

TEST_F(Toppable, TurnEndForgetsTheMoveDirectionOnlyWhenAsked)
{
  // The memory is shared beyond this test, so it is first set to a value that differs from the
  // reset value 0.
  act::move_direction_memory() = -1;
  act::turnend_t keep;
  act::turnend_t reset;
  reset.reset_move = true;
  act::context_t ctx(&stage);
  keep.run(ctx);
  EXPECT_EQ(act::move_direction_memory(), -1);
  reset.run(ctx);
  EXPECT_EQ(act::move_direction_memory(), 0);
}

}  // namespace
