// The radar of a 60 x 60 floor: building both textures (target: under 2 ms)
// and marking a unit's position seen (target: under 50 us).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "backends/device_lifetime.h"
#include "dungeon/stratum.h"
#include "support/offscreen_device.h"

namespace {

using tobiro::stratum::stratum_holder;

// A 60 x 60 floor of 5 x 5 blocks on the default record.
const std::uint32_t seed[4] = {111, 22, 33, 44};

bool build(stratum_holder& holder)
{
  return tobiro::stratum::build_with(holder, {}, [](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); });
}

void BM_RadarBuild(benchmark::State& state)
{
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  {
    stratum_holder holder;
    build(holder);
    for (auto _ : state) benchmark::DoNotOptimize(holder.floor->map().create_radar(8, true));
  }
  D3DApp::Destroy();
}
BENCHMARK(BM_RadarBuild)->Unit(benchmark::kMillisecond);

void BM_MarkSeen(benchmark::State& state)
{
  if (!create_offscreen_device()) {
    state.SkipWithError("no device");
    return;
  }
  {
    stratum_holder holder;
    build(holder);
    auto& floor = *holder.floor;
    int n = 0;
    for (auto _ : state) {
      // Walk the inner cells so that every mark draws new tiles.
      floor.mark_seen({2 + n % 56, 2 + (n / 56) % 56}, 2);
      if (++n % (56 * 56) == 0) floor.forget_map();
    }
  }
  D3DApp::Destroy();
}
BENCHMARK(BM_MarkSeen)->Unit(benchmark::kMicrosecond);

}  // namespace
