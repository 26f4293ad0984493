// The turn helpers' hot paths: a bounded draw from the 128-bit generator
// (target under 5 ns a draw), sorting the turn order of 200 units
// (target under 1 ms) and a free-cell search that tries all 200 cells of
// the spiral (target under 50 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/kit/stand_in_unit.h"
#include "battle/system/unit_chain.h"
#include "battle/turn/helpers/free_cell_search.h"
#include "battle/turn/helpers/turn_orderings.h"
#include "foundation/random.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;

void BM_Xorshift128Below(benchmark::State& state)
{
  xorshift128_state_t s{123456789, 362436069, 521288629, 88675123};
  std::uint32_t n = 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(xorshift128_below(s, n));
    n = n == 1000 ? 3 : n + 1;
  }
}
BENCHMARK(BM_Xorshift128Below);

class rooms_rules_t : public npc_order_rules_t {
 public:
  std::int32_t room_of(horizontal_t<int> cell) const override { return cell.x < 20 ? cell.x / 5 : -1; }
  bool attack_reaches(const battle::unit_t& unit, const battle::unit_t& target) const override
  {
    return (unit.id + target.id) % 5 == 0;
  }
};

void BM_SortTurnOrderOf200Units(benchmark::State& state)
{
  info::unitinf_t records[2]{};
  records[0].class_code = 1;
  records[1].class_code = 2;
  battle::unit_chain_t chain;
  std::vector<std::shared_ptr<battle_kit::stand_in_unit_t>> units;
  for (int i = 0; i < 200; ++i) {
    auto u = std::make_shared<battle_kit::stand_in_unit_t>();
    u->id = i + 1;
    u->cell = {(i * 37) % 40, (i * 11) % 30};
    u->dir = (i * 3) % 8;
    u->record = &records[i % 7 == 0 ? 1 : 0];
    u->flags[1] = static_cast<std::uint8_t>(i % 3);
    if (i % 10 == 0) {
      u->flags[0] = 0x02;
      u->key = {static_cast<std::uint32_t>(i), false};
      chain.register_unit(u);
    }
    units.push_back(u);
  }
  const rooms_rules_t rules;
  const unit_refs_t refs(units.begin(), units.end());
  for (auto _ : state) {
    unit_refs_t order = refs;
    npc_order_context_t context{units[0], 1, &chain, &rules, {}};
    insertion_sort(order, [&](const unit_ref_t& a, const unit_ref_t& b) { return npc_act_order_less(context, a, b); });
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_SortTurnOrderOf200Units)->Unit(benchmark::kMicrosecond);

void BM_FindFreeCellOver200Tests(benchmark::State& state)
{
  std::int32_t tests = 0;
  // A crowded floor: no candidate is free, so every cell is tried.
  const cell_test_t taken = [&tests](horizontal_t<int> cell) {
    ++tests;
    benchmark::DoNotOptimize(cell);
    return false;
  };
  for (auto _ : state) benchmark::DoNotOptimize(find_free_cell({40, 40}, 2, taken));
  state.counters["tests"] = benchmark::Counter(tests, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindFreeCellOver200Tests)->Unit(benchmark::kMicrosecond);

}  // namespace
