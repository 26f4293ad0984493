// The order records of the turn rules: 1,000 orders made by their makers,
// appended to a turn's list together with the stage-change flushes of the
// steps, then released (target: under 100 us, and no heap allocation once
// the first rounds have run; the allocations counter shows it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "support/allocation_count.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/staging_orders.h"

namespace {

namespace act = tobiro::battle::act;

constexpr int kSteps = 250;
const tobiro::h_rect_t<int> kArea{1, 1, 2, 2};

void make_and_flush(act::order_list_t& orders, tobiro::battle::logic::scoped_t& changes, const act::text_t& text)
{
  for (int step = 0; step < kSteps; ++step) {
    orders.push_back(act::make_log(nullptr, step, text));
    orders.push_back(act::make_del_unit_actor(step + 1, 0.0));
    orders.push_back(act::make_change_dp(nullptr, step, step));
    orders.push_back(act::make_singly(nullptr, step, 25, kArea));
    act::push_player_scope_orders(orders, changes, step, false);
  }
}

void BM_MakeAndFlushOrders(benchmark::State& state)
{
  tobiro::battle::logic::shown_state_t shown;
  tobiro::battle::logic::scoped_t changes;
  changes.shown_state = &shown;
  const act::text_t text = std::make_shared<const std::u16string>(u"A line of the battle log.");
  act::order_list_t orders;
  orders.reserve(4 * kSteps);
  for (int warm = 0; warm < 3; ++warm) {
    make_and_flush(orders, changes, text);
    orders.clear();
  }
  allocation_count::armed = true;
  const long before = allocation_count::made.load();
  for (auto _ : state) {
    make_and_flush(orders, changes, text);
    benchmark::DoNotOptimize(orders.data());
    orders.clear();
  }
  state.counters["allocations"] =
      benchmark::Counter(double(allocation_count::made.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["orders"] = double(4 * kSteps);
}
BENCHMARK(BM_MakeAndFlushOrders)->Unit(benchmark::kMicrosecond);

}  // namespace
