// Popping a deep process stack as the scenario reset does (each process
// taken off the top, then released): 1,000, 10,000 and 100,000 processes.
// Its cost must grow with the processes, not with their square.
#include <benchmark/benchmark.h>

#include "shell/process.h"

namespace {

void BM_PopProcessStack(benchmark::State& state)
{
  const auto depth = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < depth; ++i) new CProcess("Script");
    state.ResumeTiming();
    while (CProcess* top = CProcess::Top()) {
      CProcess::Remove(top);
      top->Leave();
      top->Release();
    }
  }
}
BENCHMARK(BM_PopProcessStack)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
