/*
 * Rolls first whether anything breaks at all and then, for n of 2 or more, picks a weighted count
 * of 1 to 3 and cuts it down to n, both rolls on the same dungeon stream.
 */
#include "battle/logic/actions/extra_count_roll.h"

#include <algorithm>
#include <array>

#include "game_data/bt_config.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {

std::int32_t extra_count_roll(std::int32_t n)
{
  if (n <= 0) return 0;
  data::dungeon_stream_t& stream = data::dungeon_section_for_change().stream(stream_breakage);
  if (!Xorshift::chance(data::bt_config_double_or(data::config_break_chance, 0.0), stream)) return 0;
  if (n < 2) return 1;
  std::array<double, 3> weights{};
  double total = 0.0;
  // Rounding may exhaust the draw: the last weighted outcome takes it.
  std::int32_t count = 1;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    weights[i] =
        std::max(0.0, data::bt_config_double_or(data::config_break_weights_first + static_cast<std::int32_t>(i), 0.0));
    total += weights[i];
    if (weights[i] > 0.0) count = static_cast<std::int32_t>(i) + 1;
  }
  if (total <= 0.0) return 1;
  double left = Xorshift::xorshift32_canonical(stream) * total;
  // With weights 5, 3 and 2 and a draw of 0.6, left starts at 6.0, is not below 5, drops to 1.0
  // and is below 3, so the count is 2.
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0.0) continue;
    if (left < weights[i]) {
      count = static_cast<std::int32_t>(i) + 1;
      break;
    }
    left -= weights[i];
  }
  return std::min(count, n);
}

}  // namespace tobiro::battle::logic
