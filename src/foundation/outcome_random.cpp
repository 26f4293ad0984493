/*
 * Holds the outcome generator's single state and draws ranged integers from a given state.
 */
#include "foundation/outcome_random.h"

xorshift128_state_t& xorshift128_outcome()
{
  static xorshift128_state_t outcome{123456789u, 362436069u, 521288629u, 88675123u};
  return outcome;
}

std::int32_t random_int(xorshift128_state_t& state, std::int32_t lo, std::int32_t hi)
{
  const std::uint32_t mapped_lo = static_cast<std::uint32_t>(lo) + 0x80000000u;
  const std::uint32_t n = static_cast<std::uint32_t>(hi) + 0x80000000u - mapped_lo;
  // For the full 32-bit range n + 1 would wrap to 0, so the raw step is used.
  const std::uint32_t r = n == 0xFFFFFFFFu ? xorshift128_step(state) : xorshift128_below(state, n + 1);
  return static_cast<std::int32_t>(mapped_lo + r - 0x80000000u);
}
