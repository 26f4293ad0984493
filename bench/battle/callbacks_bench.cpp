// The presentation callbacks of one skill use with 20 subjects on a 60×60
// cave floor: the 20 moved units refocused into the use's action, each
// subject's settlement reports (a log line, a level change and its
// condition icons) written into the action, and the walk that wakes the
// traps on the floor (target: under 100 µs).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench_battle.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/trap_ignition.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "battle/turn/procedure/refocus.h"
#include "battle/turn/helpers/cell_snapshot.h"

namespace {

using namespace tobiro;

constexpr int floor_side = 60;
constexpr std::size_t subject_count = 20;

void BM_SkillUseCallbacks(benchmark::State& state)
{
  battle::system_t& system = bench_battle::open_bench_battle(floor_side);
  system.registry.units().clear();
  const auto units = bench_battle::place_bench_enemies(system, floor_side, subject_count + 1);
  if (units.size() < subject_count + 1) {
    state.SkipWithError("the floor has too few open cells");
    return;
  }
  // The last one stands in for the player's unit.
  system.registry.keep_player(units.back());
  battle::turn::unit_moves_t moves;
  for (std::size_t i = 0; i < subject_count; ++i)
    moves.units[units[i]->id] = {units[i], battle::turn::unit_cell(*units[i]) - 1};
  std::vector<std::shared_ptr<battle::ltrap_t>> traps;
  for (int x = 1; x < floor_side && traps.size() < subject_count; x += 3)
    if (auto trap = std::dynamic_pointer_cast<battle::ltrap_t>(
            system.population.add_lower(*data::find_unitinf(battle_kit::trap_plain), {x, 1}, 0, 0)))
      traps.push_back(trap);

  const std::u16string line = u"experience";
  for (auto _ : state) {
    for (const auto& trap : traps) trap->ext = true;
    battle::act::action_t action;
    action.system = &system;
    battle::turn::refocus_moved_units(moves, action, true);
    battle::turn::action_order_sink_t sink(action);
    for (std::size_t i = 0; i < subject_count; ++i) {
      const battle::unit::unit_t& unit = *units[i];
      sink.log_line(line, {unit.id});
      sink.level_up({unit.type_word(), unit.id, unit.area(), unit.level(), unit.hp(), unit.max_hp(), false, 1, 1});
      sink.actor_condition(unit.id, unit.sorted_passive32_values(), {});
    }
    for (const auto& [cell, lower] : system.registry.lowers()) battle::logic::ignite_dormant_trap(action, *lower);
    benchmark::DoNotOptimize(action.suborders.data());
  }
}
BENCHMARK(BM_SkillUseCallbacks)->Unit(benchmark::kMicrosecond);

}  // namespace
