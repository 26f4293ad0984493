// A whole enemy phase of steps: 100 enemies on a generated 60×60 floor each
// take one step, heading for a doorway in a room and wandering in a
// corridor (target for a phase with uses: under 16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/kit/battle_world.h"
#include "battle/logic/engine/steps.h"
#include "battle/logic/placement_rule.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "dungeon/stratum.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "shell/main_window.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

DIApplication input;

void BM_EnemyPhaseOfSteps(benchmark::State& state)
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
  std::vector<std::shared_ptr<unit::enemy_unit_t>> enemies;
  for (int y = 0; y < 60 && enemies.size() < 100; y += 2)
    for (int x = 0; x < 60 && enemies.size() < 100; x += 3) {
      if (!logic::placement_free(system, {x, y}, record.id, 1, logic::placement_kind_unit, false)) continue;
      auto enemy = std::make_shared<unit::enemy_unit_t>(
          unit::make_unit_init(&system, system.id_counter, system.seeds, record, {x, y}, 4, type_word_enemy), 1);
      system.units[enemy->id] = enemy;
      enemies.push_back(enemy);
    }
  const stratum::implement_t* floor = system.floor();
  std::size_t moves = 0;
  for (auto _ : state) {
    logic::step_orders_t orders;
    for (const auto& enemy : enemies) {
      const int room = floor->room_of(grid_no_of(enemy->cell));
      if (room == -1 || !logic::head_for_doorway(orders, *enemy, room)) logic::wander(orders, *enemy, 0);
    }
    moves = orders.size();
    benchmark::DoNotOptimize(orders.data());
  }
  state.counters["units"] = double(enemies.size());
  state.counters["moves"] = double(moves);
  enemies.clear();
  battle_release();
}
BENCHMARK(BM_EnemyPhaseOfSteps)->Unit(benchmark::kMillisecond);

}  // namespace
