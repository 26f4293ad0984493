// One whole turn: the player waits while 4 valets and 100 enemies take
// their decisions as in the game on a generated 60×60 floor holding 300
// floor objects (target: under 5 ms median, of the 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/kit/battle_world.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/placement_rule.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/unit_seam.h"
#include "battle/turn/helpers/npc_turn_procedure.h"
#include "battle/turn/procedure/engine_turn_skill_uses.h"
#include "battle/turn/procedure/npc_turn.h"
#include "battle/turn/procedure/rules_unit_turns.h"
#include "battle/turn/procedure/run_turn.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/unit_save.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/item_record.h"
#include "shell/main_window.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

DIApplication input;

constexpr int floor_side = 60;
constexpr std::size_t valet_count = 4;
constexpr std::size_t enemy_count = 100;
constexpr std::size_t object_count = 300;

// The open cells of the floor where a unit may stand, row by row.
std::vector<horizontal_t<int>> open_cells(const system_t& system, std::int32_t record_id)
{
  std::vector<horizontal_t<int>> cells;
  for (int y = 0; y < floor_side; ++y)
    for (int x = 0; x < floor_side; ++x)
      if (logic::placement_free(system, {x, y}, record_id, 1, logic::placement_kind_unit, false))
        cells.push_back({x, y});
  return cells;
}

void BM_OneTurn(benchmark::State& state)
{
  battle_kit::install_battle_world();
  data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &input;
  scoped_install<unit_maker_t> unit_classes(unit_maker(), unit::unit_classes_maker());
  // The valets and enemies decide and use skills as in the game.
  scoped_install<turn::npc_turn_procedure_t> npc_turns(turn::npc_turn_procedure(), turn::turn_step_procedure());
  scoped_install<turn::unit_turns_t> unit_turns(turn::unit_turns(), turn::rules_unit_turns());
  scoped_install<turn::turn_skill_uses_t> skill_uses(turn::turn_skill_uses(), turn::engine_turn_skill_uses());
  battle_initialize(false, true);
  system_t& system = *running_system();
  system.strata.load_fixed_stratum(floor_side, floor_side, "cave", 2, false);
  system.registry.units().clear();
  const std::vector<horizontal_t<int>> cells = open_cells(system, battle_kit::race_fighter);
  if (cells.size() < 1 + valet_count + enemy_count + object_count) {
    state.SkipWithError("the floor has too few open cells");
    return;
  }
  std::size_t next = 0;
  const auto player =
      unit_maker()->make_player(system, *data::find_unitinf(battle_kit::race_player), cells[next++], 4, nullptr);
  system.registry.keep_player(player);
  system.registry.units()[player->id] = player;
  for (std::uint32_t v = 0; v < valet_count; ++v) {
    const auto valet =
        unit_maker()->make_valet(system, *data::find_unitinf(battle_kit::race_valet), cells[next++], 4, 0, v);
    system.register_and_renumber(valet);
    system.registry.units()[valet->id] = valet;
  }
  // The enemies spread over the floor, every third open cell.
  const info::unitinf_t& fighter = *data::find_unitinf(battle_kit::race_fighter);
  for (std::size_t e = 0; e < enemy_count; ++e, next += 3) {
    const auto enemy =
        unit_maker()->make_enemy(system, fighter, cells[next], 4, 1, type_word_enemy, system.streams.seeds);
    system.registry.units()[enemy->id] = enemy;
  }
  const info::unitinf_t& herb = *data::find_unitinf(battle_kit::item_herb);
  const info::unitinf_t& trap = *data::find_unitinf(battle_kit::trap_plain);
  for (std::size_t o = 0; o < object_count; ++o) {
    const horizontal_t<int> cell = cells[cells.size() - 1 - o];
    const std::shared_ptr<lower_t> object =
        o % 3 == 0 ? std::shared_ptr<lower_t>(
                         make_trap(&system, system.registry.id_counter(), trap, cell, 0, true, trap_lasts))
                   : make_item(&system, system.registry.id_counter(), herb, cell, data::item_t(&herb, 1));
    system.population.append_lower(std::int32_t(grid_no_of(cell)), object);
  }
  auto& acting = dynamic_cast<unit::unit_t&>(*player);
  const turn::turn_command_t wait = [](act::order_list_t&, std::shared_ptr<act::action_t>&, std::int32_t&) {
    return true;
  };
  std::size_t orders = 0;
  for (auto _ : state) {
    logic::take_action_serial();
    const act::order_list_t list = turn::run_turn(acting, wait, false, false);
    orders = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["units"] = double(system.registry.units().size());
  state.counters["objects"] = double(system.registry.lowers().size());
  state.counters["orders"] = double(orders);
  battle_release();
}
// Each iteration plays the next turn of one battle, and a turn costs more as
// the enemies close in on the party: a count the library chose from the time
// taken would weigh a faster build with later, dearer turns. A hundred turns
// from the same start keep runs comparable.
BENCHMARK(BM_OneTurn)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
