// The placement candidates of a 60×60 floor with the player and 50 other
// units on it (target: under 1 ms), and the fill of such a floor with 30
// enemies, 20 stops and its traps and items (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/kit/battle_world.h"
#include "battle/kit/stand_in_unit.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_save.h"
#include "game_data/record_queries.h"

#include "bench_battle.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

std::shared_ptr<battle_kit::stand_in_unit_t> stand_at(system_t& system, horizontal_t<int> cell, std::int32_t type,
                                                      bool leader)
{
  auto unit = std::make_shared<battle_kit::stand_in_unit_t>();
  unit->id = system.registry.id_counter()++;
  unit->type = type;
  unit->cell = cell;
  unit->flags[0] = leader ? 1 : 0;
  system.registry.units()[unit->id] = unit;
  return unit;
}

void BM_PlacementCells(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(60);
  stand_at(system, {30, 30}, unit_type_player, true);
  for (int i = 0; i < 50; ++i) stand_at(system, {3 + i, 3 + (i * 7) % 50}, unit_type_enemy, false);
  for (auto _ : state)
    benchmark::DoNotOptimize(system.population.placement_cells({.margin = 3, .exclude_player_room = true}));
  battle_release();
}
BENCHMARK(BM_PlacementCells)->Unit(benchmark::kMicrosecond);

void BM_PopulateFloor(benchmark::State& state)
{
  // The enemies are the real unit classes, as the game makes them. Without
  // a floor of the tables no stop, trap or item table answers.
  unit_maker_t& previous_maker = unit_maker().install(unit::unit_classes_maker());
  system_t& system = bench_battle::open_bench_battle(60, battle_kit::floor_plain);
  const std::shared_ptr<battle_kit::stand_in_unit_t> player = stand_at(system, {30, 30}, unit_type_player, true);
  race_distributer_t& races = system.population.race_distributer();
  races.entries = {{1.0, battle_kit::race_enemy}};
  races.pick();
  const std::int8_t stops[2] = {20, 20};
  for (auto _ : state) {
    state.PauseTiming();
    system.registry.units().clear();
    system.registry.units()[player->id] = player;
    system.registry.lowers().clear();
    // The last fill's enemies leave the turn chain as a turn's first walk
    // drops them in the game; kept, the chain would grow with every
    // iteration and the figure with it.
    system.registry.chain().walk([](const std::shared_ptr<unit_t>&) { return false; });
    state.ResumeTiming();
    system.population.add_initial_enemies(0, 30);
    system.population.add_stops(stops, {.room_pass = true});
    system.population.add_initial_traps(true, false);
    system.population.add_initial_items(true);
  }
  state.counters["units"] = double(system.registry.units().size());
  state.counters["objects"] = double(system.registry.lowers().size());
  battle_release();
  unit_maker().install(previous_maker);
}
BENCHMARK(BM_PopulateFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
