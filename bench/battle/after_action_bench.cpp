// The controller's after-action step with 20 floor objects under the
// player's cells: one frame collects them, the next handles the first
// (target: under 100 µs for the two).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/controller/main.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/unit_records.h"
#include "runtime/pre_shared.h"

#include "bench_battle.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

void BM_AfterActionStepWithTwentyObjects(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(30);
  const auto enemies = bench_battle::place_bench_enemies(system, 30, 1);
  system.registry.keep_player(enemies.front());
  const horizontal_t<int> at = enemies.front()->cell;
  // Traps that do nothing, so that every pass finds the same objects.
  info::unitinf_t record{};
  record.id = 0x01000100;
  record.type = 12;
  record.value_word = 5;
  for (int n = 0; n < 20; ++n)
    system.registry.lowers().emplace_back(
        n, make_trap(&system, system.registry.id_counter(), record, at, 0, false, trap_lasts));
  turn_mark_t mark;
  const auto controller = pre_shared::make<main_t>(&system, 0u, &mark);
  for (auto _ : state) {
    controller->underfoot.restart_post_action();
    controller->underfoot.set_last_player_cell(-1);
    controller->underfoot.post_action_step();
    controller->underfoot.post_action_step();
    benchmark::DoNotOptimize(controller->underfoot.pending_lowers().size());
  }
  state.counters["left"] = double(controller->underfoot.pending_lowers().size());
  controller->leave();
  system.registry.lowers().clear();
  battle_release();
}
BENCHMARK(BM_AfterActionStepWithTwentyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
