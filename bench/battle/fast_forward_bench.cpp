// The HUD command that jumps the lasting effects one second ahead, with
// 300 effects running (target: under 20 ms for its 30 rounds): the effects
// come from a one-shot command of 300 points through the stand-in
// catalogue, and 40 actors carry a smoke aura each on the pre-run list.
#include <benchmark/benchmark.h>

#include "aura_stage_scene.h"
#include "battle/hud/hud_commands.h"

namespace {

void BM_FastForwardEffectsWith300Effects(benchmark::State& state)
{
  bench_kit::aura_stage_scene_t scene(300);
  for (auto _ : state) {
    state.PauseTiming();
    state.counters["effects"] = double(scene.respawn());
    const auto forward = tobiro::Interface::hud_command::fast_forward_effects(scene.stage);
    state.ResumeTiming();
    forward->call();
  }
}
BENCHMARK(BM_FastForwardEffectsWith300Effects)->Unit(benchmark::kMillisecond);

}  // namespace
