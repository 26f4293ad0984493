/*
 * Makes orders of many classes and checks the addressing, waiting and stored values they start
 * with. A table applies the group rule to plain, grouped and unit-based makers, and the loop after
 * it compares the results through the base type. Further tests cover delays, scopes, log serials,
 * values read from a unit and how long discards hold their objects. The orders are snapshots: the
 * serial and the unit's place are taken when the maker runs, so the tests set them first and
 * change them afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/kit/stand_in_unit.h"
#include "battle/logic/actions/action.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/discard_orders.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/staging_orders.h"
#include "battle/turn/orders/status_orders.h"

namespace {

namespace act = tobiro::battle::act;
using ids_t = std::vector<std::int32_t>;

// A fixed group whose ids differ from the 5, 6 and 9 used as single units, so a maker that mixed
// the two sources would fail its row.
struct group_t : act::unit_group_t {
  ids_t unit_ids() const override { return {7, 8}; }
};

// Four different numbers, so that swapped edges would not compare equal.
const tobiro::h_rect_t<int> kArea{1, 2, 3, 4};

// Every maker by the group rule: with a group unit 0, the group's ids and
// no wait for all; without one the unit and the class's own wait. No
// maker chains.
TEST(OrderMakers, FollowTheGroupRule)
{
  const group_t group;
  // Some makers take the unit itself instead of an id. Its 9 is used by no other row, so finding
  // it in an order shows that the id came from the unit.
  auto player = std::make_shared<battle_kit::stand_in_unit_t>();
  player->id = 9;
  player->type = tobiro::battle::unit_type_player;
  player->cell = {3, 4};
  struct row_t {
    std::string name;
    // Makers are stored as calls and not as finished orders, and their different return types all
    // convert to the base pointer.
    std::function<std::shared_ptr<act::toppable_t>()> make;
    std::int32_t unit;
    ids_t units;
    bool after_all;
  };
  const act::text_t text = std::make_shared<const std::u16string>(u"line");
  // Rows mostly come in pairs with the same arguments except for the group, so the pair shows what
  // the group changes: the unit becomes 0, the ids appear and the wait goes. Makers that take no
  // group have a single row, or two for a scope, where the flag decides the wait. A new maker
  // belongs here with the values its class is meant to have.
  const row_t rows[] = {
      {"log alone", [&] { return act::make_log(nullptr, 5, text); }, 5, {}, true},
      {"log grouped", [&] { return act::make_log(&group, 5, text); }, 0, {7, 8}, false},
      {"delayed log alone", [&] { return act::make_log_delayed(nullptr, 5, text, 0.5); }, 5, {}, true},
      {"delayed log grouped", [&] { return act::make_log_delayed(&group, 5, text, 0.5); }, 0, {7, 8}, false},
      {"actor removal", [] { return act::make_del_unit_actor(6, 0.4); }, 6, {}, true},
      {"condition icons alone", [] { return act::make_actor_condition(nullptr, 6, {}, {}); }, 6, {}, true},
      {"condition icons grouped", [&] { return act::make_actor_condition(&group, 6, {}, {}); }, 0, {7, 8}, false},
      {"DP alone", [] { return act::make_change_dp(nullptr, 5, 3); }, 5, {}, true},
      {"DP grouped", [&] { return act::make_change_dp(&group, 5, 3); }, 0, {7, 8}, false},
      {"discard", [] { return act::make_discard(5, std::make_shared<int>(1)); }, 5, {}, true},
      {"waited discard", [] { return act::make_waited_discard(0.5, 5, std::make_shared<int>(1)); }, 5, {}, true},
      {"HP alone", [&] { return act::make_change_hp(nullptr, *player, {}, true, 0.0); }, 9, {}, true},
      {"HP grouped", [&] { return act::make_change_hp(&group, *player, {}, true, 0.0); }, 0, {7, 8}, false},
      {"footer alone", [] { return act::make_footer(nullptr, 6, u"calm"); }, 6, {}, true},
      {"footer grouped", [&] { return act::make_footer(&group, 6, u"calm"); }, 0, {7, 8}, false},
      {"one-shot effect alone", [] { return act::make_singly(nullptr, 5, 40, kArea); }, 5, {}, false},
      {"one-shot effect grouped", [&] { return act::make_singly(&group, 5, 40, kArea); }, 0, {7, 8}, false},
      {"timed one-shot effect", [] { return act::make_singly_timed(5, 41, kArea, 0.2); }, 5, {}, true},
      {"scope on", [] { return act::make_scope(5, {}, true); }, 5, {}, false},
      {"scope off", [] { return act::make_scope(5, {}, false); }, 5, {}, true},
      {"HP pop alone", [&] { return act::make_pop_hp(nullptr, *player, {}, 1, 0.0); }, 9, {}, true},
      {"HP pop grouped", [&] { return act::make_pop_hp(&group, *player, {}, 1, 0.0); }, 0, {7, 8}, false},
      {"level alone", [&] { return act::make_change_lv(nullptr, *player, 3, 10.0, 12.0, 1, false, 2); }, 9, {}, true},
      {"level grouped",
       [&] { return act::make_change_lv(&group, *player, 3, 10.0, 12.0, 1, false, 2); },
       0,
       {7, 8},
       false},
      {"logged level",
       [&] { return act::make_change_lv_logged(*player, 3, 10.0, 12.0, 1, false, 0, text, {}, 2); },
       9,
       {},
       true},
      {"sound and speech alone", [] { return act::make_se_speak(nullptr, 6, {}, u"cry"); }, 6, {}, true},
      {"sound and speech grouped", [&] { return act::make_se_speak(&group, 6, {}, u"cry"); }, 0, {7, 8}, false},
      {"valet turn alone", [] { return act::make_change_valet_turn(nullptr, 5, 1, 2, 3); }, 5, {}, true},
      {"valet turn grouped", [&] { return act::make_change_valet_turn(&group, 5, 1, 2, 3); }, 0, {7, 8}, false},
      {"condition icons single", [] { return act::make_actor_condition_single(6, {}, {}); }, 6, {}, true},
  };
  for (const row_t& row : rows) {
    // Adds the row's name to a failure message, since the checks below are the same lines for all
    // rows.
    SCOPED_TRACE(row.name);
    const std::shared_ptr<act::toppable_t> order = row.make();
    EXPECT_EQ(order->unit, row.unit);
    EXPECT_EQ(order->units, row.units);
    // The wait is asked through the helper that takes the base type, so the answer must not depend
    // on the static type the maker returned.
    EXPECT_EQ(act::after_all(*order), row.after_all);
    EXPECT_FALSE(order->chained);
    EXPECT_TRUE(order->fresh);
  }
}

TEST(OrderMakers, OneShotEffectsWaitASecondOnlyForOneUnit)
{
  const group_t group;
  const auto alone = act::make_singly(nullptr, 5, 40, kArea);
  EXPECT_EQ(alone->delay, 1.0);
  EXPECT_EQ(alone->effect, 40);
  EXPECT_EQ(alone->place, kArea);
  // One rectangle is passed and fills both places, so the effect starts and ends on the same area.
  EXPECT_EQ(alone->place2, kArea);
  // For a group the delay falls from 1.0 to 0.0; the timed maker takes its delay from the caller,
  // here 0.2.
  EXPECT_EQ(act::make_singly(&group, 5, 40, kArea)->delay, 0.0);
  EXPECT_EQ(act::make_singly_timed(5, 41, kArea, 0.2)->delay, 0.2);
}

TEST(OrderMakers, EmitScopeWaitsForAllOnlyWhenSwitchingOff)
{
  act::order_list_t orders;
  // Switching off comes first on purpose: the list must keep the call order, so index 0 waits for
  // all and index 1 does not.
  act::emit_scope(orders, 5, {}, false);
  act::emit_scope(orders, 5, {}, true);
  ASSERT_EQ(orders.size(), 2u);
  // The list holds base pointers. The static cast is not checked at run time, so it relies on
  // emit_scope appending scope_t and nothing else.
  EXPECT_TRUE(act::after_all(static_cast<act::scope_t&>(*orders[0])));
  EXPECT_FALSE(static_cast<act::scope_t&>(*orders[0]).scope_flag);
  EXPECT_FALSE(act::after_all(static_cast<act::scope_t&>(*orders[1])));
}

TEST(OrderMakers, LogLinesCarryTheSerialOfTheirMomentAndShareTheText)
{
  const act::text_t text = std::make_shared<const std::u16string>(u"shared");
  tobiro::battle::logic::action_serial = 11;
  const auto first = act::make_log(nullptr, 5, text);
  const auto second = act::make_log_delayed(nullptr, 5, text, 0.5);
  // A later change of the counter must not reach lines already made: the first two stay at 11 and
  // the next one gets 12.
  tobiro::battle::logic::action_serial = 12;
  const auto third = act::make_log(nullptr, 5, text);
  EXPECT_EQ(first->serial, 11u);
  EXPECT_EQ(second->serial, 11u);
  EXPECT_EQ(third->serial, 12u);
  EXPECT_EQ(second->delay, 0.5);
  // The local pointer and three orders make four owners, which shows that the text is shared and
  // that no further reference is kept.
  EXPECT_EQ(text.use_count(), 4);
  // Compares pointers, not characters, so an equal copy of the text would fail.
  EXPECT_EQ(first->text, text);
}

// What the HP order shows is read from the unit when it is made.
TEST(OrderMakers, TheHpOrderKeepsTheUnitsPlaceAndSide)
{
  battle_kit::stand_in_unit_t valet;
  valet.id = 4;
  valet.type = tobiro::battle::unit_type_valet;
  valet.cell = {2, 2};
  const auto order = act::make_change_hp(nullptr, valet, {10.0, 4.0, 12.0, -6.0, false}, true, 0.25);
  // The unit moves after the order is made. An order that asked the unit for its cell later would
  // show 5, 5, 6, 6 instead of the 2, 2, 3, 3 expected below.
  valet.cell = {5, 5};
  EXPECT_EQ(order->place, (tobiro::h_rect_t<int>{2, 2, 3, 3}));
  EXPECT_FALSE(order->is_player);
  EXPECT_TRUE(order->is_valet);
  // The change is carried as given; the fourth value passed, -6, is the step from 10 to 4.
  EXPECT_EQ(order->change.delta, -6.0);
  EXPECT_TRUE(order->pop);
  EXPECT_EQ(order->delay, 0.25);
}

TEST(OrderMakers, NegativeDpIsHeldAsZeroAndDiscardsGuardOnTheirObjects)
{
  // Values below zero are clamped on making, so -3 is held as 0 and 4 stays 4.
  EXPECT_EQ(act::make_change_dp(nullptr, 5, -3)->dp, 0);
  EXPECT_EQ(act::make_change_dp(nullptr, 5, 4)->dp, 4);
  EXPECT_FALSE(act::discard_t().guard());
  // The guard holds for a discard made with a null object but not for a default-built one, so what
  // counts is that an object slot was filled, not what is in it.
  EXPECT_TRUE(act::make_discard(5, nullptr)->guard());
  EXPECT_EQ(act::make_waited_discard(0.5, 5, nullptr)->delay, 0.5);
}

// Held objects go when their action is released, played or not.
TEST(OrderMakers, DiscardSubOrdersHoldUntilTheirTimePointOrTheirActionGoes)
{
  auto object = std::make_shared<int>(5);
  // Watches the object without owning it, which makes its release visible from outside.
  const std::weak_ptr<int> watched = object;
  {
    act::action_t action;
    action.push_suborder(act::make_discard_object3(object));
    // Pushing to the front puts this one before the entry already there, so the calls 3, 2, 4 end
    // in the order 2, 3, 4.
    action.push_suborder_front(act::make_discard_object2(object));
    // The test gives up its own reference here. The variable stays in scope to the end, so without
    // the move the object would outlive the action and the last check would fail.
    const act::discard_object_so* pushed = act::push_discard_object4(action, std::move(object));
    ASSERT_EQ(action.suborders.size(), 3u);
    EXPECT_EQ(pushed, action.suborders[2].get());
    std::vector<std::int32_t> points;
    for (const auto& suborder : action.suborders)
      points.push_back(static_cast<act::discard_object_so&>(*suborder).variant);
    EXPECT_EQ(points, (std::vector<std::int32_t>{2, 3, 4}));
    // Three sub-orders now share the object, and none of them has been played.
    EXPECT_FALSE(watched.expired());
  }
  // Destroying the action destroys its sub-orders, and with them the last references, without any
  // time point being reached.
  EXPECT_TRUE(watched.expired());
}

}  // namespace
