/*
 * Checks how changes collected during an action become orders when they are flushed, either for
 * one unit or for a group. Changes go into a scoped_t that is linked to the state already shown; a
 * flush compares the two, appends what is needed, updates the shown state and empties the
 * collection. The tests look at which orders come out, in what sequence, and whether they chain or
 * wait for all. One fixture object holds the state, so consecutive flushes in a test build on each
 * other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "battle/act/screen_orders.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/discard_orders.h"

namespace {

namespace act = tobiro::battle::act;
using tobiro::battle::logic::scoped_t;
using tobiro::battle::logic::shown_state_t;

struct flags_t {
  bool chained;
  bool after_all;
};

// Casting to a reference throws when the order is not toppable, so a wrong kind of order fails the
// test instead of giving meaningless flags.
flags_t flags_of(const act::order_t& order)
{
  const auto& top = dynamic_cast<const act::toppable_t&>(order);
  return {top.chained, act::after_all(top)};
}

class StageFlush : public ::testing::Test {
 protected:
  // The link must be set before a flush, which compares against the shown state. That state is
  // declared ahead of the changes, so it exists first and is destroyed last.
  StageFlush() { changes.shown_state = &shown; }
  // One change of each of three kinds, which a single-unit flush turns into three orders: hides,
  // discard, markers. The hide carries an empty token.
  void collect_all()
  {
    changes.hides.emplace_back(4, 0.0, std::weak_ptr<void>());
    changes.discards.push_back(std::make_shared<int>(1));
    changes.marked = {4, 5};
  }
  shown_state_t shown;
  scoped_t changes;
  act::order_list_t orders;
};

TEST_F(StageFlush, NothingCollectedOrUnchangedMarkersAppendNothing)
{
  act::push_player_scope_orders(orders, changes, 3, false);
  act::flush_stage_changes_group(orders, changes, {3, 4}, false, 0, false);
  EXPECT_TRUE(orders.empty());

  // The collected markers equal those already shown, so no order is due, but the collection must
  // still be emptied or it would leak into the next flush.
  shown.marked = {4, 5};
  changes.marked = {4, 5};
  act::push_player_scope_orders(orders, changes, 3, true);
  EXPECT_TRUE(orders.empty());
  EXPECT_TRUE(changes.marked.empty());
}

TEST_F(StageFlush, OneUnitWithChainChainsItsDiscardAndMarkersButNotItsHides)
{
  // A leftover blind value is reset to 0 by the flush without an order of its own, which is why
  // three orders are expected and not four.
  shown.blind = 2;
  collect_all();
  act::push_player_scope_orders(orders, changes, 3, true);
  ASSERT_EQ(orders.size(), 3u);
  const auto& hides = dynamic_cast<act::hides_t&>(*orders[0]);
  EXPECT_EQ(hides.unit, 3);
  EXPECT_TRUE(hides.instant_in);
  EXPECT_FALSE(flags_of(hides).chained);
  // The hides neither chain nor wait for all, even though chaining was asked for.
  EXPECT_FALSE(flags_of(hides).after_all);
  const auto& discard = dynamic_cast<act::discard_t&>(*orders[1]);
  EXPECT_TRUE(flags_of(discard).chained);
  EXPECT_EQ(discard.objects.size(), 1u);
  const auto& marker = dynamic_cast<act::marker_t&>(*orders[2]);
  EXPECT_TRUE(flags_of(marker).chained);
  EXPECT_EQ(marker.marked, (std::set<std::int32_t>{4, 5}));
  EXPECT_EQ(shown.blind, 0);
  EXPECT_TRUE(changes.hides.empty() && changes.discards.empty() && changes.marked.empty());
}

TEST_F(StageFlush, OneUnitWithoutChainWaitsForAll)
{
  collect_all();
  act::push_player_scope_orders(orders, changes, 3, false);
  ASSERT_EQ(orders.size(), 3u);
  // The same three changes flushed without chaining all wait for all, the hides included.
  for (const auto& order : orders) {
    EXPECT_FALSE(flags_of(*order).chained);
    EXPECT_TRUE(flags_of(*order).after_all);
  }
}

TEST_F(StageFlush, TheGroupAlwaysChainsItsDiscardAndSendsOnlyANewNonZeroBlind)
{
  changes.discards.push_back(std::make_shared<int>(1));
  act::flush_stage_changes_group(orders, changes, {3, 4}, false, 0, false);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_TRUE(flags_of(*orders[0]).chained);
  EXPECT_EQ(dynamic_cast<act::discard_t&>(*orders[0]).units, (std::vector<std::int32_t>{3, 4}));

  orders.clear();
  // Going from 2 to 0 updates the shown value silently. The next flush goes from 0 to 1 and sends
  // an order, and repeating 1 after that sends nothing.
  shown.blind = 2;
  act::flush_stage_changes_group(orders, changes, {3, 4}, false, 0, false);
  EXPECT_TRUE(orders.empty());
  EXPECT_EQ(shown.blind, 0);

  act::flush_stage_changes_group(orders, changes, {3, 4}, false, 1, false);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_TRUE(dynamic_cast<act::marker_blind_t&>(*orders[0]).blind);
  EXPECT_TRUE(flags_of(*orders[0]).after_all);

  orders.clear();
  act::flush_stage_changes_group(orders, changes, {3, 4}, false, 1, false);
  EXPECT_TRUE(orders.empty());
}

TEST_F(StageFlush, TheGroupForcesUnchangedMarkersWhenAsked)
{
  shown.marked = {4};
  changes.marked = {4};
  // The final true forces the markers out although they match what is shown; with false an
  // unchanged set appends nothing.
  act::flush_stage_changes_group(orders, changes, {3, 4}, false, 0, true);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(dynamic_cast<act::marker_t&>(*orders[0]).marked, (std::set<std::int32_t>{4}));
}

}  // namespace
