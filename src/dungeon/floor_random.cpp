/*
 * Draws integers between two bounds; the shorter overload hands the shared outcome generator to
 * the one that takes an engine.
 */
#include "dungeon/floor_random.h"

#include <algorithm>

namespace tobiro::stratum {

std::int32_t random_between(std::int32_t a, std::int32_t b) { return random_between(xorshift128_outcome(), a, b); }

std::int32_t random_between(xorshift128_state_t& engine, std::int32_t a, std::int32_t b)
{
  if (a == b) return a;
  return random_int(engine, std::min(a, b), std::max(a, b));
}

}  // namespace tobiro::stratum
