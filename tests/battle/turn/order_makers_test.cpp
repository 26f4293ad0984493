/*
 * Calls the order makers and checks the fields of the records they return, without playing the
 * orders. One table drives the group rule: a row pairs a maker call with the unit, the ids and the
 * wait it must give, and a single loop checks them through the common base type. The other tests
 * pin down delays, scope switching, log serials and a few computed values. Log makers read the
 * global action_serial when they are called, so the serial has to be set before the line is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/action.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/discard_orders.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/staging_orders.h"

namespace {

namespace act = tobiro::battle::act;
using ids_t = std::vector<std::int32_t>;

// Gives the makers a non-null group with fixed ids, so a grouped row can expect exactly {7, 8} and
// never the 5 or 6 passed as a unit.
struct group_t : act::unit_group_t {
  ids_t unit_ids() const override { return {7, 8}; }
};

const tobiro::h_rect_t<int> kArea{1, 2, 3, 4};

// Every maker by the group rule: with a group unit 0, the group's ids and
// no wait for all; without one the unit and the class's own wait. No
// maker chains.
TEST(OrderMakers, FollowTheGroupRule)
{
  const group_t group;
  struct row_t {
    std::string name;
    // The makers return pointers to different order classes; the function type converts them to
    // the shared base, which lets one loop check them all.
    std::function<std::shared_ptr<act::toppable_t>()> make;
    std::int32_t unit;
    ids_t units;
    bool after_all;
  };
  const auto text = act::text_t(u"line");
  // The wait does not follow from the group alone: a lone one-shot effect and a scope switched on
  // have no group, yet do not wait for all, while the timed effect and the scope switched off do.
  const row_t rows[] = {
      {"log alone", [&] { return act::make_log(nullptr, 5, text); }, 5, {}, true},
      {"log grouped", [&] { return act::make_log(&group, 5, text); }, 0, {7, 8}, false},
      {"delayed log alone", [&] { return act::make_log_delayed(nullptr, 5, text, 0.5); }, 5, {}, true},
      {"delayed log grouped", [&] { return act::make_log_delayed(&group, 5, text, 0.5); }, 0, {7, 8}, false},
      {"actor removal", [] { return act::make_del_unit_actor(5, 6, 0.4); }, 5, {}, true},
      {"plain actor removal", [] { return act::make_del_unit_actor_plain(6); }, 0, {}, true},
      {"condition icons alone", [] { return act::make_actor_condition(nullptr, 5, 6, {}, {}); }, 5, {}, true},
      {"condition icons grouped", [&] { return act::make_actor_condition(&group, 5, 6, {}, {}); }, 0, {7, 8}, false},
      {"DP alone", [] { return std::make_shared<act::change_dp_t>(nullptr, 5, 3); }, 5, {}, true},
      {"DP grouped", [&] { return std::make_shared<act::change_dp_t>(&group, 5, 3); }, 0, {7, 8}, false},
      {"discard", [] { return act::make_discard(5, std::make_shared<int>(1)); }, 5, {}, true},
      {"one-shot effect alone", [] { return act::make_singly(nullptr, 5, 40, 6, kArea); }, 5, {}, false},
      {"one-shot effect grouped", [&] { return act::make_singly(&group, 5, 40, 6, kArea); }, 0, {7, 8}, false},
      {"timed one-shot effect", [] { return act::make_singly_timed(5, 41, 6, kArea, 0.2); }, 5, {}, true},
      {"scope on", [] { return act::make_scope(5, 2, {}, true); }, 5, {}, false},
      {"scope off", [] { return act::make_scope(5, 2, {}, false); }, 5, {}, true},
  };
  // The makers run here, not when the table is built, so the group and text captured by reference
  // must outlive this loop.
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    const std::shared_ptr<act::toppable_t> order = row.make();
    EXPECT_EQ(order->unit, row.unit);
    EXPECT_EQ(order->units, row.units);
    EXPECT_EQ(act::after_all(*order), row.after_all);
    EXPECT_FALSE(order->chained);
    EXPECT_TRUE(order->fresh);
  }
}

TEST(OrderMakers, OneShotEffectsWaitASecondOnlyForOneUnit)
{
  const group_t group;
  const auto alone = act::make_singly(nullptr, 5, 40, 6, kArea);
  EXPECT_EQ(alone->delay, 1.0);
  EXPECT_EQ(alone->from_unit, 6);
  EXPECT_EQ(alone->to_area, kArea);
  // The same arguments with a group give no delay instead of 1.0, while the timed maker below
  // keeps the 0.2 it is given.
  EXPECT_EQ(act::make_singly(&group, 5, 40, 6, kArea)->delay, 0.0);
  EXPECT_EQ(act::make_singly_timed(5, 41, 6, kArea, 0.2)->delay, 0.2);
}

TEST(OrderMakers, EmitScopeWaitsForAllOnlyWhenSwitchingOff)
{
  act::order_list_t orders;
  // Off is emitted before on, so index 0 is the one that waits.
  act::emit_scope(orders, 5, 2, {}, false);
  act::emit_scope(orders, 5, 2, {}, true);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_TRUE(act::after_all(static_cast<act::scope_t&>(*orders[0])));
  EXPECT_FALSE(static_cast<act::scope_t&>(*orders[0]).on);
  EXPECT_FALSE(act::after_all(static_cast<act::scope_t&>(*orders[1])));
}

TEST(OrderMakers, LogLinesCarryTheSerialOfTheirMomentAndShareTheText)
{
  const act::text_t text(u"shared");
  tobiro::battle::logic::action_serial = 11;
  const auto first = act::make_log(nullptr, 5, text);
  const auto second = act::make_log_delayed(nullptr, 5, text, 0.5);
  // Moving the counter on must leave the two earlier lines at 11; a line that looked the serial up
  // later would show 12.
  tobiro::battle::logic::action_serial = 12;
  const auto third = act::make_log(nullptr, 5, text);
  EXPECT_EQ(first->serial, 11u);
  EXPECT_EQ(second->serial, 11u);
  EXPECT_EQ(third->serial, 12u);
  EXPECT_EQ(second->delay, 0.5);
  // Four owners are the local text and the three orders; a maker that copied the characters would
  // leave the count lower.
  EXPECT_EQ(text.use_count(), 4);
  EXPECT_EQ(first->text.view(), u"shared");
}

TEST(OrderMakers, ValuesTheRecordsHold)
{
  // Negative DP is clamped when the record is built: -3 becomes 0, while 4 passes unchanged.
  EXPECT_EQ(act::change_dp_t(nullptr, 5, -3).dp, 0);
  EXPECT_EQ(act::change_dp_t(nullptr, 5, 4).dp, 4);
  EXPECT_EQ(act::make_shake_so(2.0, 2.0, false, 0.5)->lead_seconds(), 1.0);
  EXPECT_FALSE(act::discard_t().guard());
  // A made discard guards even with a null object, so the guard does not tell whether there is
  // something to release; a default-built one does not guard.
  EXPECT_TRUE(act::make_discard(5, nullptr)->guard());
}

}  // namespace
