// One skill use from set-up to costs: five attacks on 30 units spread over
// a generated 60×60 floor (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/kit/battle_world.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/execute_skill.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"

#include "bench_battle.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

// Times set-up to finished order for one use, with thirty enemies and the first of them as user.
// The battle is opened once, outside the loop, so its cost is not measured.
void BM_UseOfFiveAttacksOnThirtyTargets(benchmark::State& state)
{
  system_t& system = bench_battle::open_bench_battle(60);
  system.registry.units().clear();
  auto units = bench_battle::place_bench_enemies(system, 60, 30);
  const std::shared_ptr<unit::unit_t> user = units.front();
  const info::skillinf_t* skill = data::find_skillinf(battle_kit::skill_five_strikes);
  std::size_t subjects = 0;
  for (auto _ : state) {
    // Healing and the fresh inputs stay off the clock.
    state.PauseTiming();
    // Every unit, the user included, goes back to full hit points, so damage from one pass cannot
    // thin out the targets of the next.
    for (const auto& unit : units) unit->set_hp(unit->max_hp(), true);
    logic::order_list_t orders;
    std::shared_ptr<act::action_t> order;
    logic::skill_use_t use(skill, 0, {}, false);
    std::uint8_t stray = 0;
    logic::use_inputs_t inputs;
    inputs.forced = true;
    inputs.announcement = logic::announce_single;
    state.ResumeTiming();
    benchmark::DoNotOptimize(logic::execute_skill(orders, order, user, stray, use, inputs));
    // The order may still be null after the call, and then the count is 0. Only the last pass's
    // count reaches the counter.
    subjects = order ? order->subjects.size() : 0;
  }
  state.counters["units"] = double(units.size());
  state.counters["subjects"] = double(subjects);
  units.clear();
  battle_release();
}
BENCHMARK(BM_UseOfFiveAttacksOnThirtyTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
