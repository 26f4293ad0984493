// The delivery box's dry run over 1,000 entries (target: under 1 ms), as
// the delivery list does on every build while the storage is full: stacks
// the storage can top up and pieces that find no room.
#include <benchmark/benchmark.h>

#include "game_data/records/unit_records.h"
#include "game_data/store/item_record.h"
#include "camp/facilities/delivery_box.h"

namespace {

// A sword and two kinds of goods that stack to 99.
tobiro::info::unitinf_t kind(std::int32_t id, std::int32_t type, std::int32_t stack)
{
  tobiro::info::unitinf_t unit{};
  unit.id = id;
  unit.type = type;
  unit.kind_bits = stack;
  return unit;
}
const tobiro::info::unitinf_t kinds[] = {kind(30, 7, 1), kind(50, 6, 99), kind(51, 6, 99)};

tobiro::data::item_t entry(std::size_t k, std::int32_t count)
{
  tobiro::data::item_t item(&kinds[k], 2);
  if (!item.individual()) item.set_count(count);
  return item;
}

void BM_DeliveryDryRunThousandEntries(benchmark::State& state)
{
  tobiro::data::item_list_t box;
  box.capacity = ~0u;
  for (int i = 0; i < 1000; ++i) box.items.push_back(entry(i % 3 == 0 ? 0 : 1 + i % 2, 1 + i % 5));
  tobiro::data::item_list_t storage;
  storage.capacity = 300;
  for (int i = 0; i < 300; ++i) storage.items.push_back(entry(i % 2 == 0 ? 0 : 1 + i % 4 / 2, 10));
  for (auto _ : state) benchmark::DoNotOptimize(tobiro::camp::delivery_state(box, storage).nothing_fits);
}
BENCHMARK(BM_DeliveryDryRunThousandEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
