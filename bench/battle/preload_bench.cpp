// Preloading the unit puppets of 20 actor kinds on a new stage once their
// resources are warm (target: under 200 ms): the kit's sprite, model and
// effect records, and kinds without a record, which preload nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/stage/stage_interface.h"
#include "runtime/core.h"
#include "runtime/three_d.h"

namespace {

using namespace tobiro;

struct bench_core_t : core::core_t {
  bench_core_t(const std::shared_ptr<bench_core_t>& self, core::has_3d_t* layer) : core_t(self, layer, nullptr) {}
};

void BM_PreloadTwentyKindsWarm(benchmark::State& state)
{
  battle_kit::use_kit_actor_records();
  core::has_3d_t layer;
  auto core = pre_shared::make<bench_core_t>(&layer);
  std::vector<std::int32_t> kinds(20);
  std::iota(kinds.begin(), kinds.end(), 1);
  auto warm = std::make_unique<Interface::interface_t>(*core, &layer, nullptr);
  warm->impl->preload_unit_puppets(kinds);
  for (auto _ : state) {
    Interface::interface_t stage(*core, &layer, nullptr);
    stage.impl->preload_unit_puppets(kinds);
    benchmark::DoNotOptimize(stage.impl->preload_cache.get());
  }
}
BENCHMARK(BM_PreloadTwentyKindsWarm)->Unit(benchmark::kMillisecond);

}  // namespace
