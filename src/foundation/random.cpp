/*
 * Draws the game's random numbers from a global xorshift128 state and from xorshift32 states that
 * callers own. The Mersenne Twister behind seed_source only supplies seed words, under its own
 * lock; the draws themselves take no lock.
 */
#include "foundation/random.h"

#include <cmath>

#include <mutex>
#include <random>

namespace {

struct seed_source_t {
  std::mutex lock;
  std::mt19937 engine;

  seed_source_t() : engine(std::random_device{}()) { engine.discard(100); }
};

seed_source_t& seed_source()
{
  // Built on first use, because g_global's initialiser already needs it before main.
  static seed_source_t source;
  return source;
}

xorshift128_state_t seeded_global_state()
{
  std::uint32_t words[4];
  SeedRandomWords(words);
  return {words[0], words[1], words[2], words[3]};
}

// Seeded before main runs, as every consumer expects a ready generator.
xorshift128_state_t g_global = seeded_global_state();

}  // namespace

void SeedRandomWords(std::uint32_t (&words)[4])
{
  seed_source_t& source = seed_source();
  std::lock_guard<std::mutex> guard(source.lock);
  for (int i = 3; i >= 0; --i) words[i] = source.engine();
  // A zero word is drawn again up to four times, as an xorshift state of all zeros would yield
  // nothing but zeros.
  for (std::uint32_t& word : words)
    for (int tries = 0; word == 0 && tries < 4; ++tries) word = source.engine();
}

xorshift128_state_t& xorshift128_global() { return g_global; }

std::uint32_t xorshift128_next() { return xorshift128_step(g_global); }

std::int32_t random_int(std::int32_t lo, std::int32_t hi)
{
  // Adding 2^31 maps the signed range onto the unsigned one in the same order, so the span cannot
  // overflow. For lo = -2 and hi = 3, n is 5, the draw r lies in 0 to 5, and r = 5 gives 3.
  const std::uint32_t mapped_lo = static_cast<std::uint32_t>(lo) + 0x80000000u;
  const std::uint32_t mapped_hi = static_cast<std::uint32_t>(hi) + 0x80000000u;
  const std::uint32_t n = mapped_hi - mapped_lo;
  std::uint32_t r;
  // Over the full range n + 1 would wrap to 0, so the raw output serves as it is.
  if (n == 0xFFFFFFFFu) {
    r = xorshift128_next();
  } else {
    r = xorshift128_below(g_global, n + 1);
  }
  return static_cast<std::int32_t>(mapped_lo + r - 0x80000000u);
}

std::uint32_t xorshift32_step(std::uint32_t& s)
{
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s >> 1;
}

double xorshift32_canonical(std::uint32_t& state)
{
  // Separate statements fix the order of the two steps; the second supplies the high 31 bits.
  const double o1 = xorshift32_step(state);
  const double o2 = xorshift32_step(state);
  return (o1 + o2 * 2147483648.0) / 4611686018427387904.0;
}

float random_float_range(float lo, float hi)
{
  // The whole 32-bit output rounded to a float: the top outputs round up to
  // 2^32, so u reaches 1 and the draw may return hi.
  const float u = static_cast<float>(xorshift128_next()) / 4294967296.0f;
  return lo + (hi - lo) * u;
}

float xorshift32_uniform_float(const float_range_t& range, std::uint32_t& state)
{
  const float u = static_cast<float>(xorshift32_step(state)) / 2147483648.0f;
  return (range.b - range.a) * u + range.a;
}
