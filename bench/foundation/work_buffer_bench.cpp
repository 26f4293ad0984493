// Taking a work buffer (target: under 100 ns), with the pool recycled the
// way the main loop does it.
#include <benchmark/benchmark.h>

#include "foundation/work_refresh.h"
#include "platform/work_buffer.h"

namespace {

void take_work_buffer(benchmark::State& state)
{
  std::size_t taken = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetWorkStringBufferWide(260).pointer);
    if (++taken == 32) {  // about one frame's worth
      state.PauseTiming();
      RefreshWorkStringBuffer();
      taken = 0;
      state.ResumeTiming();
    }
  }
}

BENCHMARK(take_work_buffer);

}  // namespace
