/*
 * Composes petal, leaf and hit effects, mostly from shared emitters, with the timing handed over
 * as delays at spawn so that nothing here has to be updated later. The larger showers are loops
 * over the smaller ones: the burst and the storm both go through spawn_maple_leaves, and the
 * flurry and the slash both use the star pair. The storm's single leaves fly on a quadratic tween
 * defined here, whose end point and curve term are prepared by put_storm_leaf.
 */
#include "effects/catalogue/healing_nature/maple_leaves.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/falling_petals.h"
#include "effects/catalogue/fire/fire_whirl.h"
#include "effects/catalogue/blade/knife_strikes.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/traps/trap_square.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// Two "hit1" stars 0.05 s apart that swell to `size`.
void put_star_pair(const D3DXVECTOR3& at, uint32_t argb, float size, double delay)
{
  for (int j = 0; j < 2; ++j) {
    CBillboard* star = flash_billboard(u"hit1", 0.2, kWorldLayer, at, 0.0f, 0.0f, 0.0f, argb);
    if (star == nullptr) continue;
    set_size_to(*star, ease::sqrt, size, size);
    set_fade(*star, 0.0f, 0.7f);
    star->depth_test = 0;
    set_delay(*star, delay + 0.05 * j);
  }
}

void put_storm_leaf(const D3DXVECTOR3& centre, int i)
{
  const double lifetime = 0.7 * xorshift_uniform_real(0.9, 1.1);
  const float a = kTwoPi * effect_r();
  const float k = 0.9f + 0.2f * effect_r();
  const float v = -0.2f + 0.4f * effect_r();
  // The leaves start on a loose ring, 16.2 to 19.8 from the centre and at most 1.2 above or below
  // it.
  const D3DXVECTOR3 offset(18.0f * k * std::cos(a), 6.0f * v, 18.0f * k * std::sin(a));
  const float size = 6.0f * (0.075f + 0.05f * effect_r());
  const float roll = kTwoPi * effect_r();
  BillboardParam param;
  make_billboard_param(param, centre + offset, size, size, i % 2 == 0 ? 0xC8FFFFFFu : 0xFFC83232u, uv_rect_t{}, roll);
  CBillboard* leaf = emit_billboard(new CPrimitive(lifetime, param, 3, kUp, false), u"maple");
  if (leaf == nullptr) return;
  // The curve term is taken from the centre, so every leaf's arc is the
  // same wherever the storm stands.
  const D3DXVECTOR3 top(0.0f, 12.0f, 0.0f);
  const D3DXVECTOR3 end = centre + top;
  // With this pull the tween reduces to centre + offset (1 - s)^2 + top s^2: the leaf closes in
  // fast at first and climbs late. At s = 0.5 a leaf that began 18 out is 4.5 out and 3 up.
  const D3DXVECTOR3 pull = (offset + top) * -1.0f;
  leaf->position.callback = tween_float3_quadratic;
  leaf->position.ease = ease_fn(ease::sqrt);
  for (int c = 0; c < 3; ++c) {
    // Indexing from x relies on the vector holding x, y and z as consecutive floats.
    leaf->position.p1[c] = (&end.x)[c];
    leaf->position.p2[c] = (&pull.x)[c];
  }
  leaf->size.callback = tween_size_two_stage;
  leaf->size.ease = ease_fn(ease::linear);
  leaf->size.p1[0] = 0.0f;
  leaf->size.p1[1] = size;
  leaf->size.p2[0] = (0.6f * effect_r() - 0.3f) * kPi;
  leaf->size.p2[1] = (16.0f * effect_r() - 8.0f) * kPi;
  set_fade(*leaf, 0.03f, 0.9f);
  // The index staggers the launches, so 100 leaves set off over about half a second.
  set_delay(*leaf, 0.005 * i);
}

}  // namespace

bool tween_float3_quadratic(void* dst, const void* start, double time, double duration, float (*ease)(double),
                            const void* p1, const void* p2)
{
  const auto* from = static_cast<const float*>(start);
  const auto* to = static_cast<const float*>(p1);
  const auto* pull = static_cast<const float*>(p2);
  auto* out = static_cast<float*>(dst);
  // A duration of zero counts as finished, which avoids the division. At s = 1 the two pull terms
  // cancel, so the value lands exactly on p1 whatever the curve, provided the ease ends at 1.
  const float s = ease(duration > 0.0 ? time / duration : 1.0);
  for (int i = 0; i < 3; ++i) out[i] = from[i] + (to[i] - from[i] + pull[i]) * s - pull[i] * s * s;
  return true;
}

void spawn_petal_flurry(const D3DXVECTOR3& position)
{
  static const uint32_t kStars[4] = {0xF0C86496u, 0xF0643296u, 0xF0C83232u, 0xF0FFFFFFu};
  // The same four hues as kStars in the same order at a lower alpha, so one index gives a hit
  // matching colours.
  static const uint32_t kSoft[4] = {0x96C86496u, 0x96643296u, 0x96C83232u, 0x96FFFFFFu};
  for (int i = 0; i < 24; ++i) {
    const double delay = 0.03 * i;
    const float a = kTwoPi * effect_r();
    // The angle is random but the radius is fixed at 11.2 and the height at 5.6. The petals'
    // ground below, hit.y - 8, thus lies 2.4 under the position.
    const D3DXVECTOR3 hit = position + D3DXVECTOR3(std::cos(a) * 8.0f * 1.4f, 5.6f, std::sin(a) * 8.0f * 1.4f);
    put_star_pair(hit, kStars[i % 4], 16.0f, delay);
    spawn_hit_streaks(hit, 0xC8C86432u, 0.1f, 8.0f, 1.0, delay);
    spawn_hit_streaks_n(hit, kSoft[i % 4], 16, 0.7f, 6.4f, 0.8, delay);
    auto* spin = new CKnifeSkill(hit, 60.0f, kSoft[i % 4], kTwoPi * effect_r(), 0.7f);
    // A negative clock makes the spin wait as long as the parts that take the delay as an
    // argument.
    spin->time = -delay;
    new CSakura(u"sakura", hit + D3DXVECTOR3(0.0f, 1.6f, 0.0f), kStars[i % 4], 16.0f, 20, hit.y - 8.0f, kWorldLayer,
                false, 2.0, delay, 0.4f);
    play_se(u"ef908", 100, delay);
  }
}

void spawn_maple_leaves(const D3DXVECTOR3& position, float size, double delay)
{
  const struct {
    uint32_t colour;
    int kind;
  } looks[] = {{0xC8FFFFFFu, 3}, {0xC8FFFFFFu, kWorldLayer}, {0xFFC83232u, 3}, {0xFFC83232u, kWorldLayer}};
  // Each look emits 30 leaves, 120 in all. The ground level is taken from the given position, so a
  // raised emitter raises its ground too.
  for (const auto& look : looks)
    new CSakura(u"maple", position, look.colour, 2.4f * size, 30, position.y - size, look.kind, false, 1.5, delay,
                0.08f * size);
}

void spawn_maple_burst(const D3DXVECTOR3& position, float size)
{
  spawn_streak_shine_burst(position, 0.7f * size);
  spawn_impact_rings(position, 0xF0C85032u, 1, 1.0f, 0.7f * size, 0.0);
  spawn_maple_leaves(position, size, 0.0);
}

void spawn_maple_storm(const D3DXVECTOR3& position)
{
  spawn_fire_whirl(position, 6.0f);
  // The emitters start from 0.6 to 1.2 s, after the last single leaf has set off at 0.495 s.
  for (int i = 0; i < 5; ++i)
    spawn_maple_leaves(position + D3DXVECTOR3(0.0f, 1.2f * float(i), 0.0f), 6.0f, 0.6 + 0.15 * i);
  for (int i = 0; i < 100; ++i) put_storm_leaf(position, i);
}

CBillboard* spawn_rising_spark(const D3DXVECTOR3& position, float size, uint32_t start_argb, uint32_t end_argb,
                               int kind, double lifetime)
{
  const float s = (0.8f + 0.2f * effect_r()) * size;
  CBillboard* spark = flash_billboard(u"ball_02", lifetime, kind, position, s, s, kTwoPi * effect_r(), start_argb);
  if (spark == nullptr) return nullptr;
  const float b = kTwoPi * effect_r();
  const float drift = 5.0f * effect_r() * size;
  const float brake = -1.3f - 0.3f * effect_r();
  const float lift = (7.5f + 4.5f * effect_r()) * size;
  const float l = float(lifetime);
  // Speeds are divided by the lifetime and accelerations by its square, so the path keeps its
  // extent however long the spark lives. The brake is negative and acts against the drift, while
  // the lift adds to the climb. The lifetime must not be zero.
  set_motion(*spark, ease::linear, D3DXVECTOR3(drift * std::cos(b) / l, size / l, drift * std::sin(b) / l),
             D3DXVECTOR3(brake * drift * std::cos(b) / (l * l), lift / (l * l), brake * drift * std::sin(b) / (l * l)));
  set_size_to(*spark, ease::linear, 1.6f * s, 1.6f * s);
  set_colour_to(*spark, ease::linear, end_argb);
  set_fade(*spark, 0.2f, 0.6f);
  return spark;
}

void spawn_blue_spark_ring(const D3DXVECTOR3& position, float radius, float spark_size)
{
  for (int i = 0; i < 10; ++i) {
    const float a = kTwoPi * effect_r();
    // The end colour has zero alpha, so the blue pales to white as it vanishes.
    spawn_rising_spark(position + D3DXVECTOR3(radius * std::cos(a), 0.0f, radius * std::sin(a)), spark_size,
                       0x500000FFu, 0x00FFFFFFu, kWorldLayer, 1.0);
  }
}

void spawn_slash_streak_hit(const D3DXVECTOR3& position, float size, float angle, float mirror, float length_factor,
                            double delay)
{
  if (CBillboard* ring = spawn_billboard(u"circle_11", position, 0.4, 2.6f * size, 0x50644BC8u, kWorldLayer))
    set_delay(*ring, delay);
  if (angle < 0.0f) angle += 360.0f;
  // Taking the angle from 360 flips the sine and keeps the cosine, which mirrors the slash left to
  // right: 30 becomes 330.
  if (mirror < 0.0f) angle = 360.0f - angle;
  const float g = angle * 0.017453292f;
  const float reach = 5.0f * (size + length_factor);
  const D3DXVECTOR3 axis(std::sin(g), std::cos(g), 0.0f);
  // The streak starts one reach before the position and ends one reach past it. Size 8 and length
  // factor 6 give a reach of 70.
  const D3DXVECTOR3 slide = axis * reach;
  const float thin = 0.15f * size * 0.2f;
  BillboardParam param;
  make_billboard_param(param, position - slide, thin, thin * length_factor, 0xC86464C8u, uv_rect_t{}, g + kPi);
  auto* streak = new CPrimitive(0.2, param, kWorldLayer, axis, true);
  streak->face_camera = true;
  if (emit_billboard(streak, u"ball_03") != nullptr) {
    set_position_to(*streak, ease::linear, position + slide);
    set_size_to(*streak, ease::linear, 0.15f * size, 2.0f * size * length_factor);
    streak->depth_test = 0;
    set_delay(*streak, delay);
  }
  // The streak moves linearly for 0.2 s, so it passes through the position halfway, at 0.1 s.
  // Stars, streaks and sounds wait for that moment; a change to its lifetime needs the same change
  // here.
  const double later = delay + 0.1;
  const float s = 0.7f * size;
  put_star_pair(position, 0xC86464C8u, 2.0f * s, later);
  spawn_hit_streaks(position, 0xC83264C8u, 0.1f, s, 1.0, later);
  spawn_hit_streaks_n(position, 0x643250C8u, 16, 0.7f, 1.2f * s, 0.8, later);
  play_se(u"ef908", 100, later);
  play_se(u"ef703", 100, later);
}

}  // namespace efEffect
