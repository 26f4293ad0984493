#include <gtest/gtest.h>

#include "act_kit.h"
#include "battle/act/run_orders.h"
#include "dungeon/grid.h"

namespace {

namespace act = tobiro::battle::act;

class Context : public act_kit::ActFixture {};

TEST_F(Context, SetPhaseGivesTheUnitToWaitForAndWhetherItWasSeen)
{
  act::context_t ctx(&stage);
  struct step_t {
    std::int32_t kind;
    std::int32_t unit;
    std::int32_t previous;
    bool seen;
  };
  const step_t steps[] = {
      {1, 5, 0, false},  // nothing came before
      {1, 6, 0, false},  // unit orders do not wait for each other's units
      {1, 5, 0, true},   // the same unit again
      {2, 7, 5, false},  // an action waits for whatever came before
      {2, 8, 7, false},  // and so does the next action
      {1, 5, 8, false},  // the first unit order after an action waits for it; seen was emptied
      {1, 9, 0, false},
  };
  for (const step_t& step : steps) {
    SCOPED_TRACE(testing::Message() << "kind " << step.kind << " unit " << step.unit);
    const auto [previous, seen] = ctx.set_phase(step.kind, step.unit, 0);
    EXPECT_EQ(previous, step.previous);
    EXPECT_EQ(seen, step.seen);
  }
}

TEST_F(Context, ActionAfterUnitOrderStartsAQuarterSecondLater)
{
  const auto start_of = [&](bool after_unit_order) {
    act::context_t ctx(&stage);
    if (after_unit_order) ctx.begin_unit(3);
    ctx.begin_action(5, {6}, 0, false)->push(note("action"));
    const int from = frame_index;
    frames(20);
    return started["action"] - from;
  };
  const int plain = start_of(false);
  const int later = start_of(true);
  EXPECT_GE(later - plain, 7) << "0.25 s at 30 frames a second";
  EXPECT_LE(later - plain, 9);
}

TEST_F(Context, GroupContinuesOnlyForTheSameNonZeroGroup)
{
  act::context_t ctx(&stage);
  const act::tail_t first = ctx.begin_action(5, {}, 4, false);
  EXPECT_EQ(ctx.begin_action(6, {}, 4, false), first) << "the same group joins the first one's node";
  EXPECT_NE(ctx.begin_action(7, {}, 9, false), first);
  const act::tail_t zero = ctx.begin_action(5, {}, 0, false);
  EXPECT_NE(ctx.begin_action(6, {}, 0, false), zero) << "group 0 never continues";
}

TEST_F(Context, PendingNodeHoldsTheUnitsNextCommands)
{
  act::context_t ctx(&stage);
  auto gate = std::make_shared<int>(0);
  ctx.pending = stage.wait_watch(std::weak_ptr<const void>(gate));
  ctx.begin_action(5, {}, 0, false)->push(note("after"));
  frames(5);
  EXPECT_FALSE(started.contains("after"));
  gate.reset();
  frames(5);
  EXPECT_TRUE(started.contains("after"));
}

TEST_F(Context, UntouchedContextPushesNothing)
{
  {
    act::context_t ctx(&stage);
  }
  act::run_orders(&stage, {});
  EXPECT_TRUE(impl.first_driver->idle());
  EXPECT_TRUE(impl.second_driver->idle());
}

// The end looks at the pending area only after every chain pending in the
// first driver, and the token goes only after that.
TEST_F(Context, EndAppliesTheRegardBeforeReleasingTheToken)
{
  auto busy_token = busy(5);
  std::weak_ptr<int> token;
  {
    act::context_t ctx(&stage);
    ctx.token = std::make_shared<int>(0);
    token = ctx.token;
    ctx.regard_unit = 5;
    ctx.regard_position = {4, 4, 6, 6};
    ctx.regarding = true;
  }
  const float before = view.camera_target->target_x;
  frames(3);
  EXPECT_FALSE(token.expired()) << "held while a chain is pending";
  EXPECT_EQ(view.camera_target->target_x, before);
  busy_token.reset();
  for (int i = 0; i < 10 && !token.expired(); ++i) frames(1);
  EXPECT_TRUE(token.expired());
  EXPECT_EQ(view.camera_target->target_x, tobiro::rect_to_world({4, 4, 6, 6}).x)
      << "the regard was applied by the time the token went";
}

// An attached object stays with the actor until the batch has played, and
// goes with the context's token.
TEST_F(Context, AttachedObjectsLiveWithTheBatchToken)
{
  auto busy_token = busy(5);
  auto object = std::make_shared<int>(0);
  std::weak_ptr<int> held = object;
  {
    act::context_t ctx(&stage);
    const act::tail_t start = ctx.begin_action(5, {}, 0, false);
    ctx.queue(start, 6, nullptr);
    EXPECT_FALSE(ctx.token) << "nothing to attach makes no token";
    ctx.queue(start, 6, std::move(object));
    EXPECT_TRUE(ctx.queued);
  }
  frames(3);
  EXPECT_FALSE(held.expired()) << "the actor keeps it";
  EXPECT_EQ(impl.find_actor(6)->keep.size(), 1u);
  busy_token.reset();
  for (int i = 0; i < 10 && !held.expired(); ++i) frames(1);
  EXPECT_TRUE(held.expired()) << "given back once the token went";
  EXPECT_TRUE(impl.find_actor(6)->keep.empty());
}

}  // namespace
