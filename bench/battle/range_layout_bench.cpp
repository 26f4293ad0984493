// The layout of a 500-cell range that must stay joined to its unit, on an
// open 40×40 floor (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/logic/range_layout.h"
#include "dungeon/drawn_tiles.h"
#include "dungeon/stratum.h"

namespace {

using namespace tobiro::battle::logic;

void BM_ConnectedLayout500(benchmark::State& state)
{
  std::vector<std::string> rows(40, std::string(40, ' '));
  rows.front() = rows.back() = std::string(40, '#');
  tobiro::stratum::stratum_holder holder;
  tobiro::stratum::build_with(holder, {}, [&](ROGUE::CRogueMap& m) { draw_tiles(m, rows); });
  // A 25×20 block with the unit near one corner, listed far end first so
  // that a pass-by-pass fill would need many passes.
  offset_list_t offsets;
  for (int y = 19; y >= 0; --y)
    for (int x = 24; x >= 0; --x) offsets.push_back({x - 1, y - 1});
  rangeinf_t entry;
  entry.option = range_open_only | range_connected;
  const layout_unit_t unit{{5, 5, 6, 6}, false, std::nullopt};
  for (auto _ : state) benchmark::DoNotOptimize(range_layout(offsets, &entry, *holder.floor, unit));
}
BENCHMARK(BM_ConnectedLayout500)->Unit(benchmark::kMicrosecond);

}  // namespace
