/*
 * Scales reward points by configuration and difficulty, and trims the list of flagged units down
 * to a living one at its back.
 */
#include <climits>
#include <cmath>

#include "battle/system/battle_system.h"
#include "game_data/bt_config.h"
#include "game_data/records/floor_records.h"

namespace tobiro::battle {

std::int32_t rewards_t::scaled_points(std::int32_t amount, bool with_summon) const
{
  double a = amount;
  if (with_summon) a *= data::bt_config_double_or(data::config_summon_points_factor, 1.0);
  if (strata.floor_stage().stage >= 0)
    a *= data::bt_config_double_or(
        strata.floor_stage().stage * data::config_stage_stride + data::config_stage_points_factor_first, 1.0);
  const double factor = hub.difficulty() ? hub.difficulty()->factors[3] : 1.0;
  // Data that scales past the integer range gives its nearest end.
  const double points = std::trunc(factor * a + 0.5);
  // The negated comparison also catches NaN, which could not be cast to an integer.
  if (!(points > double(INT_MIN))) return INT_MIN;
  return points < double(INT_MAX) ? std::int32_t(points) : INT_MAX;
}

bool rewards_t::pop_until_living()
{
  while (!flagged_units_.empty()) {
    // Expired or fallen units are dropped from the back only; those before the living one stay
    // unchecked.
    if (const std::shared_ptr<unit_t> unit = flagged_units_.back().lock(); unit && unit->hp() >= 1.0) return true;
    flagged_units_.pop_back();
  }
  return false;
}

}  // namespace tobiro::battle
