// Floor generation (target: a default floor in under 5 ms) and route queries
// (target: under 50 us at the 99th percentile over 1,000 seeds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "dungeon/stratum.h"

namespace {

using tobiro::stratum::stratum_holder;

std::array<std::uint32_t, 4> seed_of(std::uint32_t n)
{
  return {n * 2654435761u + 1u, n ^ 0x9E3779B9u, n + 0x7F4A7C15u, 0xDEADBEEFu - n};
}

bool build(stratum_holder& holder, const std::array<std::uint32_t, 4>& seed)
{
  return tobiro::stratum::build_with(holder, {},
                                     [&](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed.data()); });
}

void BM_DefaultFloor(benchmark::State& state)
{
  std::uint32_t n = 0;
  for (auto _ : state) {
    stratum_holder holder;
    benchmark::DoNotOptimize(build(holder, seed_of(n++ % 1000)));
  }
}
BENCHMARK(BM_DefaultFloor)->Unit(benchmark::kMicrosecond);

// Routes between the first cells of room 0 and of the last room, one per
// seed; reports the 99th percentile as a counter.
void BM_RouteP99(benchmark::State& state)
{
  std::vector<stratum_holder> floors(1000);
  for (std::uint32_t n = 0; n < floors.size(); ++n) build(floors[n], seed_of(n));
  std::vector<double> samples;
  samples.reserve(floors.size());
  for (auto _ : state) {
    samples.clear();
    for (const stratum_holder& h : floors) {
      const auto& f = *h.floor;
      tobiro::stratum::set_current_floor_size(f.width(), f.height());
      const auto a = f.room_rect(0);
      const auto b = f.room_rect(static_cast<int>(f.room_count()) - 1);
      const auto from = tobiro::grid_no_at(a.left, a.top);
      const auto to = tobiro::grid_no_at(b.left, b.top);
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(f.route(from, to, {}));
      samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(samples.begin(), samples.end());
  state.counters["p99_us"] = samples[samples.size() * 99 / 100];
}
BENCHMARK(BM_RouteP99)->Unit(benchmark::kMillisecond);

}  // namespace
