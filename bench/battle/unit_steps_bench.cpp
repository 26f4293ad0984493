// A whole enemy phase of steps: 100 enemies on a generated 60×60 floor each
// take one step, heading for a doorway in a room and wandering in a
// corridor (target for a phase with uses: under 16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/kit/battle_world.h"
#include "battle/logic/engine/steps.h"
#include "battle/logic/placement_rule.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "dungeon/stratum.h"
#include "game_data/store/game_data_store.h"

#include "bench_battle.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

void BM_EnemyPhaseOfSteps(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(60);
  system.registry.units().clear();
  auto enemies = bench_battle::place_bench_enemies(system, 60, 100);
  const stratum::implement_t* floor = system.floor();
  std::size_t moves = 0;
  for (auto _ : state) {
    logic::step_orders_t orders;
    for (const auto& enemy : enemies) {
      const int room = floor->room_of(grid_no_of(enemy->cell));
      if (room == -1 || !logic::head_for_doorway(orders, *enemy, room)) logic::wander(orders, *enemy, 0);
    }
    moves = orders.size();
    benchmark::DoNotOptimize(orders.data());
  }
  state.counters["units"] = double(enemies.size());
  state.counters["moves"] = double(moves);
  enemies.clear();
  battle_release();
}
BENCHMARK(BM_EnemyPhaseOfSteps)->Unit(benchmark::kMillisecond);

}  // namespace
