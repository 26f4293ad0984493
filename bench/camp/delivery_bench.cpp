// The delivery box's dry run over 1,000 entries (target: under 1 ms), as
// the delivery list does on every build while the storage is full: stacks
// the storage can top up and pieces that find no room.
#include <benchmark/benchmark.h>

#include "battle/data/record_queries.h"
#include "battle/world_fixture.h"
#include "camp/delivery_box.h"

namespace {

void install_world()
{
  fixture::write_table("btUnit", "unit", R"([
    {"id": 10, "type": 1, "value_word": 1},
    {"id": 30, "type": 7, "kind_bits": 1},
    {"id": 50, "type": 6, "kind_bits": 99},
    {"id": 51, "type": 6, "kind_bits": 99}])");
}

tobiro::data::item_t entry(std::int32_t id, std::int32_t count)
{
  tobiro::data::item_t item(tobiro::data::find_unitinf(id), 2);
  if (!item.individual()) item.set_count(count);
  return item;
}

void BM_DeliveryDryRunThousandEntries(benchmark::State& state)
{
  install_world();
  tobiro::data::item_list_t box;
  box.capacity = ~0u;
  for (int i = 0; i < 1000; ++i) box.items.push_back(entry(i % 3 == 0 ? 30 : 50 + i % 2, 1 + i % 5));
  tobiro::data::item_list_t storage;
  storage.capacity = 300;
  for (int i = 0; i < 300; ++i) storage.items.push_back(entry(i % 2 == 0 ? 30 : 50 + i % 4 / 2, 10));
  for (auto _ : state) benchmark::DoNotOptimize(tobiro::camp::delivery_state(box, storage).nothing_fits);
}
BENCHMARK(BM_DeliveryDryRunThousandEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
