/*
 * Filters the drop candidates for the floor's level and the difficulty, counted as 0 when there is
 * none, down to the records whose race_id equals the wanted class; unknown ids are skipped, and no
 * match gives an empty list.
 */
#include "battle/system/floor_loot.h"

#include "battle/system/battle_system.h"
#include "game_data/drop_tables.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

std::vector<std::pair<double, const info::unitinf_t*>> floor_loot(const system_t& system, std::int32_t item_class)
{
  std::vector<std::pair<double, const info::unitinf_t*>> loot;
  const std::int32_t d = system.difficulty() ? system.difficulty()->level : 0;
  for (const data::weighted_id_t& entry : data::drop_candidates(system.strata.floor_state().level, d).entries) {
    const info::unitinf_t* record = data::find_unitinf(entry.id);
    if (record && record->race_id == item_class) loot.emplace_back(entry.weight, record);
  }
  return loot;
}

}  // namespace tobiro::battle
