/*
 * Throws petals in batches of ten and gives each one two tracks that then move it and change its
 * width. Update counts the ticks that an update crossed and calls put_petal, which works out a
 * start, a turning point and an end and stores them in the billboard's tracks along with the
 * callbacks. The two-stage and three-stage callbacks are thin wrappers that hand a stage table to
 * fall or fall_size, so both paths share the same formulas.
 */
#include "effects/catalogue/common/falling_petals.h"

#include <cmath>
#include <cstdint>

#include "effects/billboard.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

// Undoes the cast put_petal makes when it stores the seed. Narrowing to int loses nothing there,
// because that seed lies between 0 and 99.
int seed_of(float (*ease)(double)) { return int(reinterpret_cast<std::uintptr_t>(ease)); }

// The seed shifts the phase and w, in seconds, drives it: seed 50 at w = 0 adds 0.3 sin(2), about
// 0.27. The offset stays within 0.3 either way.
void sway(float* out, int seed, double w) { out[0] += 0.3f * std::sin(4.0f * (float(seed) / 100.0f + float(w))); }

void lerp3(float* out, const float* a, const float* b, double f)
{
  for (int i = 0; i < 3; ++i) out[i] = a[i] + (b[i] - a[i]) * float(f);
}

void flutter(float* out, const float* start, const float* p1, float angle)
{
  const float s = std::fabs(std::sin(angle));
  for (int i = 0; i < 2; ++i) out[i] = start[i] + (p1[i] - start[i]) * s;
}

// The stages of a fall as fractions of the life: out by `knee`, down over
// the next `span` and, when the fall `rests`, at rest from `rest` on.
struct fall_stages {
  double knee;
  double span;
  bool rests;
  double rest;
};
// Here knee + span equals rest (0.15 + 0.45 = 0.6), so the fall reaches its end point just as the
// rest begins. Changing one of them alone makes the petal jump.
constexpr fall_stages kThreeStages{0.15, 0.45, true, 0.6};
constexpr fall_stages kTwoStages{0.25, 0.75, false, 1.0};

bool fall(const fall_stages& s, void* dst, const void* start, double time, double duration, float (*ease)(double),
          const void* p1, const void* p2)
{
  const auto* from = static_cast<const float*>(start);
  const auto* mid = static_cast<const float*>(p1);
  const auto* end = static_cast<const float*>(p2);
  auto* out = static_cast<float*>(dst);
  // A duration of zero or less counts as a finished life, which avoids the division.
  const double u = duration > 0.0 ? time / duration : 1.0;
  double w;
  if (u < s.knee) {
    // The square root starts fast and slows down: a quarter of the way through this stage the
    // petal is already halfway to mid.
    lerp3(out, from, mid, std::sqrt(u / s.knee));
    // Holding w at the knee's time keeps the sway offset constant on the way out. It equals time
    // at the knee, so x does not jump when the fall begins.
    w = s.knee * duration;
  } else if (!s.rests || u < s.rest) {
    // The power of 1.5 starts slowly and gathers speed: halfway through the fall the petal has
    // covered about 0.35 of the way.
    lerp3(out, mid, end, std::pow((u - s.knee) / s.span, 1.5));
    w = time;
  } else {
    // With both ends equal this just copies end. The frozen w below stops the sway where it stood
    // when the rest began.
    lerp3(out, end, end, 0.0);
    w = s.rest * duration;
  }
  sway(out, seed_of(ease), w);
  return true;
}

bool fall_size(const fall_stages& s, void* dst, const void* start, double time, double duration, const void* p1,
               const void* p2)
{
  const auto* from = static_cast<const float*>(start);
  const auto* turn = static_cast<const float*>(p2);
  auto* out = static_cast<float*>(dst);
  const double u = duration > 0.0 ? time / duration : 1.0;
  if (s.rests && u >= s.rest) {
    out[0] = from[0];
    out[1] = from[1];
    return true;
  }
  // The turn counts from the knee, so the width is continuous there.
  const float angle = u < s.knee ? turn[0] : turn[0] + float((u - s.knee) / s.span) * turn[1];
  flutter(out, from, static_cast<const float*>(p1), angle);
  return true;
}

}  // namespace

bool tween_three_stage(void* dst, const void* start, double time, double duration, float (*ease)(double),
                       const void* p1, const void* p2)
{
  return fall(kThreeStages, dst, start, time, duration, ease, p1, p2);
}

bool tween_two_stage(void* dst, const void* start, double time, double duration, float (*ease)(double), const void* p1,
                     const void* p2)
{
  return fall(kTwoStages, dst, start, time, duration, ease, p1, p2);
}

bool tween_size_three_stage(void* dst, const void* start, double time, double duration, float (*)(double),
                            const void* p1, const void* p2)
{
  return fall_size(kThreeStages, dst, start, time, duration, p1, p2);
}

bool tween_size_two_stage(void* dst, const void* start, double time, double duration, float (*)(double), const void* p1,
                          const void* p2)
{
  return fall_size(kTwoStages, dst, start, time, duration, p1, p2);
}

CSakura::CSakura(const char16_t* texture_, const D3DXVECTOR3& position_, uint32_t colour_, float radius_, int count_,
                 float ground_height_, int kind_, bool three_stage_, double petal_life_, double delay,
                 float petal_size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      texture(texture_ != nullptr ? texture_ : u""),
      petal_life(petal_life_),
      position(position_),
      petal_size(petal_size_),
      colour(colour_),
      radius(radius_),
      count(count_),
      ground_height(ground_height_),
      kind(kind_),
      three_stage(three_stage_)
{
  // A clock that starts below zero makes the delay: with a delay of 0.5, time reaches 0 after half
  // a second.
  time = -delay;
}

bool CSakura::Update(double dt)
{
  // The interval ends at time, which already includes dt. With a count of 25, three ticks give 10,
  // 10 and 5 petals, and the loop stops at the 25th.
  const int n = 10 * ticks_crossed(time - dt, time, 0.01);
  for (int i = 0; i < n; ++i) {
    put_petal();
    if (++emitted >= count) return false;
  }
  return emitted < count;
}

void CSakura::put_petal()
{
  const double life = petal_life * xorshift_uniform_real(0.9, 1.1);
  const float a = kTwoPi * effect_r();
  const float elevation = kTwoPi * effect_r();
  const D3DXVECTOR3 d = dir_from_angles(elevation, kTwoPi * effect_r());
  // The absolute value keeps the throw from pointing downwards. Once normalised, v also places the
  // start one unit away from the emitter.
  D3DXVECTOR3 v(0.7f * std::cos(a), std::fabs(d.y), 0.7f * std::sin(a));
  D3DXVec3Normalize(&v, &v);
  const D3DXVECTOR3 p0 = position + v;
  const float size = petal_size * (0.75f + 0.5f * effect_r());
  const float roll = kTwoPi * effect_r();
  BillboardParam param;
  make_billboard_param(param, p0, size, size, colour, uv_rect_t{}, roll);
  CBillboard* petal =
      emit_billboard(new CPrimitive(life, param, kind, D3DXVECTOR3(0.0f, 1.0f, 0.0f), false), texture.c_str());
  const float w = radius * (0.6f + 0.3f * effect_r());
  const int seed = random_int(0, 2147483647) % 100;
  if (petal == nullptr) return;
  // 0.91 is 0.7 x 1.3, so the petal covers 70% of its sideways travel while going out. With w = 3
  // and v.x = 0.6, mid lies 1.64 along x and end 2.34.
  const D3DXVECTOR3 mid = p0 + D3DXVECTOR3(0.91f * w * v.x, 0.7f * w * v.y, 0.91f * w * v.z);
  const D3DXVECTOR3 end(p0.x + 1.3f * w * v.x, ground_height, p0.z + 1.3f * w * v.z);
  petal->position.callback = three_stage ? tween_three_stage : tween_two_stage;
  // The path reads its sway's seed from the easing slot.
  petal->position.ease = reinterpret_cast<EaseFn>(static_cast<std::uintptr_t>(seed));
  const float* m = &mid.x;
  const float* e = &end.x;
  for (int k = 0; k < 3; ++k) {
    petal->position.p1[k] = m[k];
    petal->position.p2[k] = e[k];
  }
  const float spin = (16.0f * effect_r() - 8.0f) * kPi;
  const float tilt = (0.6f * effect_r() - 0.3f) * kPi;
  petal->size.callback = three_stage ? tween_size_three_stage : tween_size_two_stage;
  // The size callbacks ignore their easing argument, so this slot carries no seed.
  petal->size.ease = ease_fn(ease::linear);
  petal->size.p1[0] = 0.0f;
  // This equals the start height, so flutter narrows only the width, towards the 0 in p1[0].
  petal->size.p1[1] = size;
  petal->size.p2[0] = tilt;
  petal->size.p2[1] = spin;
  set_fade(*petal, 0.0f, 0.9f);
}

void spawn_petals(const char16_t* texture, const D3DXVECTOR3& position, uint32_t colour, float radius, int count,
                  float ground_height, int kind, double petal_life, double delay, float petal_size)
{
  new CSakura(texture, position, colour, radius, count, ground_height, kind, false, petal_life, delay, petal_size);
}

}  // namespace efEffect
