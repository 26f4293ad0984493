// The shop's computations: the goods of a 1,000-goods shop with their prices
// and owned counts (the goods page's share beside the widget, target: under
// 1 ms), and the refine steps of a level -99 weapon (target: under 50 µs).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "camp/menus/goods_entries.h"
#include "camp/menus/refine_options.h"
#include "fld_json.h"
#include "platform/module.h"

namespace {

constexpr int kGoods = 1000;
constexpr std::int32_t kFirstGoods = 0x02000000;
// Equals 50331648, the id written in decimal in the first record of install_world(); change both
// together, or the refine benchmark looks up a record that isn't there.
constexpr std::int32_t kWeapon = 0x03000000;

void install_world()
{
  // The array is left open here: each of the goods adds its own leading comma, and the closing
  // bracket comes only in the fld_from_json call. Goods i gets value_word 10 + i, so the values
  // run from 10 to 1009.
  std::string units = R"([{"id": 50331648, "type": 7, "kind_bits": 1, "value_word": 100, "item_flags": 1})";
  for (int i = 0; i < kGoods; ++i)
    units += R"(, {"id": )" + std::to_string(kFirstGoods + i) + R"(, "type": 6, "kind_bits": 9, "value_word": )" +
             std::to_string(10 + i) + "}";
  std::ifstream layout_file(std::string(GAME_DATA_SOURCES) + "/unitinf.layout.json", std::ios::binary);
  const std::string layout(std::istreambuf_iterator<char>(layout_file), {});
  const fld_json_result_t table = fld_from_json(units + "]", layout);
  const std::u16string& folder = program_folder();
  const std::filesystem::path dir = std::filesystem::path(std::string(folder.begin(), folder.end())) / "data";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a caller looks up its first record.
  std::ofstream(dir / "btUnit.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(table.bytes.data()), std::streamsize(table.bytes.size()));
}

void BM_GoodsOfAThousandGoodsShop(benchmark::State& state)
{
  install_world();
  tobiro::camp::shop_goods_t goods;
  for (int i = 0; i < kGoods; ++i) goods.records.push_back(tobiro::data::find_unitinf(kFirstGoods + i));
  auto& inventory = tobiro::data::item_section_for_change(tobiro::data::game_data_store().items);
  // Puts every seventh of the goods, offsets 0 to 273, into the inventory as 40 entries of 3, so
  // the owned counts cover both goods that are held and goods that are not.
  for (int i = 0; i < 40; ++i) {
    tobiro::data::item_t item(tobiro::data::find_unitinf(kFirstGoods + i * 7), 2);
    item.owner_or_count = 3;
    inventory.items.push_back(item);
  }
  for (auto _ : state) {
    const std::vector<tobiro::camp::goods_entry_t> entries = tobiro::camp::goods_entries(goods, 0);
    // The inventory is counted once per iteration and the result handed to each owned_count call.
    // The sum only gives DoNotOptimize a value that depends on all the lookups.
    const tobiro::camp::owned_counts_t counts = tobiro::camp::owned_counts(inventory);
    std::int32_t owned = 0;
    for (const tobiro::camp::goods_entry_t& entry : entries)
      owned += tobiro::camp::owned_count(*entry.record, 0, counts);
    benchmark::DoNotOptimize(owned);
  }
}
BENCHMARK(BM_GoodsOfAThousandGoodsShop)->Unit(benchmark::kMicrosecond);

void BM_RefineOptionsAtLevelMinus99(benchmark::State& state)
{
  // Each benchmark installs the tables itself, so either can run alone under a filter.
  install_world();
  tobiro::data::item_t weapon(tobiro::data::find_unitinf(kWeapon), 2);
  weapon.level_or_rot.level = -99;
  tobiro::camp::refine_options_t options;
  for (auto _ : state) {
    tobiro::camp::refine_options(options, weapon, 2000000000, false);
    benchmark::DoNotOptimize(options.size());
  }
}
BENCHMARK(BM_RefineOptionsAtLevelMinus99)->Unit(benchmark::kMicrosecond);

}  // namespace
