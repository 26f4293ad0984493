#include <climits>
#include <cmath>

#include "battle/system/battle_system.h"
#include "game_data/bt_config.h"
#include "game_data/records/floor_records.h"

namespace tobiro::battle {

std::int32_t system_t::scaled_points(std::int32_t amount, bool with_summon) const
{
  double a = amount;
  if (with_summon) a *= data::bt_config_double_or(52, 1.0);
  if (stage.stage >= 0) a *= data::bt_config_double_or(stage.stage * 3 + 56, 1.0);
  const double factor = difficulty ? difficulty->factors[3] : 1.0;
  // Data that scales past the integer range gives its nearest end.
  const double points = std::trunc(factor * a + 0.5);
  if (!(points > double(INT_MIN))) return INT_MIN;
  return points < double(INT_MAX) ? std::int32_t(points) : INT_MAX;
}

bool system_t::pop_until_living()
{
  while (!flagged_units.empty()) {
    if (const std::shared_ptr<unit_t> unit = flagged_units.back().lock(); unit && unit->hp() >= 1.0) return true;
    flagged_units.pop_back();
  }
  return false;
}

}  // namespace tobiro::battle
