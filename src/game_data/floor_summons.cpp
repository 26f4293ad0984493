/*
 * Reads a floor record's 16 weights as whole numbers, all or nothing: the first entry that does
 * not fit ends the loop and the caller gets no list.
 */
#include "game_data/floor_summons.h"

#include <cmath>

#include "foundation/log.h"
#include "game_data/records/floor_records.h"

namespace tobiro::data {

std::optional<std::array<std::int32_t, 16>> floor_summon_list(const info::floorinf_t* floor)
{
  if (!floor) return std::nullopt;
  std::array<std::int32_t, 16> races{};
  for (std::size_t i = 0; i < races.size(); ++i) {
    const float value = floor->weights[i];
    // 2^31 is exact as a float, so every value strictly inside truncates into range.
    if (!std::isfinite(value) || value <= -2147483648.0f || value >= 2147483648.0f) {
      debug_log("floor %d: summon entry %zu (%g) is no race id; the floor has no summon list", floor->id, i,
                double(value));
      return std::nullopt;
    }
    // The cast cuts toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
    races[i] = static_cast<std::int32_t>(value);
  }
  return races;
}

}  // namespace tobiro::data
