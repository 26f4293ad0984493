// The floor objects' cell index: 500 objects and 10,000 rectangle queries
// (target: under 5 ms); saving and restoring 100 units (target: under 5 ms
// each way); chain queries over a party of a player and ten valets
// (target: under 1 µs each).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/kit/battle_world.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/unit/cell_index.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_save.h"
#include "battle/unit/valet_unit.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "tlib/tdx_value.h"
#include "shell/main_window.h"
#include "tlib/tdx_writer.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

// Each pass builds a fresh index, so the time covers the 500 insertions as well as the 10,000
// queries. The objects themselves are made once.
void BM_CellIndexQueries(benchmark::State& state)
{
  stratum::set_current_floor_size(60, 60);
  std::vector<std::shared_ptr<lower_t>> objects;
  std::uint32_t x = 12345;
  for (int i = 0; i < 500; ++i) {
    auto o = std::make_shared<lower_t>();
    o->id = i;
    // Unsigned arithmetic wraps by definition, and the fixed seed gives the same cells on every
    // run.
    x = x * 1103515245u + 12345u;
    // Both shifted values fit a non-negative int, so the remainders stay within 0 to 59, inside
    // the floor set above. Several objects may share a cell.
    o->cell = {int(x >> 16) % 60, int(x >> 8) % 60};
    objects.push_back(std::move(o));
  }
  for (auto _ : state) {
    unit::cell_index_t index;
    for (const auto& o : objects) index.add(o);
    std::size_t found = 0;
    for (int q = 0; q < 10000; ++q) {
      // The corner sweeps 58×58 positions row by row, and left + 3 and top + 3 never pass 60. For
      // q = 9999, left is 23 and top is 172 % 58 = 56.
      const int left = q % 58, top = (q / 58) % 58;
      // As 58 is even, q and left are odd together: odd columns always ask for the list, even
      // columns only whether anything is there.
      if (q % 2)
        found += index.objects_in_rect({left, top, left + 3, top + 3}).size();
      else
        found += index.any_in_rect({left, top, left + 3, top + 3}) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_CellIndexQueries)->Unit(benchmark::kMillisecond);

// The units belong to no battle: the system pointer is null. They fill two rows, so i = 99 stands
// at (49, 1) with direction 3. The world and its data must be installed before the record is
// looked up.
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

// Writes one array with one object per unit, in the order given. Each child is ended before the
// next one opens, and the root is finished last to yield the bytes.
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

// The bytes are made once; each pass times parsing them, rebuilding the units and dropping them
// again.
void BM_RestoreUnits(benchmark::State& state)
{
  const std::vector<std::uint8_t> bytes = save_all(hundred_units());
  const info::unitinf_t& record = *data::find_unitinf(battle_kit::race_player);
  for (auto _ : state) {
    // The cursor starts again at the first byte, so every pass reads the whole buffer.
    tdx_cursor cursor = bytes.data();
    const tdx_value_t doc = tdx_parse(cursor, bytes.data() + bytes.size(), false);
    std::int32_t serial = 1;
    std::vector<std::shared_ptr<battle::unit_t>> restored;
    // The root must be an array, as save_all writes it. One record serves for all, since
    // hundred_units builds every unit from it.
    for (const tdx_value_t& g : *doc.array()) restored.push_back(unit::restore_unit(nullptr, serial, record, g));
    benchmark::DoNotOptimize(restored);
  }
}
BENCHMARK(BM_RestoreUnits)->Unit(benchmark::kMillisecond);

// Lives at file scope because g_input still points to it after party_of_ten has returned.
DIApplication input;

// A running battle with the player at (5, 5) and ten valets in a line
// below it, all adjacent.
struct party_t {
  std::shared_ptr<unit::player_unit_t> player;
  // Index i holds the valet with chain key i, at cell (5, 6 + i).
  std::vector<std::shared_ptr<unit::valet_unit_t>> valets;
};

party_t party_of_ten()
{
  battle_kit::install_battle_world();
  data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &input;
  battle_initialize(false, true);
  // Valid only once battle_initialize has started the battle.
  system_t& system = *running_system();
  party_t party;
  std::int32_t serial = 1;
  party.player = std::make_shared<unit::player_unit_t>(unit::make_unit_init(
      &system, serial, {1, 2, 3, 4}, *data::find_unitinf(battle_kit::race_player), {5, 5}, 4, type_word_player));
  system.registry.units()[party.player->id] = party.player;
  // Ten different races, one for each pass of the loop below.
  const int races[] = {battle_kit::race_valet,   battle_kit::race_enemy,  battle_kit::race_big,
                       battle_kit::race_fighter, battle_kit::race_object, battle_kit::race_double,
                       battle_kit::race_actor,   battle_kit::race_hollow, battle_kit::race_marked,
                       battle_kit::race_swapped};
  for (std::uint32_t i = 0; i < 10; ++i) {
    auto valet = std::make_shared<unit::valet_unit_t>(
        unit::make_unit_init(&system, serial, {1, 2, 3, 4}, *data::find_unitinf(races[i]), {5, 6 + int(i)}, 4,
                             type_word_valet),
        0, chain_key_t{i, false});
    system.registry.units()[valet->id] = valet;
    system.register_unit(valet);
    // Moved last, because the pointer is empty afterwards and the registry lines still need it.
    party.valets.push_back(std::move(valet));
  }
  return party;
}

void BM_ChainSegment(benchmark::State& state)
{
  const party_t party = party_of_ten();
  // Valet 5 stands at (5, 11), with five valets before it and four after.
  for (auto _ : state) benchmark::DoNotOptimize(unit::chain_segment(*party.valets[5]));
  battle_release();
}
BENCHMARK(BM_ChainSegment);

void BM_ChainNext(benchmark::State& state)
{
  const party_t party = party_of_ten();
  for (auto _ : state) benchmark::DoNotOptimize(party.valets[4]->chain_next(true));
  battle_release();
}
BENCHMARK(BM_ChainNext);

}  // namespace
