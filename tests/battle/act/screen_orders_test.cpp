/*
 * Checks which screen orders take over a unit's place in the chain. Each one runs between two
 * chained probes of the same unit, and the second probe tells by its predecessor whether the order
 * in the middle became the tail it starts after.
 */
#include <gtest/gtest.h>

#include "act_kit.h"
#include "battle/act/screen_orders.h"

namespace {

using act_kit::probe_t;
namespace act = tobiro::battle::act;

class ScreenOrders : public act_kit::ActFixture {};

TEST_F(ScreenOrders, ChainedMarkersHoldTheNextChainedOrderAndScopesDoNot)
{
  struct row_t {
    const char* name;
    std::shared_ptr<act::toppable_t> order;
    bool holds;
  };
  const row_t rows[] = {
      {"marker", std::make_shared<act::marker_t>(5), true},
      {"marker update", std::make_shared<act::upd_marker_t>(5), true},
      {"marker blind", std::make_shared<act::marker_blind_t>(5), true},
      {"scope", std::make_shared<act::scope_t>(5), false},
      {"dark", std::make_shared<act::show_dark_t>(5), false},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.name);
    act::context_t ctx(&stage);
    probe_t first(started, frame_index, "first", 5);
    probe_t next(started, frame_index, "next", 5);
    first.chained = row.order->chained = next.chained = true;
    first.hold = 0.1;
    first.run(ctx);
    const act::tail_t before = ctx.tails[5];
    row.order->run(ctx);
    next.run(ctx);
    // Still the first probe's tail means the order left the chain untouched.
    EXPECT_EQ(next.prev != before, row.holds);
  }
}

}  // namespace
