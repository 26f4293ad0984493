// Organizing a 1,000-item list (target: under 2 ms), as the list hosts do on
// every build under sort mode 3: worn, loose and unidentified equipment of
// several classes and stacks of healing goods, in a scrambled order.
#include <benchmark/benchmark.h>

#include "game_data/record_queries.h"
#include "camp/lists/organize_items.h"
#include "camp_tables.h"

namespace {

// Has to run before scrambled_list(), which resolves its records through find_unitinf. Skills 50
// and 52 share their ids with the two stacking goods.
void install_world()
{
  write_table("btUnit", "unit", R"([
    {"id": 10, "type": 1, "value_word": 1},
    {"id": 30, "type": 7, "kind_bits": 1, "stats": [10, 0, 0, 0, 0]},
    {"id": 31, "type": 7, "kind_bits": 8, "stats": [12, 0, 0, 0, 0]},
    {"id": 40, "type": 8, "stats": [5, 0, 0, 0, 0]},
    {"id": 41, "type": 9},
    {"id": 50, "type": 10, "race_id": 553648164, "kind_bits": 99, "item_flags": 1},
    {"id": 52, "type": 10, "race_id": 553648164, "kind_bits": 99, "item_flags": 1}])");
  write_table("btSkill", "skill", R"([
    {"skill_id": 50, "effect_kind": 2, "first_param": 16, "real_params": [1, 30, 0, 0]},
    {"skill_id": 52, "effect_kind": 2, "first_param": 4, "real_params": [1, 15, 0, 0]}])");
}

// The seed is fixed, so each run organizes the same list. The first step gives seed 3554416254:
// kind index 0 (id 30), flags 0x11, level 7 and owner 0.
tobiro::data::item_list_t scrambled_list()
{
  constexpr std::int32_t kinds[] = {30, 31, 40, 41, 50, 52};
  tobiro::data::item_list_t list;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 1000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 by definition; in a signed type this product would
    // overflow, which is undefined.
    seed = seed * 1103515245u + 12345u;
    tobiro::data::item_t item;
    item.id = kinds[(seed >> 8) % 6];
    item.record = tobiro::data::find_unitinf(item.id);
    const bool stack = item.id >= 50;
    item.flags = stack ? 0u : (((seed >> 4) & 1u) ? 0x11u : 0x09u);
    // One field serves two uses: a count of 1 to 9 for stacks, and for equipment either 0 or 10,
    // the id that is also passed to organize_items.
    item.owner_or_count = stack ? static_cast<std::int32_t>(1 + (seed >> 16) % 9) : ((seed >> 20) % 8 == 0 ? 10 : 0);
    if (!stack) item.level_or_rot.level = static_cast<std::int32_t>((seed >> 12) % 10);
    list.items.push_back(item);
  }
  return list;
}

void BM_OrganizeThousandItems(benchmark::State& state)
{
  install_world();
  const tobiro::data::item_list_t original = scrambled_list();
  const tobiro::data::stat_block_t stats{10.0, 20.0, 30.0, 40.0};
  for (auto _ : state) {
    // organize_items works on the list in place, so each iteration needs a fresh scrambled copy,
    // or later ones would time an already organized list. The pause keeps the copying out of the
    // result.
    state.PauseTiming();
    tobiro::data::item_list_t list = original;
    state.ResumeTiming();
    tobiro::camp::organize_items(list, 10, stats);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_OrganizeThousandItems)->Unit(benchmark::kMicrosecond);

}  // namespace
