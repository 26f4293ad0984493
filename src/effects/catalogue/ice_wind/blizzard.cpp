/*
 * Blows snow with a controller that emits streaks and flakes at fixed rates, and builds the frost
 * vortex from pieces laid down at once with staggered delays. A blizzard works in two modes, told
 * apart later by whether its rectangle exists: with one, the rectangle decides its lifetime and
 * the snow fills a plain box; without one, its own clock ends it and the snow bulges sideways. The
 * vortex's smoke is moved by the tween at the end, which reads its path from three parameters.
 */
#include "effects/catalogue/ice_wind/blizzard.h"

#include <cmath>
#include <cstdlib>

#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"

namespace efEffect {
namespace {

// Measured from straight up: its sine and cosine are about -0.94 and -0.34, so flakes drift left
// and sink about 20 degrees below level.
constexpr float kWindAngle = -1.9198622f;  // 110 degrees below the horizontal

// White snow of alpha 160..239.
uint32_t snow_colour() { return ((160u + effect_u32() % 80u) << 24) | 0xFFFFFFu; }

void frost_ring(const D3DXVECTOR3& p, float a, double delay)
{
  ModelParam param;
  param.position = p;
  // The zero height presses the cylinder flat. Its unlike radii, 0.5 and 1, then form a level band
  // instead of a wall.
  param.scale = {4.0f * a, 0.0f, 4.0f * a};
  param.colour = 0x506464C8u;
  param.colour2 = 0x783232C8u;
  param.uv_rect = {0.0f, 0.0f, 8.0f, 1.0f};
  auto* ring = new CEffectModel(0.7, param, kWorldLayer);
  // A ring whose mesh failed draws nothing and runs out on its lifetime.
  ring->model.BuildCylinder(32, 0.5f, 1.0f);
  load_effect_texture(ring->texture, u"effect06");
  ring->scale_track.callback = tween_float3;
  ring->scale_track.ease = ease_fn(ease::linear);
  model_fade(*ring, 0.4f, 0.9f);
  ring->model.SetColorGradient(argb_to_colour(0x506464C8u), argb_to_colour(0x783232C8u), ease_fn(ease::linear));
  ring->time = -delay;
}

void frost_smoke(const D3DXVECTOR3& p, float a, float angle, double delay)
{
  const float s = (0.3f + 0.15f * effect_r()) * a;
  CBillboard* puff =
      emit_billboard(new CBillboard(0.8, billboard_param(p, s, s, 0x78F0F0F0u, kTwoPi * effect_r()), 2), u"smoke");
  if (puff == nullptr) return;
  // The puff is created at the centre, but the tween places it 6a out from its first moment. The
  // three parameters are the start angle, start radius and rise the tween expects, in that order.
  puff->position.callback = tween_vortex;
  puff->position.ease = ease_fn(ease::linear);
  puff->position.p1[0] = angle;
  puff->position.p1[1] = 6.0f * a;
  puff->position.p1[2] = 5.0f * a;
  set_size_to(*puff, ease::sqrt, 1.5f * s, 1.5f * s);
  set_fade(*puff, 0.15f, 0.7f);
  const float g = (0.7f + 0.3f * effect_r()) * 0.9411765f;
  // Darkens the puff to a random grey while 0.4706 keeps the alpha it started with, 120 of 255.
  set_colour_to(*puff, ease::square, colour_to_argb(float4_t{g, g, g, 0.4706f}));
  set_delay(*puff, delay);
}

void frost_sparkle(const D3DXVECTOR3& p, float a, int t)
{
  const float f = float(t) / 25.0f;
  const float turn = kTwoPi * effect_r();
  // Follows the smoke's path without moving: later sparkles appear nearer the axis and higher up,
  // using the same 6a radius and 5a rise. The first one lies 5.4a to 6.6a out at no height.
  const float reach = (1.0f - ease_fn(ease::root4)(f)) * 6.0f * a * (0.9f + 0.2f * effect_r());
  const float lift = (0.7f + 0.6f * effect_r()) * 5.0f * a * f;
  const float s = (0.15f + 0.15f * effect_r()) * a;
  const D3DXVECTOR3 at(p.x + reach * std::cos(turn), p.y + lift, p.z + reach * std::sin(turn));
  CBillboard* b =
      emit_billboard(new CBillboard(0.3, billboard_param(at, s, s, 0xFFFFFFFFu, kPi / 4.0f), kWorldLayer), u"cross_01");
  if (b == nullptr) return;
  set_fade(*b, 0.4f, 0.6f);
  b->depth_test = 0;
  set_delay(*b, 0.04 * t + 0.4);
}

}  // namespace

CBlizzard::CBlizzard(const D3DXVECTOR3& position_, bool register_it, bool no_ring, double duration_, double start_time,
                     float ring_size_, float storm_size_)
    : CEffect(register_it ? kControllerLayer : kWorldLayer, 1, 1, start_time,
              register_it ? kRegisterAppendIfLow : kRegisterNone),
      duration(duration_),
      position(position_),
      ring_size(ring_size_),
      storm_size(storm_size_)
{
  // The rectangle is kept here and not emitted, so nothing else advances it; Update has to.
  if (!register_it) {
    rectangle =
        std::make_unique<CBillboard>(duration, billboard_param(position, 0.0f, 0.0f, 0xFFFFFFFFu, 0.0f), kWorldLayer);
    set_size_to(*rectangle, ease::root16, ring_size, ring_size);
  }
  // Leaving early here, or when the ring fails, still leaves a complete blizzard, since the ring
  // is only a mark that runs on its own lifetime.
  if (no_ring) return;
  CBillboard* ring = emit_billboard(
      new CBillboard(duration, billboard_param(position, 0.0f, 0.0f, 0x786464C8u, 0.0f), kWorldLayer), u"circle_11");
  if (ring == nullptr) return;
  set_size_to(*ring, ease::root16, ring_size, ring_size);
  set_fade(*ring, 0.0f, 0.8f);
  ring->depth_test = 0;
}

void CBlizzard::blow_streaks(int count)
{
  const float w = storm_size;
  for (int i = 0; i < count; ++i) {
    // Alternates the sides. Update passes multiples of four, so both get equal shares. The right
    // side sits 0.3w higher and the left 0.3w lower, with their angles half a turn apart.
    const bool right = i % 2 == 1;
    const float sign = right ? 1.0f : -1.0f;
    const double lifetime = 0.3 + 0.1 * effect_frand();
    const float length = w * (0.2f + 0.2f * effect_r());
    const float thickness = length * (0.002f + 0.018f * effect_r());
    const uint32_t colour = snow_colour();
    const float angle = (right ? 0.0f : kPi) + kWindAngle;
    const float v = 2.0f * effect_r() - 1.0f;
    // Without a rectangle the snow reaches 2w sideways at middle height and w at top and bottom; v
    // = 0.5 gives 1.5w. The streaks lengthen by the same factor.
    const float spread = rectangle ? 1.0f : 2.0f - std::abs(v);
    const D3DXVECTOR3 at(position.x + sign * effect_r() * w * spread, position.y + w * v + sign * 0.3f * w, position.z);
    spawn_spark_ball(at, colour, lifetime, thickness, spread * length, angle, 2.7f + 0.5f * effect_r());
  }
}

void CBlizzard::blow_flake()
{
  const float w = storm_size;
  const double lifetime = 0.6 + 0.2 * effect_frand();
  const float z = (0.05f + 0.05f * effect_r()) * w;
  const uint32_t colour = snow_colour();
  const float v = 2.0f * effect_r() - 1.0f;
  // The bulge peaks at v = 0.4, where d is 1.5, and shrinks to about 0.71 at v = -1, so the start
  // edge curves and is fullest above the middle.
  const float d = rectangle ? 1.0f : 1.0f + 0.5f * std::cos((0.5f * v - 0.2f) * kPi);
  const float c = rectangle ? 1.0f : 1.2f;
  const D3DXVECTOR3 q(position.x + w * d, position.y + w * v * c + 0.3f * w, position.z);
  CBillboard* flake = emit_billboard(
      new CBillboard(lifetime, billboard_param(q, 0.5f * z, z, colour, kWindAngle), kWorldLayer), u"ball_02");
  if (flake == nullptr) return;
  // Twice the start distance carries the flake across the point: with d = 1 it goes from w on the
  // right to about 0.88w on the left. It sinks 0.68w on the way, which the 0.3w lift partly
  // balances.
  const float reach = 2.0f * w * d;
  set_position_to(*flake, ease::sine_half,
                  q + D3DXVECTOR3(reach * std::sin(kWindAngle), reach * std::cos(kWindAngle), 0.0f));
  set_fade(*flake, 0.1f, 0.9f);
  flake->depth_test = 0;
}

bool CBlizzard::Update(double dt)
{
  // Runs the rectangle by hand, clock first. When it ends, the blizzard ends before blowing more
  // snow.
  if (rectangle) {
    rectangle->time += dt;
    if (!rectangle->Update(dt)) return false;
  }
  // Four streaks and one flake fall due per 0.01 s. The emitters get no end time; the return
  // values stop them.
  blow_streaks(4 * streak_steps_.due(time, dt, 0.01, kNoEnd));
  const int flakes = flake_steps_.due(time, dt, 0.01, kNoEnd);
  for (int i = 0; i < flakes; ++i) blow_flake();
  return rectangle ? true : duration > time;
}

void CBlizzard::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!rectangle) return;
  float rect[4];
  rectangle->GetScreenRect(rect);
  out.push_back(screen_rect_t{rect[0], rect[1], rect[2], rect[3]});
}

void spawn_blizzard_pair(const D3DXVECTOR3& position, float scale)
{
  for (int i = 0; i < 2; ++i)
    new CBlizzard(position, true, false, 3.0, 0.0, 8.0f * scale, 12.0f * (1.0f + 0.3f * i) * scale);
  play_all({u"ef077b", u"ef117c", u"ef121"});
}

namespace {

void four_blizzards(const D3DXVECTOR3& position, float scale, bool no_ring)
{
  for (int i = 0; i < 2; ++i) {
    const float g = (1.0f + 0.3f * i) * scale;
    // The storm sizes come to 12, 16.5, 15.6 and 21.45 times the scale, while the rings stay at 8
    // and 11, so equal rings overlap.
    new CBlizzard(position, true, no_ring, 3.0, 0.0, 8.0f * scale, 12.0f * g);
    new CBlizzard(position, true, no_ring, 3.0, 0.0, 11.0f * scale, 16.5f * g);
  }
}

}  // namespace

void spawn_blizzard_storm(const D3DXVECTOR3& position, float scale)
{
  four_blizzards(position, scale, false);
  play_all({u"ef077b", u"ef117c", u"ef121", u"ef075"});
}

void spawn_blizzard_storm_quiet(const D3DXVECTOR3& position, float scale) { four_blizzards(position, scale, true); }

void spawn_frost_vortex(const D3DXVECTOR3& position, float scale)
{
  for (int i = 0; i < 10; ++i) frost_ring(position, scale, 0.1 * i);
  // Six arms 60 degrees apart, with a puff from each every 0.02 s. The last starts at 0.98 s,
  // after the last ring at 0.9 s.
  for (int o = 0; o < 6; ++o)
    for (int t = 0; t < 50; ++t) frost_smoke(position, scale, float(o) * kPi / 3.0f, 0.02 * t);
  for (int t = 0; t < 25; ++t) frost_sparkle(position, scale, t);
  play_all({u"ef048", u"ef075", u"ef098", u"ef112", u"ef077"});
}

// Works the position out afresh from the start point, so nothing adds up between calls. The
// duration must not be zero. Halfway, at e = 0.5, the angle has gained half a turn, the radius is
// down to 0.16 of its start and the rise has reached an eighth: the pull inward comes early, the
// turning and climbing late.
bool tween_vortex(void* dst, const void* start, double time, double duration, EaseFn ease, const void* p1, const void*)
{
  const float e = ease(time / duration);
  const float* p = static_cast<const float*>(p1);
  const float angle = p[0] + 2.0f * kTwoPi * e * e;
  const float radius = p[1] * (1.0f - std::sqrt(std::sqrt(e)));
  const float* a = static_cast<const float*>(start);
  float* d = static_cast<float*>(dst);
  d[0] = a[0] + std::sin(angle) * radius;
  d[1] = a[1] + p[2] * e * e * e;
  d[2] = a[2] + std::cos(angle) * radius;
  return true;
}

}  // namespace efEffect
