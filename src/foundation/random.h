// The game's random numbers: a Mersenne Twister that only seeds, the global
// xorshift128 generator, and small per-object xorshift32 generators. The
// algorithms are written out here so that every build draws the same values.
#pragma once

#include <cstdint>

struct xorshift128_state_t {
  std::uint32_t x, y, z, w;
};

// Fills the four words with non-zero values from the seed source
// (thread-safe).
void SeedRandomWords(std::uint32_t (&words)[4]);

// One step of an xorshift128 state; the result is the new w. Inline, like
// the bounded draw below, because the battle's rules draw in tight loops.
inline std::uint32_t xorshift128_step(xorshift128_state_t& s)
{
  const std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

// The global generator's state, which the floor generator overwrites with a
// floor's seed and which may be swapped with a private state for a while.
// Main thread only.
xorshift128_state_t& xorshift128_global();

std::uint32_t xorshift128_next();

// Uniform over [0, count) from steps of the state (count 1 or more); draws
// in the top partial block of 32-bit values are thrown away. A single value
// needs no draw; drawing anyway would shift every later value of a seeded
// sequence.
inline std::uint32_t xorshift128_below(xorshift128_state_t& state, std::uint32_t count)
{
  if (count <= 1) return 0;
  for (;;) {
    const std::uint32_t v = xorshift128_step(state);
    const std::uint32_t r = v % count;
    // Kept when the whole block of `count` values holding v fits below
    // 2^32: one division a draw.
    if (static_cast<std::uint64_t>(v - r) + (count - 1) <= 0xFFFFFFFFu) return r;
  }
}

// Uniform over the closed range [lo, hi], from the global generator.
std::int32_t random_int(std::int32_t lo, std::int32_t hi);

// Uniform between lo and hi from one step of the global generator; it may
// return hi, and with lo above hi it lies between hi and lo.
float random_float_range(float lo, float hi);

// One step of a per-object xorshift32 state; the output is 31 bits.
std::uint32_t xorshift32_step(std::uint32_t& state);

// Uniform in [0, 1), from two steps.
double xorshift32_canonical(std::uint32_t& state);

struct float_range_t {
  float a, b;
};

// Uniform between a and b, from one step; the top 64 outputs give b.
float xorshift32_uniform_float(const float_range_t& range, std::uint32_t& state);
