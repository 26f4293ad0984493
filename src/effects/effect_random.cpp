/*
 * Supplies effects with random numbers from two separate sequences: effect_rand_range and
 * effect_frand step the effect state, while the directions, ease_flicker and effect_u32 use the
 * process-wide generator. Adding, dropping or reordering a draw shifts the later values of its
 * sequence.
 */
#include "effects/effect_random.h"

#include <algorithm>
#include <cmath>

#include "foundation/pi.h"
#include "foundation/random.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {

namespace {

xorshift128_state_t seeded_effect_state()
{
  std::uint32_t words[4];
  SeedRandomWords(words);
  return {words[0], words[1], words[2], words[3]};
}
}  // namespace

xorshift128_state_t& effect_random_state()
{
  // Seeded on the first call, even when that call comes from seed_effect_random, which then
  // overwrites the state.
  static xorshift128_state_t state = seeded_effect_state();
  return state;
}

void seed_effect_random(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t w)
{
  if ((x | y | z | w) == 0) {
    x = 123456789u;
    y = 362436069u;
    z = 521288629u;
    w = 88675123u;
  }
  effect_random_state() = {x, y, z, w};
}

double xorshift_uniform_real(xorshift128_state_t& state, double lo, double hi)
{
  // The first draw is the low half and the second the high half. Draws of 0 and 2^31 give one
  // half, so bounds 2 and 4 return 3.
  const double d0 = xorshift128_step(state);
  const double d1 = xorshift128_step(state);
  return lo + (hi - lo) * (d0 + d1 * 4294967296.0) / 18446744073709551616.0;
}

double xorshift_uniform_real(double lo, double hi) { return xorshift_uniform_real(xorshift128_global(), lo, hi); }

double effect_rand_range(double a, double b)
{
  if (a == b) return a;
  return xorshift_uniform_real(effect_random_state(), std::min(a, b), std::max(a, b));
}

float effect_r() { return random_float_range(0.0f, 1.0f); }

double effect_frand() { return xorshift_uniform_real(effect_random_state(), 0.0, 1.0); }

D3DXVECTOR3 dir_from_angles(float elevation, float azimuth)
{
  const float ce = std::cos(elevation);
  return {std::cos(azimuth) * ce, std::sin(elevation), std::sin(azimuth) * ce};
}

D3DXVECTOR3& random_unit_vector(D3DXVECTOR3& out)
{
  // Two statements fix the order of the draws, which function arguments would leave open.
  const float elevation = kTwoPi * effect_r();
  const float azimuth = kTwoPi * effect_r();
  out = dir_from_angles(elevation, azimuth);
  return out;
}

D3DXVECTOR3& random_ground_direction(D3DXVECTOR3& out)
{
  const float a = kTwoPi * effect_r();
  out = {std::cos(a), 0.0f, std::sin(a)};
  return out;
}

// Takes a fresh draw on each call, so the same t can give different results.
float ease_flicker(double t) { return (xorshift128_next() & 1u) != 0 ? 0.0f : float(t); }

unsigned effect_u32() { return xorshift128_next(); }

}  // namespace tobiro::effects
