// The complete state dump of a crowded floor: 200 units and 300 floor
// objects written to the log (target: under 50 ms). The log's standard
// error copy goes to /dev/null while it runs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "bench_battle.h"
#include "battle/controller/console/state_dump.h"
#include "battle/system/lower_objects.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

constexpr int side = 60;

void BM_CompleteDump(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(side);
  bench_battle::place_bench_enemies(system, side, 200);
  const info::unitinf_t& trap = *data::find_unitinf(battle_kit::trap_counted);
  for (int i = 0; i < 300; ++i) {
    const horizontal_t<int> cell{(i * 7) % side, (i * 13) % side};
    system.population.append_lower(
        std::int32_t(grid_no_of(cell)),
        make_trap(&system, system.registry.id_counter(), trap, cell, i % 3 ? 0 : std::int32_t(0x80000001u), i % 2 == 0,
                  i % 5 ? trap_lasts : 3));
  }
  const int saved_stderr = ::dup(2);
  const int null_device = ::open("/dev/null", O_WRONLY);
  ::dup2(null_device, 2);
  for (auto _ : state) dump_complete(system);
  ::dup2(saved_stderr, 2);
  ::close(null_device);
  ::close(saved_stderr);
  state.counters["units"] = double(system.registry.units().size());
  state.counters["objects"] = double(system.registry.lowers().size());
}
BENCHMARK(BM_CompleteDump)->Unit(benchmark::kMillisecond);

}  // namespace
