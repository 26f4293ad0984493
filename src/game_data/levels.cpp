/*
 * Keeps level, best level and experience in step with an experience table. A new experience total
 * is turned into a level by set_experience, which hands it to apply_level_change; that caps the
 * level, fits the experience into the level's range through clamp_experience and reports what
 * changed. The forms without a table argument pass on the loaded one.
 */
#include "game_data/levels.h"

#include <algorithm>

#include "game_data/bt_config.h"
#include "game_data/static_tables.h"

namespace tobiro::data {

std::int32_t exp_for_level(std::span<const info::levelinf_t> levels, std::int32_t level)
{
  if (level < 1) return 0;
  // A level past the table costs the unreachable amount, so the last level has no real upper
  // limit.
  if (static_cast<std::size_t>(level) >= levels.size()) return unreachable_experience;
  return levels[static_cast<std::size_t>(level)].experience;
}

void clamp_experience(std::span<const info::levelinf_t> levels, level_state& state, bool reset)
{
  if (reset) state.experience = 0;
  const std::int64_t low = exp_for_level(levels, state.level);
  const std::int32_t next_level = state.level == INT32_MAX ? INT32_MAX : state.level + 1;
  // Experience must lie from this level's threshold to one below the next. With thresholds 100 and
  // 250 that is 100 to 249. The outer max keeps the range from turning inside out when the next
  // threshold is not higher.
  const std::int64_t high = std::max<std::int64_t>(std::int64_t{exp_for_level(levels, next_level)} - 1, low);
  if (state.experience > high) {
    state.experience = static_cast<std::int32_t>(high);
  } else if (state.experience < low) {
    state.experience = static_cast<std::int32_t>(low);
  }
  state.best_level = std::max(state.best_level, state.level);
}

info::level_result_t& apply_level_change(std::span<const info::levelinf_t> levels, level_state& state,
                                         info::level_result_t& out, std::int32_t requested, std::int32_t cap,
                                         bool reset)
{
  const std::int32_t old_level = state.level;
  // Taken before any change, because clamp_experience already raises best_level and the comparison
  // below would then miss a new best.
  const std::int32_t old_best = state.best_level;
  // A request of 0 or less restarts at level 1 with no experience, whatever the cap and reset say.
  if (requested <= 0) {
    state.level = 1;
    state.experience = 0;
  } else {
    // A cap below 1 from the data must not push the level under 1.
    const std::int32_t wanted = std::max(1, std::min(requested, cap));
    if (wanted != state.level) {
      state.level = wanted;
      clamp_experience(levels, state, reset);
    } else if (reset) {
      clamp_experience(levels, state, reset);
    }
  }
  const std::int32_t now = state.level;
  // A new best outranks a plain rise. With best level 5, going from 3 to 6 reports {2, 5, 6}, and
  // going from 3 to 4 reports {1, 5, 5}.
  if (old_best < now) {
    state.best_level = now;
    out = {2, old_best, now};
  } else if (old_level < now) {
    out = {1, old_best, state.best_level};
  } else if (old_level > now) {
    out = {-1, old_best, state.best_level};
  } else {
    out = {0, 0, 0};
  }
  return out;
}

info::level_result_t& set_experience(std::span<const info::levelinf_t> levels, level_state& state,
                                     info::level_result_t& out, std::int32_t experience, std::int32_t cap)
{
  state.experience = std::max(experience, 0);
  // Finds the first record that costs more than the experience; the one before it is the level
  // reached, so the records must ascend by experience. With costs 0, 0, 100, 250 for records 0 to
  // 3, 120 stops at record 3 and gives level 2. An empty table gives level 1 through the clamp.
  const auto it = std::upper_bound(levels.begin(), levels.end(), state.experience,
                                   [](std::int32_t e, const info::levelinf_t& r) { return e < r.experience; });
  const auto position = static_cast<std::int64_t>(it - levels.begin());
  const auto level = static_cast<std::int32_t>(std::clamp<std::int64_t>(position - 1, 1, INT32_MAX));
  return apply_level_change(levels, state, out, level, cap, false);
}

std::int32_t exp_for_level(std::int32_t level) { return exp_for_level(level_table().records(), level); }

void clamp_experience(level_state& state, bool reset) { clamp_experience(level_table().records(), state, reset); }

info::level_result_t& apply_level_change(level_state& state, info::level_result_t& out, std::int32_t requested,
                                         std::int32_t cap, bool reset)
{
  return apply_level_change(level_table().records(), state, out, requested, cap, reset);
}

info::level_result_t& set_experience(level_state& state, info::level_result_t& out, std::int32_t experience,
                                     std::int32_t cap)
{
  return set_experience(level_table().records(), state, out, experience, cap);
}

std::int32_t level_cap(std::int32_t kind)
{
  if (kind == 2) return 32767;
  return bt_config_int_or(kind == 0 ? config_player_level_cap : config_other_level_cap, 100);
}

}  // namespace tobiro::data
