// Speed of the item and passive rules the battle asks every step:
//   any_passive over a unit's passives, conditions and append conditions   under 1 us
//   fill_member_passives with 60 items in the inventory                    under 50 us
//   100 stacks of 99 into the storage                                      under 10 ms
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/unit_passive_queries.h"
#include "fld_json.h"
#include "platform/module.h"

namespace {

using namespace tobiro::data;

// Measures a passive search, the gathering of a member's passives and the stacking of items on a
// small made-up set of tables. The table files are written once and must exist before any record
// is looked up, because the items are built from those records. The two passive benchmarks then
// reset the global store and fill its inventory; the storage benchmark works on a local list and
// needs neither step.
constexpr std::int32_t potion = 10;  // stackable, limit 99
constexpr std::int32_t first_weapon = 100;
constexpr std::int32_t weapon_kinds = 20;
// In decimal this is 553648129, the id that install() spells out in its passive records, so the
// two must change together.
constexpr std::int32_t member = 0x21000001;

void write_table(const std::string& name, const std::string& kind, const std::string& records)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + kind + "inf.layout.json", std::ios::binary);
  const std::string layout((std::istreambuf_iterator<char>(in)), {});
  const std::u16string& folder = program_folder();
  const std::filesystem::path dir = std::filesystem::path(std::string(folder.begin(), folder.end())) / "data";
  std::filesystem::create_directories(dir);
  const std::vector<std::uint8_t> bytes = fld_from_json(records, layout).bytes;
  std::ofstream out(dir / (name + ".dat"), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Twenty weapon kinds with four passives each (two of kind 5), a member
// with three and the common member passive.
void install()
{
  static const bool done = [] {
    std::string units = R"([{"id": 10, "type": 6, "kind_bits": 99})";
    std::string passives = R"([{"id": 738197505, "kind": 1}, {"id": 738197505, "kind": 5})";
    for (std::int32_t k = 0; k < weapon_kinds; ++k) {
      const std::string id = std::to_string(first_weapon + k);
      units += R"(, {"id": )" + id + R"(, "type": 7, "kind_bits": 1, "item_flags": 32})";
      // BM_AnyPassive takes the record at index 1 and uses it as a kind 5 passive, so the order of
      // these kinds matters.
      for (const int kind : {2, 5, 5, 66})
        passives += R"(, {"id": )" + id + R"(, "kind": )" + std::to_string(kind) + R"(, "flags": 2})";
    }
    for (const int kind : {3, 5, 19}) passives += R"(, {"id": 553648129, "kind": )" + std::to_string(kind) + "}";
    write_table("btUnit", "unit", units + "]");
    write_table("btPassive", "passive", passives + "]");
    return true;
  }();
  (void)done;
}

// Sixty items: forty weapons worn by the member or others, twenty stacks.
void fill_inventory()
{
  // The list is emptied first, so repeated calls leave sixty items and do not pile up.
  std::vector<item_t>& items = item_section_for_change(game_data_store().items).items;
  items.clear();
  for (std::int32_t n = 0; n < 60; ++n) {
    // Two of every three items are weapons: n = 0 and 1 are, n = 2 is a potion.
    const bool weapon = n % 3 != 2;
    item_t item(find_unitinf(weapon ? first_weapon + n % weapon_kinds : potion), 2);
    if (weapon) {
      // Even n goes to the member. Odd n goes to someone else: n = 1 gives member + 2 and n = 3
      // gives member + 4. That leaves 20 weapons on each side.
      item.owner_or_count = n % 2 == 0 ? member : member + 1 + n % 4;
      item.appends[0] = 1 + n % 9;
    } else {
      // The same field that names a weapon's wearer holds the count of a stack, here 5 potions.
      item.owner_or_count = 5;
    }
    items.push_back(item);
  }
}

void BM_AnyPassive(benchmark::State& state)
{
  install();
  reset_store();
  fill_inventory();
  passive_unit_t unit{member_passives(member)};
  condition_list_t conditions;
  const tobiro::info::passiveinf_t* record = &passive_records_of(first_weapon)[1];
  for (int n = 0; n < 5; ++n) conditions.insert(5, {.passive = record});
  // Two entries carry a record and the third has a null one, so the search meets both cases.
  const append_conditions_t appends{{{5, record}, {5, record}, {5, nullptr}}};
  unit.conditions = &conditions;
  unit.appends = &appends;
  // None of the passives written above sets target1 to 12345, so no match ends the search early
  // and the full walk is timed.
  const auto none = [](const tobiro::info::passiveinf_t& r) { return r.target1 == 12345; };
  for (auto _ : state) benchmark::DoNotOptimize(any_passive(unit, 5, none));
}
BENCHMARK(BM_AnyPassive);

void BM_FillMemberPassivesWith60Items(benchmark::State& state)
{
  install();
  reset_store();
  fill_inventory();
  for (auto _ : state) {
    // A new map for each pass, so building and freeing it belong to the measured cost.
    passive_map_t map;
    fill_member_passives(map, member);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetLabel("60 items");
}
BENCHMARK(BM_FillMemberPassivesWith60Items)->Unit(benchmark::kMicrosecond);

void BM_HundredStacksOf99IntoStorage(benchmark::State& state)
{
  install();
  item_t stack(find_unitinf(potion), 2);
  // A count of 99 is the potion's limit, so every stack arrives full and has no room to take from
  // another.
  stack.set_count(99);
  for (auto _ : state) {
    item_list_t storage;
    // Twice the number of stacks added, so 100 full stacks stay well below it.
    storage.capacity = 200;
    for (int n = 0; n < 100; ++n)
      if (storage.can_add(stack) == item_allowed) storage.add(stack);
    benchmark::DoNotOptimize(storage.items.size());
  }
}
BENCHMARK(BM_HundredStacksOf99IntoStorage)->Unit(benchmark::kMillisecond);

}  // namespace
