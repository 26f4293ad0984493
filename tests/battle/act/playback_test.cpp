#include <gtest/gtest.h>

#include "act_kit.h"
#include "battle/act/order_playback.h"
#include "battle/act/run_orders.h"
#include "battle/logic/actions/use_order.h"

namespace {

using act_kit::probe_t;
namespace act = tobiro::battle::act;

class Playback : public act_kit::ActFixture {
 protected:
  std::shared_ptr<probe_t> probe(const std::string& name, std::int32_t unit, double hold = 0.0)
  {
    auto order = std::make_shared<probe_t>(started, frame_index, name, unit);
    order->chained = true;
    order->hold = hold;
    return order;
  }
};

// Orders of one unit run one after the other; another unit's order starts
// beside them.
TEST_F(Playback, OneUnitsOrdersRunInTurnWhileOtherUnitsOverlap)
{
  const std::vector<std::shared_ptr<act::order_t>> orders{probe("5 first", 5, 0.5), nullptr, probe("6 first", 6, 0.5),
                                                          probe("5 second", 5), probe("6 second", 6)};
  act::run_orders(&stage, orders);
  frames(40);
  ASSERT_EQ(started.size(), 4u);
  EXPECT_LE(std::abs(started["6 first"] - started["5 first"]), 1) << "different units overlap";
  EXPECT_GE(started["5 second"] - started["5 first"], 15) << "after the first one's half second";
  EXPECT_GE(started["6 second"] - started["6 first"], 15);
}

// An order for a list of units alone neither starts after a stored tail nor
// leaves one: the next list order does not wait for it, and the units'
// own tails stay where their orders left them.
TEST_F(Playback, ListOnlyOrdersLeaveTheTailsAlone)
{
  act::context_t ctx(&stage);
  auto first = probe("5 held", 5, 0.5);
  first->run(ctx);
  const act::tail_t tail = ctx.tails[5];
  auto listed = probe("list", 0, 0.5);
  listed->units = {5, 6};
  listed->run(ctx);
  auto again = probe("list again", 0);
  again->units = {7};
  again->run(ctx);
  EXPECT_NE(listed->prev, tail);
  EXPECT_FALSE(ctx.tails.contains(0));
  EXPECT_FALSE(ctx.tails.contains(6));
  EXPECT_FALSE(ctx.tails.contains(7));
  EXPECT_EQ(ctx.tails[5], tail);
  frames(10);
  EXPECT_LE(started["list again"], 2) << "did not wait for the other list's half second";
}

// Whatever a list played, once its commands have run neither driver holds
// a node and every token the playback made is gone.
TEST_F(Playback, NothingIsLeftOnceAPlayedListHasRun)
{
  auto object = std::make_shared<int>(0);
  std::weak_ptr<int> kept = object;
  std::weak_ptr<int> token;
  auto action = std::make_shared<act::action_t>();
  action->user_id = 3;
  auto subject = std::make_unique<act::subject_t>();
  subject->unit_id = 4;
  subject->add_hp_change(-20.0, 0, 50.0, 30.0, 50.0);
  subject->extra = 5.0;
  subject->reactions = {12, 33, 34};
  action->subjects.push_back(std::move(subject));
  action->presentation_flags = 0x23;
  auto listed = probe("list", 0, 0.2);
  listed->units = {5, 6};
  auto own_chain = std::make_shared<probe_t>(started, frame_index, "own", 7);
  own_chain->mode = 2;
  const std::vector<std::shared_ptr<act::order_t>> orders{probe("a", 5, 0.3), listed, own_chain, action,
                                                          probe("b", 5, 0.1)};
  {
    act::context_t ctx(&stage);
    for (const auto& order : orders) act::play_order(*order, ctx);
    ctx.queue(ctx.tails[5], 5, std::move(object));
    token = ctx.token;
  }
  frames(90);
  EXPECT_TRUE(impl.first_driver->idle());
  EXPECT_TRUE(impl.second_driver->idle());
  EXPECT_TRUE(token.expired());
  EXPECT_TRUE(kept.expired());
}

}  // namespace
