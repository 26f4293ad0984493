// The battle the battle benchmarks measure in: the kit's world tables, a
// fresh game data, the window's area and a running battle on a fixed cave
// floor, and enemies spread over its free cells. A battle that fills its
// floor stands on a floor of the world's tables, whose level chooses what
// lies on it.
#pragma once

#include <memory>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/kit/battle_world.h"
#include "battle/logic/placement_rule.h"
#include "battle/system/battle_lifecycle.h"
#include "battle/system/battle_system.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/floor/floor_entry.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "shell/main_window.h"

namespace bench_battle {

inline tobiro::battle::system_t& open_bench_battle(int side, int floor_id = 0)
{
  static DIApplication input;
  battle_kit::install_battle_world();
  tobiro::data::reset_all();
  if (const tobiro::info::floorinf_t* record = floor_id ? tobiro::data::find_floorinf(floor_id) : nullptr)
    tobiro::battle::enter_floor(*record);
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  g_input = &input;
  tobiro::battle::battle_initialize(false, true);
  tobiro::battle::system_t& system = *tobiro::battle::running_system();
  // The floor's own load takes its state from the tables; the fixed floor
  // then replaces its grid.
  if (floor_id) system.strata.load_stratum(false);
  system.strata.load_fixed_stratum(side, side, "cave", 2, false);
  return system;
}

// Fighters on the free cells of every second row and third column, up to
// `count` of them.
inline std::vector<std::shared_ptr<tobiro::battle::unit::enemy_unit_t>> place_bench_enemies(
    tobiro::battle::system_t& system, int side, std::size_t count)
{
  namespace battle = tobiro::battle;
  const tobiro::info::unitinf_t& record = *tobiro::data::find_unitinf(battle_kit::race_fighter);
  std::vector<std::shared_ptr<battle::unit::enemy_unit_t>> enemies;
  for (int y = 0; y < side && enemies.size() < count; y += 2)
    for (int x = 0; x < side && enemies.size() < count; x += 3) {
      if (!battle::logic::placement_free(system, {x, y}, record.id, 1, battle::logic::placement_kind_unit, false))
        continue;
      auto enemy = std::make_shared<battle::unit::enemy_unit_t>(
          battle::unit::make_unit_init(&system, system.registry.id_counter(), system.streams.seeds, record, {x, y}, 4,
                                       battle::type_word_enemy),
          1);
      system.registry.units()[enemy->id] = enemy;
      enemies.push_back(enemy);
    }
  return enemies;
}

}  // namespace bench_battle
