/*
 * Turns elapsed turns into stage announcements. A check either compares against the cached
 * threshold or, when that is 0, searches the configured ones; reaching a stage resets the cache,
 * so the next check searches again.
 */
#include "battle/system/floor_stage.h"

#include <algorithm>

#include "game_data/bt_config.h"

namespace tobiro::battle {

void floor_stage_t::check(std::uint32_t elapsed, bool quiet, const std::function<void(std::int32_t, bool)>& announce)
{
  const std::int32_t count = data::bt_config_int_or(data::config_stage_count, 0);
  if (next_threshold != 0) {
    if (next_threshold <= elapsed && next_threshold < 0x7FFFFFFFu) reach(next_index, elapsed, count, quiet, announce);
    return;
  }
  next_threshold = 0x7FFFFFFFu;
  next_index = -1;
  // Searching from the last stage down skips overtaken ones: with thresholds 100, 200 and 300, a
  // first check at 250 announces only index 1, and the next check caches 300.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const std::uint32_t t = std::uint32_t(
        std::max(data::bt_config_int_or(data::config_stage_threshold_first + data::config_stage_stride * i, 0), 0));
    if (t <= last_elapsed) return;
    if (t <= elapsed) {
      reach(i, elapsed, count, quiet, announce);
      if (!quiet) return;
      continue;
    }
    next_threshold = t;
    next_index = i;
  }
}

void floor_stage_t::reach(std::int32_t index, std::uint32_t elapsed, std::int32_t count, bool quiet,
                          const std::function<void(std::int32_t, bool)>& announce)
{
  next_threshold = 0;
  last_elapsed = elapsed;
  final_stage = count != 0 && index + 1 >= count;
  stage = index;
  announce(index, quiet);
}

}  // namespace tobiro::battle
