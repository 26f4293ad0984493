// The enemy phase of a turn without its presentation: 100 enemies on a
// 60×60 cave floor each take one decision with movement allowed (target:
// under 5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_battle.h"
#include "battle/turn/ai/enemy_turn.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/unit/unit_base.h"

namespace {

using namespace tobiro;

constexpr int floor_side = 60;
constexpr std::size_t enemy_count = 100;

void BM_EnemyPhase(benchmark::State& state)
{
  battle::system_t& system = bench_battle::open_bench_battle(floor_side);
  system.registry.units().clear();
  const auto enemies = bench_battle::place_bench_enemies(system, floor_side, enemy_count + 1);
  if (enemies.size() < enemy_count + 1) {
    state.SkipWithError("the floor has too few open cells");
    return;
  }
  // The last one stands in for the player's unit.
  battle::unit::unit_t& player = *enemies.back();
  battle::act::order_list_t orders;
  const std::shared_ptr<battle::act::action_t> no_action;
  std::size_t moved = 0;
  for (auto _ : state) {
    orders.clear();
    ++system.turns.block().npc_turn_count;
    for (std::size_t i = 0; i < enemy_count; ++i)
      moved += battle::turn::enemy_turn({orders, no_action, *enemies[i], 0, &player, 2, true, true, false}) < 0;
    benchmark::DoNotOptimize(orders.data());
  }
  state.counters["moves per phase"] = double(moved) / double(state.iterations());
}
BENCHMARK(BM_EnemyPhase)->Unit(benchmark::kMillisecond);

}  // namespace
