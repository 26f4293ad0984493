// How the game data draws from its small saveable generators, so that the
// same states always give the same results: doubles in [0, 1), chances,
// bounded integers and optional saved states.
#pragma once

#include <cstdint>
#include <memory>

#include "game_data/store/xorshift.h"
#include "foundation/random.h"
#include "tlib/tdx_value.h"

namespace tobiro::Xorshift {

// Uniform in [0, 1) from two steps: the low words a and b of the two new
// states give (a + b * 2^32) / 2^64.
double xorshift64_canonical(xorshift_t<64>& g);
// Uniform in [0, 1) from two steps of 31 bits each.
inline double xorshift32_canonical(xorshift_t<32>& g) { return ::xorshift32_canonical(g.state); }

// True when p >= 1 and false when p <= 0 (or NaN), both without drawing;
// otherwise p > a uniform draw.
bool chance(double p, xorshift_t<64>& g);
bool chance(double p, xorshift_t<32>& g);
// Two consecutive 32-bit streams; the second is used when the flag is set.
bool chance_on_pair(xorshift_t<32>* pair, double p, bool second);

// Draw adapters that feed the integer operations: bits per draw and the
// largest value a draw gives.
struct draw64_t {
  xorshift_t<64>& g;
  static constexpr unsigned bits = 32;
  static constexpr std::uint32_t largest = 0xFFFFFFFFu;
  std::uint32_t operator()() { return g(); }
};
struct draw32_t {
  xorshift_t<32>& g;
  static constexpr unsigned bits = 31;
  static constexpr std::uint32_t largest = 0x7FFFFFFFu;
  std::uint32_t operator()() { return xorshift32_step(g.state); }
};

// Appends draws until 32 bits are collected (32-bit arithmetic).
template <class Draw>
std::uint32_t rng_full_32(Draw draw)
{
  std::uint32_t r = 0;
  for (unsigned collected = 0; collected < 32; collected += Draw::bits)
    r = static_cast<std::uint32_t>((std::uint64_t{r} << Draw::bits) | draw());
  return r;
}

// Uniform in [0, n) for n >= 1, by rejection of the top partial block.
template <class Draw>
std::uint32_t rng_below_32(Draw draw, std::uint32_t n)
{
  if (n <= 1) return 0;
  for (;;) {
    std::uint32_t r = 0;
    std::uint32_t m = 0;
    while (m < n - 1) {
      r = static_cast<std::uint32_t>((std::uint64_t{r} << Draw::bits) | draw());
      m = static_cast<std::uint32_t>((std::uint64_t{m} << Draw::bits) | Draw::largest);
    }
    if (r / n < m / n || m % n == n - 1) return r % n;
  }
}

// Uniform in [lo, hi] (lo <= hi); lo == hi takes no draw.
template <class Draw>
std::int32_t uniform_int_draw32(Draw draw, std::int32_t lo, std::int32_t hi)
{
  const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo);
  const std::uint32_t r = span == 0xFFFFFFFFu ? rng_full_32(draw) : rng_below_32(draw, span + 1);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + r);
}

// A new shared generator, seeded from the seed source.
std::shared_ptr<xorshift_t<64>> make_shared_xorshift64();

// Reads an optional saved state at position (advancing it when an element
// is consumed). A null element empties the holder; a number sets the state,
// making a generator when the holder has none. Answers whether an element
// was consumed and, for a non-null one, whether it was a number.
using tdx_element_iterator_t = tdx_value_t::array_t::const_iterator;
bool read_optional_xorshift_state(std::shared_ptr<xorshift_t<64>>& holder, tdx_element_iterator_t& position,
                                  tdx_element_iterator_t end);

}  // namespace tobiro::Xorshift
