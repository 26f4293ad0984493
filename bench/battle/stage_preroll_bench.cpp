// The stage pre-roll with 200 effects running (target: under 20 ms): the
// effects come from a one-shot command of 200 points through the stand-in
// catalogue, and 40 actors carry a smoke aura each on the pre-run list.
#include <benchmark/benchmark.h>

#include "aura_stage_scene.h"
#include "battle/stage/keep_alive.h"

namespace {

void BM_StagePrerollWith200Effects(benchmark::State& state)
{
  bench_kit::aura_stage_scene_t scene(200);
  for (auto _ : state) {
    state.PauseTiming();
    state.counters["effects"] = double(scene.respawn());
    state.ResumeTiming();
    tobiro::Interface::preroll_stage();
  }
}
BENCHMARK(BM_StagePrerollWith200Effects)->Unit(benchmark::kMillisecond);

}  // namespace
