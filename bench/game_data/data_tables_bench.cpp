// Speed of the static tables and the battle configuration:
//   first load of a 20,000-record table   under 5 ms
//   a look-up by id                        under 100 ns, no allocation
//   a configuration read                   under 5 ns
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/static_tables.h"
#include "data_files.h"
#include "fld_json.h"
#include "platform/module.h"
#include "tlib/tdx_writer.h"

namespace {

constexpr int kRecords = 20000;

// Ids in a shuffled order (a fixed xorshift stream), so the load has to sort.
std::vector<std::int32_t> shuffled_ids()
{
  std::vector<std::int32_t> ids(kRecords);
  for (int i = 0; i < kRecords; ++i) ids[static_cast<std::size_t>(i)] = 0x21000000 + i * 3;
  std::uint32_t x = 2463534242u;
  for (std::size_t i = ids.size() - 1; i > 0; --i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    std::swap(ids[i], ids[x % (i + 1)]);
  }
  return ids;
}

void install()
{
  static const bool done = [] {
    std::ifstream in(std::string(GAME_DATA_SOURCES) + "/unitinf.layout.json", std::ios::binary);
    const std::string layout((std::istreambuf_iterator<char>(in)), {});
    std::string records = "[";
    for (std::int32_t id : shuffled_ids()) {
      if (records.size() > 1) records += ",";
      records += "{\"id\":" + std::to_string(id) + ",\"type\":7,\"stats\":[1,2,3,4,5]}";
    }
    records += "]";
    write_data_file("btUnit", fld_from_json(records, layout).bytes);

    write_valid_config();
    return true;
  }();
  (void)done;
}

void BM_FirstLoadOf20000Records(benchmark::State& state)
{
  install();
  for (auto _ : state) {
    fld_unload(tobiro::data::unit_table());
    benchmark::DoNotOptimize(tobiro::data::unit_table().records().data());
  }
}
BENCHMARK(BM_FirstLoadOf20000Records)->Unit(benchmark::kMillisecond);

void BM_UnitLookUpById(benchmark::State& state)
{
  install();
  const std::vector<std::int32_t> ids = shuffled_ids();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tobiro::data::find_unitinf(ids[i]));
    i = (i + 7919) % ids.size();
  }
}
BENCHMARK(BM_UnitLookUpById);

void BM_ConfigRead(benchmark::State& state)
{
  install();
  std::int32_t id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tobiro::data::bt_config_int_or(id, 0));
    id = (id + 1) & 127;
  }
}
BENCHMARK(BM_ConfigRead);

}  // namespace
