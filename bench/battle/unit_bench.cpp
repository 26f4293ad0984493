// The floor objects' cell index: 500 objects and 10,000 rectangle queries
// (target: under 5 ms); saving and restoring 100 units (target: under 5 ms
// each way).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/kit/battle_world.h"
#include "battle/unit/cell_index.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_save.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

void BM_CellIndexQueries(benchmark::State& state)
{
  stratum::set_current_floor_size(60, 60);
  std::vector<std::shared_ptr<lower_t>> objects;
  std::uint32_t x = 12345;
  for (int i = 0; i < 500; ++i) {
    auto o = std::make_shared<lower_t>();
    o->id = i;
    x = x * 1103515245u + 12345u;
    o->cell = {int(x >> 16) % 60, int(x >> 8) % 60};
    objects.push_back(std::move(o));
  }
  for (auto _ : state) {
    unit::cell_index_t index;
    for (const auto& o : objects) index.add(o);
    std::size_t found = 0;
    for (int q = 0; q < 10000; ++q) {
      const int left = q % 58, top = (q / 58) % 58;
      if (q % 2)
        found += index.objects_in_rect({left, top, left + 3, top + 3}).size();
      else
        found += index.any_in_rect({left, top, left + 3, top + 3}) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_CellIndexQueries)->Unit(benchmark::kMillisecond);

std::vector<std::shared_ptr<unit::unit_t>> hundred_units()
{
  battle_kit::install_battle_world();
  data::reset_all();
  std::int32_t serial = 1;
  const info::unitinf_t& record = *data::find_unitinf(battle_kit::race_player);
  std::vector<std::shared_ptr<unit::unit_t>> units;
  for (int i = 0; i < 100; ++i)
    units.push_back(std::make_shared<unit::player_unit_t>(
        unit::make_unit_init(nullptr, serial, {1, 2, 3, 4}, record, {i % 50, i / 50}, i % 8, type_word_player)));
  return units;
}

std::vector<std::uint8_t> save_all(const std::vector<std::shared_ptr<unit::unit_t>>& units)
{
  tdx_writer_t root = tdx_writer_begin_array();
  for (const auto& u : units) {
    tdx_writer_t g = tdx_writer_child_object(root);
    u->save(g);
    tdx_writer_end(g);
  }
  std::vector<std::uint8_t> bytes;
  root.finish(bytes);
  return bytes;
}

void BM_SaveUnits(benchmark::State& state)
{
  const auto units = hundred_units();
  for (auto _ : state) benchmark::DoNotOptimize(save_all(units));
}
BENCHMARK(BM_SaveUnits)->Unit(benchmark::kMillisecond);

void BM_RestoreUnits(benchmark::State& state)
{
  const std::vector<std::uint8_t> bytes = save_all(hundred_units());
  const info::unitinf_t& record = *data::find_unitinf(battle_kit::race_player);
  for (auto _ : state) {
    tdx_cursor cursor = bytes.data();
    const tdx_value_t doc = tdx_parse(cursor, bytes.data() + bytes.size(), false);
    std::int32_t serial = 1;
    std::vector<std::shared_ptr<battle::unit_t>> restored;
    for (const tdx_value_t& g : *doc.array()) restored.push_back(unit::restore_unit(nullptr, serial, record, g));
    benchmark::DoNotOptimize(restored);
  }
}
BENCHMARK(BM_RestoreUnits)->Unit(benchmark::kMillisecond);

}  // namespace
