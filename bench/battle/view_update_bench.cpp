// One view update of the player's unit with 100 units and 300 floor
// objects on a generated 60×60 floor, flushed into an action (target:
// under 50 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/kit/battle_world.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/placement_rule.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/unit_seam.h"
#include "battle/turn/views/view_scope.h"
#include "battle/turn/views/view_updates.h"
#include "battle/unit/unit_base.h"
#include "battle/unit/unit_save.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/item_record.h"
#include "shell/main_window.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;

// Has static storage because g_input is left pointing at it when BM_ViewUpdate returns; a local
// would leave that pointer dangling.
DIApplication view_input;

constexpr int floor_side = 60;
constexpr std::size_t unit_count = 100;
constexpr std::size_t object_count = 300;

void BM_ViewUpdate(benchmark::State& state)
{
  battle_kit::install_battle_world();
  data::reset_all();
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &view_input;
  // Must be a named local: it then lives to the end of the function, past every unit_maker() call
  // below, whereas a temporary would be destroyed at the end of this statement.
  scoped_install<unit_maker_t> unit_classes(unit_maker(), unit::unit_classes_maker());
  battle_initialize(false, true);
  system_t& system = *running_system();
  system.strata.load_fixed_stratum(floor_side, floor_side, "cave", 2, false);
  system.registry.units().clear();
  // Filled row by row after the registry is emptied and before anything is placed, so the indices
  // used below stay fixed while units and objects are added.
  std::vector<horizontal_t<int>> cells;
  for (int y = 0; y < floor_side; ++y)
    for (int x = 0; x < floor_side; ++x)
      if (logic::placement_free(system, {x, y}, battle_kit::race_fighter, 1, logic::placement_kind_unit, false))
        cells.push_back({x, y});
  // The bound is 1 + 200 + 300 = 501 cells. The player takes index 0 and enemies the odd indices 1
  // to 199, while objects count back from the end. With exactly 501 cells the objects fill 201 to
  // 500, so the two ranges can't meet.
  if (cells.size() < 1 + unit_count * 2 + object_count) {
    state.SkipWithError("the floor has too few open cells");
    return;
  }
  const auto player =
      unit_maker()->make_player(system, *data::find_unitinf(battle_kit::race_player), cells[0], 4, nullptr);
  system.registry.keep_player(player);
  system.registry.units()[player->id] = player;
  const info::unitinf_t& fighter = *data::find_unitinf(battle_kit::race_fighter);
  for (std::size_t e = 0; e < unit_count; ++e) {
    const auto enemy =
        unit_maker()->make_enemy(system, fighter, cells[1 + 2 * e], 4, 1, type_word_enemy, system.streams.seeds);
    system.registry.units()[enemy->id] = enemy;
  }
  const info::unitinf_t& herb = *data::find_unitinf(battle_kit::item_herb);
  for (std::size_t o = 0; o < object_count; ++o) {
    const horizontal_t<int> cell = cells[cells.size() - 1 - o];
    system.population.append_lower(std::int32_t(grid_no_of(cell)), make_item(&system, system.registry.id_counter(),
                                                                             herb, cell, data::item_t(&herb, 1)));
  }
  auto& viewer = dynamic_cast<unit::unit_t&>(*player);
  turn::view_recorder_t& recorder = turn::floor_view_recorder();
  // Declared outside the loop, so all iterations share one shown state, while the update and the
  // action are made anew each time and carry nothing over.
  logic::shown_state_t shown;
  for (auto _ : state) {
    logic::scoped_t update;
    update.shown_state = &shown;
    recorder.note_all_sighted(system, viewer, 4, update);
    act::action_t action;
    turn::flush_view_update(action, update, false, 2, false);
    benchmark::DoNotOptimize(action.suborders.data());
  }
  // Both counters read the registry, so they have to be taken before battle_release().
  state.counters["units"] = double(system.registry.units().size());
  state.counters["objects"] = double(system.registry.lowers().size());
  battle_release();
}
BENCHMARK(BM_ViewUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
