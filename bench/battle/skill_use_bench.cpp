// One skill use from set-up to costs: five attacks on 30 units spread over
// a generated 60×60 floor (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/kit/battle_world.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/execute_skill.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "shell/main_window.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

DIApplication input;

void BM_UseOfFiveAttacksOnThirtyTargets(benchmark::State& state)
{
  battle_kit::install_battle_world();
  data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &input;
  battle_initialize(false, true);
  system_t& system = *running_system();
  system.load_fixed_stratum(60, 60, "cave", 2, false);
  system.units.clear();
  const info::unitinf_t& record = *data::find_unitinf(battle_kit::race_fighter);
  std::vector<std::shared_ptr<unit::enemy_unit_t>> units;
  for (int y = 0; y < 60 && units.size() < 30; y += 2)
    for (int x = 0; x < 60 && units.size() < 30; x += 3) {
      if (!logic::placement_free(system, {x, y}, record.id, 1, logic::placement_kind_unit, false)) continue;
      auto unit = std::make_shared<unit::enemy_unit_t>(
          unit::make_unit_init(&system, system.id_counter, system.seeds, record, {x, y}, 4, type_word_enemy), 1);
      system.units[unit->id] = unit;
      units.push_back(unit);
    }
  const std::shared_ptr<unit::unit_t> user = units.front();
  const info::skillinf_t* skill = data::find_skillinf(battle_kit::skill_five_strikes);
  std::size_t subjects = 0;
  for (auto _ : state) {
    state.PauseTiming();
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
    subjects = order ? order->subjects.size() : 0;
  }
  state.counters["units"] = double(units.size());
  state.counters["subjects"] = double(subjects);
  units.clear();
  battle_release();
}
BENCHMARK(BM_UseOfFiveAttacksOnThirtyTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
