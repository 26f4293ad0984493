#pragma once
// The effects' random reals and directions. The uniform reals come from the
// effect system's own xorshift128 state, seeded with the battle's seed, so a
// skipped or hidden effect leaves every other sequence as it was; the other
// draws use the process-wide xorshift128 generator (what effects show never
// decides an outcome).
#include <cstdint>

struct D3DXVECTOR3;
struct xorshift128_state_t;

namespace tobiro::effects {

// The effect system's generator. Before any seeding it starts from the
// process's seed source.
xorshift128_state_t& effect_random_state();
// Seeds it with four words; an all-zero seed, which would draw only zeros,
// takes the generator's standard start instead.
void seed_effect_random(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t w);

// Uniform in [min(a, b), max(a, b)) from the effect generator; equal bounds
// give the bound without a draw.
double effect_rand_range(double a, double b);
// lo + (hi - lo) * (d0 + d1 * 2^32) / 2^64 from two 32-bit draws of the
// state (the process-wide generator without one).
double xorshift_uniform_real(xorshift128_state_t& state, double lo, double hi);
double xorshift_uniform_real(double lo, double hi);

// The effect code's "r": a fresh float in [0, 1), one draw.
float effect_r();
// The effect code's "F": a fresh double in [0, 1), two draws of the effect
// generator.
double effect_frand();

// (cos z * cos e, sin e, sin z * cos e) for elevation e and azimuth z.
D3DXVECTOR3 dir_from_angles(float elevation, float azimuth);
// dir_from_angles(2 pi r, 2 pi r), the elevation drawn first.
D3DXVECTOR3& random_unit_vector(D3DXVECTOR3& out);
// (cos a, 0, sin a) with a = 2 pi r.
D3DXVECTOR3& random_ground_direction(D3DXVECTOR3& out);

// An easing curve that flickers: t, or 0 when the next draw's lowest bit is
// set.
float ease_flicker(double t);
// The effect code's "u": the next 32-bit value of the same generator.
unsigned effect_u32();

}  // namespace tobiro::effects
