// Spawning every effect id in turn (target: 10,000 spawns a second and more),
// through a catalogue that only counts, so the figure is the spawner's own:
// evaluating the recipe's arguments, the calls and the sounds.
#include <benchmark/benchmark.h>

#include "effects/effect_spawner.h"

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

}  // namespace
