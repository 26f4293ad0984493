// Speed of the reset of all game data:
//   reset_all and the first look-up of every table after it   under 50 ms
// The tables are of a full game's size, so every one of them loads again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_data/static_tables.h"
#include "game_data/store/game_data_blob.h"
#include "data_files.h"
#include "fld_json.h"
#include "platform/module.h"
#include "tlib/tdx_writer.h"

namespace {

// count records of the layout, the key field ascending.
void write_table(const std::string& name, const std::string& kind, const std::string& key, int count)
{
  // The layout is chosen by kind, not by table name, so tables can share one: btShop and
  // btExchange both read shopinf.layout.json.
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + kind + "inf.layout.json", std::ios::binary);
  const std::string layout((std::istreambuf_iterator<char>(in)), {});
  std::string records = "[";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) records += ",";
    // Only the key field is given. Keys run 3, 6, 9 and so on, so 500 records end at key 1500.
    records += "{\"" + key + "\":" + std::to_string(i * 3) + "}";
  }
  records += "]";
  write_data_file(name, fld_from_json(records, layout).bytes);
}

// Writes the files once per process. The static initializer runs on the first call and later calls
// return at once, which matters because the library may enter a benchmark function several times
// while it settles the iteration count.
void install()
{
  static const bool done = [] {
    const struct {
      const char *name, *kind, *key;
      int count;
    } tables[] = {
        {"btUnit", "unit", "id", 5000},
        {"btGrow", "grow", "id", 500},
        {"btLevel", "level", "experience", 200},
        {"btSkill", "skill", "skill_id", 3000},
        {"btMaster", "master", "id", 1000},
        {"btShop", "shop", "shop_id", 500},
        {"btExchange", "shop", "shop_id", 200},
        {"btFloorDorvani", "floor", "id", 1000},
        {"btPassive", "passive", "id", 20000},
        {"btCondition", "condition", "id", 500},
        {"btDifficulty", "difficulty", "level", 10},
        {"btCapture", "capture", "id", 500},
        {"btDeviltry", "deviltry", "skill_id", 500},
        {"btRemover", "remover", "skill_id", 200},
        {"btExpansion", "expansion", "amount", 20},
    };
    // With the nine dropped tables below this makes 24 files and 51,130 records.
    for (const auto& t : tables) write_table(t.name, t.kind, t.key, t.count);
    for (const char* name :
         {"btDropped", "btDroppedkaeraz1", "btDroppedkaeraz2", "btDroppedkodoku1", "btDroppedveryeasy", "btDroppedeasy",
          "btDroppednormal", "btDroppedhard", "btDroppednightmare"})
      write_table(name, "dropped", "id", 2000);

    // The timed loop also reads the configuration, so its file has to be there as well.
    write_valid_config();
    return true;
  }();
  (void)done;
}

// Adds up the record counts with a fold over +. Calling records() is what brings a table in after
// a reset, and the sum gives the optimizer a result it must keep. At least one table is needed,
// since a fold over + does not compile for an empty pack.
template <class... Tables>
std::size_t touch(Tables&... tables)
{
  return (tables.records().size() + ...);
}

void BM_ResetAllThenFirstLookUps(benchmark::State& state)
{
  using namespace tobiro::data;
  install();
  for (auto _ : state) {
    reset_all();
    std::size_t records =
        touch(unit_table(), grow_table(), level_table(), skill_table(), master_table(), shop_table(), exchange_table(),
              floor_table(), passive_table(), condition_table(), difficulty_table(), capture_table(), deviltry_table(),
              remover_table(), expansion_table(), dropped_table(), dropped_kaeraz1_table(), dropped_kaeraz2_table(),
              dropped_kodoku1_table(), dropped_veryeasy_table(), dropped_easy_table(), dropped_normal_table(),
              dropped_hard_table(), dropped_nightmare_table());
    // The configuration is read through its own accessor, so one entry stands for it here. The
    // second argument is the fallback.
    records += static_cast<std::size_t>(bt_config_int_or(6, 0));
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_ResetAllThenFirstLookUps)->Unit(benchmark::kMillisecond);

}  // namespace
