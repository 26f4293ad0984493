// Spawning every effect id in turn (target: 10,000 spawns a second and more):
// through a catalogue that only counts, the spawner's own figure (evaluating
// the recipe's arguments, the calls and the sounds); through the stand-in
// catalogue into the effect table, filled to 1,000, 10,000 or 20,000 effects before
// it is emptied, where the time per spawn must not grow with the fill.
#include <benchmark/benchmark.h>

#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/stand_in_catalogue.h"

using tobiro::effects::clear_all_effects;
using tobiro::effects::live_effect_count;

namespace {

using namespace tobiro::effects;

class counting_catalogue final : public effect_catalogue {
 public:
  catalogue_result build(const catalogue_call& call) override
  {
    calls += call.args.size() + 1;
    return {};
  }
  void play_se(std::string_view, int, double) override { ++sounds; }
  void set_group2(bool) override {}

  std::size_t calls = 0;
  std::size_t sounds = 0;
};

void BM_SpawnEveryId(benchmark::State& state)
{
  counting_catalogue catalogue;
  EffectSpawnParam block;
  block.position = {1, 2, 3};
  block.target = {4, 5, 6};
  block.set_value(2.0f);
  int id = 0;
  for (auto _ : state) {
    block.id = id % 731 + 1;
    ++id;
    benchmark::DoNotOptimize(effect_spawn(block, catalogue));
  }
  benchmark::DoNotOptimize(catalogue.calls);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnEveryId);

void BM_SpawnIntoTheTable(benchmark::State& state)
{
  stand_in_catalogue catalogue;
  EffectSpawnParam block;
  const std::int32_t fill = static_cast<std::int32_t>(state.range(0));
  int id = 0;
  for (auto _ : state) {
    if (live_effect_count() >= fill) {
      state.PauseTiming();
      clear_all_effects();
      state.ResumeTiming();
    }
    block.id = id % 731 + 1;
    ++id;
    benchmark::DoNotOptimize(effect_spawn(block, catalogue));
  }
  clear_all_effects();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnIntoTheTable)->Arg(1000)->Arg(10000)->Arg(20000);

}  // namespace
