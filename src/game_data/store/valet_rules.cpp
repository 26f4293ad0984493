/*
 * Supplies the level cap, the best experience and the youkon budget from configuration and the
 * "bexp" section, so that callers work under the same limits.
 */
#include "game_data/store/valet_rules.h"

#include <algorithm>

#include "game_data/bt_config.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::data {

std::int32_t valet_level_cap()
{
  static const std::int32_t cap =
      bt_config_int_or(config_valet_level_cap, bt_config_int_or(config_other_level_cap, 99));
  return cap;
}

info::level_result_t& set_valet_level(valet_t& valet, info::level_result_t& out, std::int32_t level, bool reset)
{
  return apply_level_change(valet.level_state, out, level, valet_level_cap(), reset);
}

std::int32_t best_experience(std::int32_t id)
{
  const id_map_t& m = game_data_store().bexp.get();
  const auto it = m.find(id);
  return it == m.end() ? 0 : it->second;
}

std::int32_t youkon_limit(const valet_t& valet, std::size_t i)
{
  const std::int32_t budget = bt_config_int_or(config_valet_youkon_limit, 50);
  if (i == 4) return budget;
  if (i > 3) return 0;
  // For values 1 to 3 the value itself cancels out. With a budget of 50 and values 10, 20, 5,
  // value 2 may reach 50 - 10 - 5 = 35. The limit turns negative when the others exceed the
  // budget.
  const std::int64_t limit =
      std::int64_t{budget} + valet.youkon[i] - valet.youkon[1] - valet.youkon[2] - valet.youkon[3];
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(limit, INT32_MIN, INT32_MAX));
}

}  // namespace tobiro::data
