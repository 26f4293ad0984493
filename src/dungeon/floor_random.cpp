#include "dungeon/floor_random.h"

#include <algorithm>
#include <utility>

namespace tobiro::stratum {

std::int32_t random_between(std::int32_t a, std::int32_t b)
{
  if (a == b) return a;
  return random_int(std::min(a, b), std::max(a, b));
}

std::int32_t random_between(xorshift128_state_t& engine, std::int32_t a, std::int32_t b)
{
  std::swap(engine, xorshift128_global());
  const std::int32_t r = random_between(a, b);
  std::swap(engine, xorshift128_global());
  return r;
}

}  // namespace tobiro::stratum
