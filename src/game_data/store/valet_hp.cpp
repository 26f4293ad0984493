/*
 * Works out a valet's maximum hit points from its unit record and level, and reads or writes the
 * current hit points held in the party status. The maximum is computed on each call and is not
 * stored. set_valet_hp does not compare hp with that maximum, so a caller that needs the bound
 * must apply it first.
 */
#include "game_data/store/valet_hp.h"

#include <algorithm>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_roster.h"
#include "game_data/unit_stats.h"

namespace tobiro::data {

double unit_max_hp(const info::unitinf_t& unit, std::int32_t level)
{
  const stat_block_t base{unit.stats[0], unit.stats[1], unit.stats[2], unit.stats[3]};
  const info::growinf_t* grow = find_growinf(unit.growth_id);
  if (grow == nullptr) return std::max(base[0], 1.0);
  const stat_block_t factors{grow->factors[0], grow->factors[1], grow->factors[2], grow->factors[3]};
  const stat_block_t addends{grow->addends[0], grow->addends[1], grow->addends[2], grow->addends[3]};
  return std::max(grow_stats_to_level(level, base, factors, addends)[0], 1.0);
}

double valet_max_hp(std::int32_t id)
{
  const info::unitinf_t* unit = find_unitinf(id);
  if (unit == nullptr) return 1.0;
  const valet_t* v = find_valet_for_reading(id);
  // A race outside the roster is measured at the level add_valet first gives a new valet.
  return unit_max_hp(*unit, v ? v->level_state.level : valet_initial_level(*unit));
}

double valet_hp(std::int32_t id)
{
  if (id == 0) return 0.0;
  status_t& status = status_section_get();
  const auto it = status.units.find(id);
  return it == status.units.end() ? full_hp : it->second.get().hp;
}

bool set_valet_hp(std::int32_t id, double hp)
{
  if (id == 0) return false;
  status_t& status = status_section_for_change();
  unit_state_holder_t& entry = status.units[id];
  entry.name("status unit state");
  entry.for_change().hp = hp;
  return true;
}

}  // namespace tobiro::data
