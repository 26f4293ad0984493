/*
 * Runs short fires that emit smoke, sparks and flame rings from their Update calls. CMolotov and
 * CFire store their settings in a burning_fire and share burn, which differs between them only
 * through a burning_style and the smoke kind. Their periodic_emission members carry the timing
 * from one update to the next, while the counters in burning_fire cap sparks and rings. CMoveFire
 * works apart from these: it launches one moving head and lays puffs along the same line. The
 * spawn functions at the end choose sounds and derive the settings from a single scale.
 */
#include "effects/catalogue/common/fire_burning.h"

#include <algorithm>
#include <cmath>

#include "effects/afterimage_billboard.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/cylinder_pulse.h"
#include "effects/catalogue/common/fire_shots.h"
#include "effects/catalogue/common/rising_smoke.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

using tobiro::effects::CBBAfter;

namespace efEffect {
namespace {

constexpr uint32_t kFireSmoke = 0xA0C85032u;
constexpr uint32_t kFireSparks = 0xC8F0321Fu;

// How the two burning fires differ.
struct burning_style {
  // Sets the flag on the rings and also decides which smoke function burn calls.
  bool depth_test;
  int most_rings;
  double ring_period;
  // Seconds on the effect's clock after which burn reports the fire as over.
  double end;
};

// The rings have to fit into the burning time: three periods of 0.18 s take 0.54 s of the 0.8 s
// here, and two of 0.1 s take 0.2 s of the 0.5 s below.
constexpr burning_style kMolotovStyle{false, 3, 0.18, 0.8};
constexpr burning_style kFireStyle{true, 2, 0.1, 0.5};

// Leaves rings_made and sparks_made at their default of 0, which burn relies on when it counts up
// to the limits.
burning_fire make_fire(const D3DXVECTOR3& position, float smoke_size, float ring_size, float spark_size,
                       float spark_speed, int spark_count, uint32_t smoke_colour, uint32_t spark_colour,
                       bool kind3_smoke, double spark_period, double spark_lifetime)
{
  burning_fire fire;
  fire.position = position;
  fire.smoke_size = smoke_size;
  fire.ring_size = ring_size;
  fire.spark_period = spark_period;
  fire.spark_lifetime = spark_lifetime;
  fire.spark_size = spark_size;
  fire.spark_speed = spark_speed;
  fire.spark_count = spark_count;
  fire.smoke_colour = smoke_colour;
  fire.spark_colour = spark_colour;
  fire.kind3_smoke = kind3_smoke;
  return fire;
}

// A spark that hops out in a high arc and then a half-height one.
void throw_spark(const burning_fire& fire)
{
  const double lifetime = effect_rand_range(0.9, 1.1) * fire.spark_lifetime;
  const float w = (0.75f + 0.5f * effect_r()) * fire.spark_size;
  CBillboard* spark = flash_billboard(u"ball_03", lifetime, kWorldLayer, fire.position, w, w, 0.0f, fire.spark_colour);
  if (spark == nullptr) return;
  const float a = kTwoPi * effect_r();
  const float h = random_float_range(fire.spark_speed, 2.0f * fire.spark_speed);
  const float v = random_float_range(fire.spark_speed, 1.5f * fire.spark_speed);
  spark->position.callback = tween_double_hop;
  spark->position.ease = ease_fn(ease::linear);
  // The direction a is random and x and z share the length h, so sparks scatter evenly around the
  // fire. With a spark_speed of 3, h lies between 3 and 6 and the upward part v between 3 and 4.5.
  spark->position.p1[0] = std::cos(a) * h;
  spark->position.p1[1] = v;
  spark->position.p1[2] = std::sin(a) * h;
  set_fade(*spark, 0.1f, 0.9f);
}

// A ground ring and a widening, flattening flame cylinder.
void send_flame_ring(const burning_fire& fire, int kind, bool depth_test)
{
  const float d = fire.ring_size;
  const D3DXVECTOR3 q = fire.position + D3DXVECTOR3(0.0f, 0.1f, 0.0f);
  // The ring's two sizes are 1.6 times the cylinder's two widths below (1.248 / 0.78 and 4.16 /
  // 2.6), and both last 0.7 s. Change them together or the ring and the flame drift apart.
  spawn_ground_ring(q, 0.7, 1.248f * d, 4.16f * d, fire.smoke_colour, kind, depth_test ? 1 : 0);
  const uint32_t alpha = fire.smoke_colour >> 24;
  cylinder_pulse pulse;
  pulse.position = q;
  pulse.scale = D3DXVECTOR3(0.78f * d, 2.0f * d, 0.78f * d);
  pulse.target_scale = D3DXVECTOR3(2.6f * d, 0.5f * d, 2.6f * d);
  // The cylinder gets 0.625 of the smoke's alpha, rounded to the nearest whole number: an alpha of
  // 160 gives floor(100.5) = 100. The colour itself stays the same.
  pulse.argb = with_alpha(fire.smoke_colour, uint32_t(std::min(255.0f, std::floor(0.625f * float(alpha) + 0.5f))));
  pulse.u_repeat = 4.0f;
  pulse.segments = 24;
  pulse.top_radius = 1.3f;
  pulse.lifetime = 0.7;
  // The model can be null, in which case only the ground ring is shown.
  if (CEffectModel* ring = spawn_cylinder_pulse(pulse)) ring->depth_test = depth_test ? 1 : 0;
}

// One update of a burning fire: smoke every 0.01 s, sparks until the count
// is reached, flame rings; true while it burns.
bool burn(burning_fire& fire, const burning_style& style, double t, double dt, periodic_emission& smoke,
          periodic_emission& sparks, periodic_emission& rings)
{
  const int kind = fire.kind3_smoke ? 3 : 5;
  // Each emission object must stay with its own stream, because burn asks it on every update how
  // many items have come due.
  const int puffs = smoke.due(t, dt, 0.01, t);
  for (int i = 0; i < puffs; ++i) {
    const float size = (0.8f + 0.4f * effect_r()) * fire.smoke_size;
    if (style.depth_test)
      spawn_rising_smoke(fire.position, fire.smoke_colour, 0.6, size, true, 0.0, 5.0f, kind);
    else
      spawn_molotov_smoke(fire.position, fire.smoke_colour, 0.6, size, 0.0, 5.0f, kind);
  }
  if (fire.sparks_made < fire.spark_count) {
    const int due = sparks.due(t, dt, fire.spark_period, t);
    // A long update can have more sparks due than are left: with 11 of 12 made and 3 due, only one
    // is thrown. A spark counts as made even if throw_spark got no billboard.
    for (int i = 0; i < due && fire.sparks_made < fire.spark_count; ++i, ++fire.sparks_made) throw_spark(fire);
  }
  // A ring_size of 0 or less skips the rings altogether, so their emission object is not even
  // asked.
  if (fire.ring_size > 0.0f && fire.rings_made < style.most_rings) {
    const int due = rings.due(t, dt, style.ring_period, t);
    for (int i = 0; i < due && fire.rings_made < style.most_rings; ++i, ++fire.rings_made)
      send_flame_ring(fire, kind, style.depth_test);
  }
  // The test comes after the emissions, so the update that passes the end still sends out what was
  // due.
  return t < style.end;
}

}  // namespace

// Passes false for kind3_smoke, so burn gives this fire's smoke and rings kind 5.
CMolotov::CMolotov(const D3DXVECTOR3& position, float smoke_size, float ring_size, float spark_size, float spark_speed,
                   int spark_count, uint32_t smoke_colour, uint32_t spark_colour, double spark_period,
                   double spark_lifetime)
    : CEffect(kControllerLayer),
      fire(make_fire(position, smoke_size, ring_size, spark_size, spark_speed, spark_count, smoke_colour, spark_colour,
                     false, spark_period, spark_lifetime))
{
  preload_effect_texture(resources, u"smoke_00");
}

bool CMolotov::Update(double dt) { return burn(fire, kMolotovStyle, time, dt, smoke_, sparks_, rings_); }

CFire::CFire(const D3DXVECTOR3& position, float smoke_size, float ring_size, float spark_size, float spark_speed,
             int spark_count, uint32_t smoke_colour, uint32_t spark_colour, bool kind3_smoke, double spark_period,
             double spark_lifetime)
    : CEffect(kControllerLayer),
      fire(make_fire(position, smoke_size, ring_size, spark_size, spark_speed, spark_count, smoke_colour, spark_colour,
                     kind3_smoke, spark_period, spark_lifetime))
{
  preload_effect_texture(resources, u"smoke_00");
}

bool CFire::Update(double dt) { return burn(fire, kFireStyle, time, dt, smoke_, sparks_, rings_); }

// Update divides by duration to place the puffs, so it should be above zero.
CMoveFire::CMoveFire(const D3DXVECTOR3& from_, const D3DXVECTOR3& to_, uint32_t argb, double duration_, float size_)
    : CEffect(kControllerLayer), duration(duration_), from(from_), to(to_), size(size_), colour(argb)
{
  preload_effect_texture(resources, u"smoke_00");
}

bool CMoveFire::Update(double dt)
{
  // The crossing is meant to be seen in one update only, so the head is launched and the sounds
  // are played once.
  if (threshold_crossed(time, dt, 0.01)) {
    BillboardParam param;
    make_billboard_param(param, from, 2.5f * size, 2.5f * size, colour, uv_rect_t{}, 0.0f);
    // The cast relies on emit_billboard handing back the CBBAfter it was given, or null.
    if (auto* head = static_cast<CBBAfter*>(emit_billboard(new CBBAfter(duration, param, kWorldLayer), u"smoke"))) {
      head->interval = 0.033;
      head->copy_lifetime = 0.3;
      set_position_to(*head, ease::linear, to);
      set_size_to(*head, ease::linear, 0.0f, 0.0f);
      set_fade(*head, 0.1f, 1.0f);
    }
    // Stands outside the null check, so the sounds play even when no head was made.
    play_all({u"ef044", u"ef064"});
  }
  const int puffs = puffs_.due(time, dt, 0.025, time);
  for (int k = 0; k < puffs; ++k) {
    // Each puff is placed where the fire was at the puff's own moment, which keeps the spacing
    // even on long updates. With time 0.1, dt 0.05 and duration 0.5, the puff at k = 1 lies at
    // (0.025 + 0.05) / 0.5 = 0.15 of the way.
    const double along = (k * 0.025 + time - dt) / duration;
    spawn_fire_smoke(from + (to - from) * float(along), colour, (0.8f + 0.4f * effect_r()) * size, nullptr, 0.4);
    // Tested after the puff is made, so the one that reaches the target still appears. The negated
    // form also ends the effect when along is not a number.
    if (!(along < 1.0)) return false;
  }
  return true;
}

CBillboard* spawn_molotov_smoke(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size,
                                double start_time, float spread, int kind)
{
  return spawn_rising_smoke(position, argb, lifetime, size, false, start_time, spread, kind);
}

CMolotov* spawn_molotov(const D3DXVECTOR3& position, float scale)
{
  play_all({u"ef063", u"ef064"});
  // A scale of 2 gives rings of 1.8, sparks of 0.4 and a spark speed of 6. Twelve sparks at 0.04 s
  // take 0.48 s, which fits into the 0.8 s the fire burns; a longer period or a higher count could
  // cut the last ones off.
  return new CMolotov(position, scale, 0.9f * scale, scale / 20.0f + 0.3f, 3.0f * scale, 12, kFireSmoke, kFireSparks,
                      0.04, 1.2);
}

CMolotov* spawn_molotov_large(const D3DXVECTOR3& position, float scale)
{
  play_all({u"ef063", u"ef064", u"ef704"});
  // Fifteen sparks at 0.035 s take 0.525 s, still within the burning time.
  return new CMolotov(position, scale, scale, scale / 20.0f + 0.3f, 3.0f * scale, 15, kFireSmoke, kFireSparks, 0.035,
                      1.4);
}

CMolotov* spawn_molotov_burst(const D3DXVECTOR3& position, float scale)
{
  // The two discs get delays of 0.1 and 0.18 s, and the glow below shares the first one's.
  for (int j = 0; j < 2; ++j)
    if (CBillboard* disc = spawn_primitive(u"circle_11", position, 0.4, 4.2f * scale, 0x64C85032u, nullptr))
      set_delay(*disc, 0.1 + 0.08 * j);
  if (CBillboard* glow = spawn_primitive(u"circle_04", position, 0.4, 6.0f * scale, 0x64FFFFFFu, nullptr))
    set_delay(*glow, 0.1);
  play_all({u"ef063", u"ef064", u"ef704", u"ef703"});
  return new CMolotov(position, scale, scale, scale / 20.0f + 0.3f, 3.0f * scale, 18, kFireSmoke, kFireSparks, 0.03,
                      1.6);
}

}  // namespace efEffect
