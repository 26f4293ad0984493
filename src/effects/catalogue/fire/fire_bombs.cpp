/*
 * Runs two fuse-timed ground bombs as chains of short effects. A bomb's constructor lays closing
 * rings; its Update flares a wider ring, then bursts at a fraction of the fuse and ends, leaving
 * the effects it created to go on. CLimeBomb leaves 33 flames that each turn into a meteor, while
 * CSheenaBomb leaves flames that simply end and ice crystals held back by a negative clock.
 * Flames, meteors and crystals each keep time in their own Update.
 */
#include "effects/catalogue/fire/fire_bombs.h"

#include <cmath>
#include <memory>

#include "effects/beam_trail.h"
#include "effects/catalogue/screen_model/explosions.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

using tobiro::effects::CEffectBeam;

namespace efEffect {
namespace {

constexpr float kRingTurn = 0.21991149f;  // 0.07 pi
// This and the burst time are fractions of the fuse, not seconds: a fuse of 2 s flares at 0.4 s
// and bursts at 0.6 s.
constexpr double kRingAt = 0.2;
constexpr double kBurstAt = 0.3;
constexpr int kRingFlames = 16;
constexpr double kTrailPeriod = 0.05;
constexpr double kSparkPeriod = 0.01;

// The two switches of a fire bomb's flame: whether it leaves a trail of puffs
// (its meteor then rises and falls back) and whether its meteor is heard.
constexpr bool kWithTrail = false;
// Both trail switches are passed as no_trail, which is why the one that keeps the trail is false.
constexpr bool kWithoutTrail = true;
constexpr bool kLoud = true;
constexpr bool kSilent = false;

const D3DXVECTOR3 kLift(0.0f, 0.1f, 0.0f);

// A negative distance lands on the far side of the centre, which the crystals in
// CSheenaBomb::burst rely on.
D3DXVECTOR3 around(const D3DXVECTOR3& centre, float angle, float distance)
{
  return centre + D3DXVECTOR3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
}

// A quad lying flat on the ground; null when its manager refused it.
CPrimitive* put_flat(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb)
{
  BillboardParam param;
  make_billboard_param(param, position, size, size, argb, uv_rect_t{}, 0.0f);
  return static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(lifetime, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false), texture));
}

// The bomb's colour shift: from its start colour to `argb` between 0.2 and
// 0.5 of its life, while it turns a little.
void shift_and_turn(CBillboard& ring, uint32_t argb)
{
  set_roll_to(ring, ease::linear, kRingTurn);
  set_colour_to(ring, ease::linear, argb);
  // Replaces the linear ease given to set_colour_to, so it has to be assigned after that call.
  ring.colour.ease = ease_ramp_0_2_to_0_5;
}

// The second, wider ring that flares up at 0.2 of the fuse.
void put_flare_ring(const D3DXVECTOR3& p, float s, uint32_t argb)
{
  if (CPrimitive* ring = put_flat(u"s_ring0", p + kLift, 0.7, s, argb)) {
    set_size_to(*ring, ease::sqrt, 1.8f * s, 1.8f * s);
    set_roll_to(*ring, ease::linear, kRingTurn);
    set_fade(*ring, 0.0f, 0.5f);
  }
}

// The places of a ring flame pair: the outer at the bomb's size, the inner
// at half of it.
struct flame_pair {
  D3DXVECTOR3 outer, inner;
};
flame_pair ring_places(const D3DXVECTOR3& p, float s, int i)
{
  // Steps of pi / 8 close the circle after 16 flames; index 4 stands at a quarter turn.
  const float theta = float(i) * kPi / 8.0f;
  return {around(p, theta, s), around(p, theta, 0.5f * s)};
}

double ring_flame_life(double fuse) { return (0.3 + 0.4 * effect_frand()) * fuse; }

// One ice crystal of the burst: k is its wait as a fraction of the fuse, scale multiplies the
// bomb's size, and angle is ignored for the centre one. The six outer crystals stand 60 degrees
// apart, and the larger centre one comes last.
struct crystal_row {
  double k;
  float angle;
  float scale;
  bool centre;
};
constexpr crystal_row kCrystals[7] = {
    {0.30, kPi / 3.0f, 0.4f, false},  {0.36, kPi, 0.4f, false},
    {0.42, -kPi / 3.0f, 0.4f, false}, {0.48, 2.0f * kPi / 3.0f, 0.4f, false},
    {0.54, 0.0f, 0.4f, false},        {0.62, -2.0f * kPi / 3.0f, 0.4f, false},
    {0.82, 0.0f, 0.6f, true},
};

D3DXVECTOR3 normalised(const D3DXVECTOR3& v)
{
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, &v);
  return n;
}

}  // namespace

CLimeBomb::CLimeBomb(const D3DXVECTOR3& position_, float size_, double fuse_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), fuse(fuse_), position(position_), size(size_)
{
  if (CPrimitive* ring = put_flat(u"s_ring0", position + kLift, fuse, 6.0f * size, 0xB4286408u)) {
    set_size_to(*ring, ease::linear, size, size);
    ring->size.ease = ease_sqrt_until<20>;
    shift_and_turn(*ring, 0xFFC86432u);
    set_fade(*ring, 0.2f, 0.9f);
  }
}

bool CLimeBomb::Update(double dt)
{
  const double t = time;
  // The flare does not return, so a step long enough to cross both times makes the ring and the
  // burst in the same update.
  if (threshold_crossed(t, dt, kRingAt * fuse)) put_flare_ring(position, size, 0x50286408u);
  if (!threshold_crossed(t, dt, kBurstAt * fuse)) return true;
  for (int i = 0; i < kRingFlames; ++i) {
    const flame_pair at = ring_places(position, size, i);
    new CLimeBombFire(ring_flame_life(fuse), at.outer, 0.1f * size, kWithTrail, kLoud);
    new CLimeBombFire(ring_flame_life(fuse), at.inner, 0.1f * size, kWithTrail, kSilent);
  }
  // The centre flame starts at 0.3 of the fuse and lasts 0.8 of it, so it ends at 1.1 fuses. It
  // leaves no puffs, and its meteor drops from above.
  new CLimeBombFire(0.8 * fuse, position, 0.3f * size, kWithoutTrail, kLoud);
  play_all({u"ef063", u"ef064", u"ef077"});
  return false;
}

CLimeBombFire::CLimeBombFire(double lifetime_, const D3DXVECTOR3& position_, float size_, bool no_trail_, bool loud_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      size(size_),
      no_trail(no_trail_),
      loud(loud_)
{
}

bool CLimeBombFire::Update(double dt)
{
  const double t = time;
  // The emitter is asked even when no puffs are wanted, so its count keeps up with the clock.
  // Testing t - dt lets the step that straddles the end still emit.
  const int puffs = trail_.due(t, dt, kTrailPeriod, kNoEnd);
  if (!no_trail && t - dt < lifetime)
    for (int k = 0; k < puffs; ++k) spawn_rising_flame_puff(position, 0xC8C85032u, 0.7, size, 0.0);
  // The glow starts half a second before the flame ends and lives 1 s, so it bridges the change to
  // the meteor.
  if (threshold_crossed(t, dt, lifetime - 0.5))
    if (CPrimitive* glow = put_flat(u"ball_03", position + kLift, 1.0, 1.4f * size, 0xFFC86432u))
      set_fade(*glow, 0.5f, 0.5f);
  if (t < lifetime) return true;
  spawn_debris_spray(u"ball_05", position, size, 15.0f * size, 0.3f * size, 0xC8C85032u, 5, 4, true, 0.0);
  // no_trail is passed on as from_above: a flame with puffs sends its meteor up from the ground,
  // one without has it fall from the sky.
  new CLimeBombMeteo(position, 30.0f, no_trail, loud, 1.0, 0.7f * size);
  return false;
}

CLimeBombMeteo::CLimeBombMeteo(const D3DXVECTOR3& position_, float height_, bool from_above_, bool loud_,
                               double fall_time_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      fall_time(fall_time_),
      position(position_),
      size(size_),
      height(height_),
      from_above(from_above_),
      loud(loud_),
      trail(new CEffectBeam(0xFFB47832u, 1, size_, kLinger, 1.0f))
{
  load_effect_texture(trail->texture, u"beam_00");
  trail->u_min = 0.5f;
  trail->u_max = 0.75f;
  trail->AddPoint(from_above ? position + D3DXVECTOR3(0.0f, height, 0.0f) : position);
  const double glow_life = fall_time + kLinger;
  BillboardParam param;
  make_billboard_param(param, position, 2.0f * size, 2.0f * size, 0xDCFF3C28u, uv_rect_t{}, 0.0f);
  auto glow = std::make_unique<CBillboard>(glow_life, param, 5);
  load_effect_texture(glow->texture, u"ball_03");
  // Puts the fade boundary at the moment of landing, as a fraction of the whole life; the test
  // avoids dividing by a life of zero.
  set_fade(*glow, 0.0f, float(glow_life > 0.0 ? fall_time / glow_life : 0.0));
  // The trail owns the glow from here on, and the local pointer is null after the move, so the
  // glow must be fully set up before this.
  trail->heads.push_back(std::move(glow));
  trail->depth_test = 0;
  if (loud) play_se(u"ef933", 100, 0.0);
}

void CLimeBombMeteo::land()
{
  const D3DXVECTOR3 at = position + kLift;
  spawn_primitive_root4(u"circle_11", at, 0.7, 10.0f * size, 0xC8C85032u, 5);
  if (from_above) {
    for (int i = 0; i < 2; ++i)
      if (CPrimitive* flash = put_flat(u"ball_03", at, 1.1 * kLinger, 1.4f * size, 0xFFC86432u))
        set_fade(*flash, 0.1f, 0.8f);
    new CExplosion(at, {.size = 5.0f * size, .sound = loud, .flash = 1.0f, .scheme = 1});
    return;
  }
  new CExplode(at, {.size = 3.0f * size, .end_radius = 3.0f * size});
  spawn_debris_spray(u"stone_01", at, 3.0f * size, 12.0f * size, size, 0xFFFFDCC8u, 2, 2, true, 0.0);
  if (loud) play_all({u"ef060", u"ef061"});
}

bool CLimeBombMeteo::Update(double dt)
{
  const double t = time;
  if (threshold_crossed(t, dt, fall_time)) land();
  // f runs from 0 to 1 over the flight and stays at 1 while the trail lingers; a fall time of zero
  // or less counts as landed.
  const double f = fall_time > 0.0 ? std::min(1.0, t / fall_time) : 1.0;
  if (from_above && f < 0.5) return true;
  // Half a sine wave gives the arc: height 30 is reached at f = 0.5 and about 21 is left at 0.75.
  // A meteor from above skips the rising half through the return before this. The absolute value
  // keeps rounding near f = 1 from putting the head below ground.
  const D3DXVECTOR3 head = position + D3DXVECTOR3(0.0f, std::fabs(std::sin(kPi * float(f))) * height, 0.0f);
  // Adds a point only when the time enters a new sixtieth of a second, so high frame rates do not
  // crowd the trail; a long step still adds just one.
  if (std::trunc(60.0 * t) != std::trunc(60.0 * (t - dt))) trail->AddPoint(head);
  const int sparks = sparks_.due(t, dt, kSparkPeriod, kNoEnd);
  if (0.5 * fall_time <= t && t < fall_time)
    for (int k = 0; k < sparks; ++k) spawn_meteor_spark(head, 0.5, 1.8f * size);
  return t < fall_time + kLinger;
}

CSheenaBomb::CSheenaBomb(const D3DXVECTOR3& position_, float size_, double fuse_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), fuse(fuse_), position(position_), size(size_)
{
  // Three rings start 120 degrees apart, six sizes out, and slide in to meet at the bomb.
  for (const float alpha : {kPi / 3.0f, -kPi / 3.0f, kPi}) {
    const D3DXVECTOR3 start = around(position, alpha, 6.0f * size) + kLift;
    if (CPrimitive* ring = put_flat(u"s_ring0", start, fuse, size, 0x8C141450u)) {
      set_position_to(*ring, ease::linear, position + kLift);
      ring->position.ease = ease_sqrt_until<20>;
      shift_and_turn(*ring, 0xFF5032C8u);
      set_fade(*ring, 0.2f, 0.9f);
    }
  }
}

bool CSheenaBomb::Update(double dt)
{
  const double t = time;
  if (threshold_crossed(t, dt, kRingAt * fuse)) put_flare_ring(position, size, 0x64141450u);
  if (!threshold_crossed(t, dt, kBurstAt * fuse)) return true;
  burst();
  return false;
}

void CSheenaBomb::burst()
{
  for (int i = 0; i < kRingFlames; ++i) {
    const flame_pair at = ring_places(position, size, i);
    const uint32_t colour = i % 2 == 0 ? 0xC85032C8u : 0xC83232C8u;
    new CSheenaBombFire(ring_flame_life(fuse), at.outer, 0.1f * size, colour);
    new CSheenaBombFire(ring_flame_life(fuse), at.inner, 0.1f * size, colour);
  }
  for (const crystal_row& row : kCrystals) {
    // The angle is mirrored through the centre, and the direction below is negated to match, so
    // each crystal leans outward. At angle 0 it stands at x = -0.5 sizes and points along (-1, 2,
    // 0), normalised.
    const D3DXVECTOR3 at = row.centre ? position : around(position, row.angle, -0.5f * size);
    const D3DXVECTOR3 direction = row.centre
                                      ? D3DXVECTOR3(0.0f, 1.0f, 0.0f)
                                      : normalised(D3DXVECTOR3(-std::cos(row.angle), 2.0f, -std::sin(row.angle)));
    auto* crystal = new CCrushIce((1.0 - row.k) * fuse, at, direction, size * row.scale, row.centre ? 1 : 0);
    // The crystal waits k fuses and then lives 1 - k, so all seven end together one fuse after the
    // burst: with a fuse of 2 s and k = 0.30 it waits 0.6 s and lasts 1.4 s.
    crystal->time = -row.k * fuse;
  }
  play_all({u"ef063", u"ef064", u"ef077"});
}

CSheenaBombFire::CSheenaBombFire(double lifetime_, const D3DXVECTOR3& position_, float size_, uint32_t colour_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      size(size_),
      colour(colour_)
{
}

bool CSheenaBombFire::Update(double dt)
{
  const double t = time;
  const int puffs = trail_.due(t, dt, kTrailPeriod, kNoEnd);
  if (t - dt < lifetime)
    for (int k = 0; k < puffs; ++k) spawn_rising_flame_puff(position, colour, 0.7, size, 0.0);
  return t < lifetime;
}

CCrushIce::CCrushIce(double lifetime_, const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, float size_,
                     uint8_t centre_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      direction(direction_),
      size(size_),
      centre(centre_)
{
  for (const char16_t* name : {u"ice_00", u"cross_00", u"wind_00"}) preload_effect_texture(resources, name);
}

bool CCrushIce::Update(double dt)
{
  const double t = time;
  if (threshold_crossed(t, dt, 0.01)) play_all({u"ef376", u"ef051"});
  // Builds once, in the first update that enters a new hundredth of a second; built blocks any
  // repeat. The effect cannot end before this, even if its lifetime has already passed.
  if (built == 0 && std::trunc(t / 0.01) != std::trunc((t - dt) / 0.01)) build();
  if (built == 0 || t < lifetime) return true;
  if (centre != 0) {
    play_all({u"ef095", u"ef376"});
    // The size sounds add up: 0.7 plays only the first of these two, 0.9 plays both.
    if (size >= 0.6f) play_all({u"ef806"});
    if (size >= 0.8f) play_all({u"ef803"});
  }
  return false;
}

void CCrushIce::build()
{
  built = 1;
  // Takes off the time already spent, so the crystal and its glows end with this effect.
  const double rest = lifetime - time;
  const float c = size;
  ice_crystal_spec spec;
  spec.base = position;
  spec.lifetime = rest;
  spec.width = c;
  spec.height = 3.0f * c;
  spec.axis = &direction;
  // Fractions are dropped before clamping: a size of 0.5 gives 2.5 and so 2.
  spec.shard_size = uint32_t(clamp_count(std::trunc(5.0f * c), 1 << 16));
  spec.rise = ease_sqrt_until<15>;
  plant_ice_crystal(spec);
  for (int i = 0; i < 2; ++i) {
    const double life = 0.7 + 0.2 * effect_frand();
    const float b = 3.5f * c * (0.8f + 0.4f * effect_r());
    spawn_wind_streak(position, 0x78FFFFFFu, life, 0.4f * b, b, 2);
    spawn_wind_streak(position, 0x78FFFFFFu, life, 0.2f * b, 0.7f * b, 2);
  }
  for (int i = 0; i < 2; ++i) {
    spawn_ice_glow(position, rest, 0.6f * c, 0x406464C8u);
    for (const uint32_t argb : {0xA0643296u, 0xA03232C8u})
      spawn_ice_glow(position + direction * (3.0f * c * effect_r()), rest, 0.4f * c, argb);
    const D3DXVECTOR3 at = position + direction * (3.0f * c * effect_r());
    const double life = 1.5 + 0.7 * effect_frand();
    const float flash_size = (2.0f + 2.0f * effect_r()) * c;
    spawn_cross_flash(at, 0xFF6464C8u, life, flash_size, kPi / 4.0f, 0.0);
  }
}

CBillboard* spawn_rising_flame_puff(const D3DXVECTOR3& centre, uint32_t argb, double lifetime, float size,
                                    double start_time)
{
  const float z0 = (0.4f + 0.2f * effect_r()) * size;
  const float roll = kTwoPi * effect_r();
  CBillboard* puff = flash_billboard(u"ball_02", lifetime, 5, centre, z0, z0, roll, argb);
  if (puff == nullptr) return nullptr;
  puff->time = start_time;
  puff->depth_test = 0;
  const float phi = kTwoPi * effect_r();
  const float w = 5.0f * effect_r();
  const D3DXVECTOR3 h(w * size * std::cos(phi), 0.0f, w * size * std::sin(phi));
  const float g = -1.3f - 0.3f * effect_r();
  const float k = 5.0f + 3.0f * effect_r();
  const float l = float(lifetime);
  const float l2 = l * l;
  // Dividing by the lifetime and its square keeps the shape of the path the same for any lifetime.
  // The second vector opposes the sideways part of the first, so the puff spreads and is then
  // drawn back, while both push it upwards.
  set_motion(*puff, ease::linear, D3DXVECTOR3(h.x / l, size / l, h.z / l),
             D3DXVECTOR3(g * h.x / l2, k * size / l2, g * h.z / l2));
  set_size_to(*puff, ease::linear, 2.4f * z0, 2.4f * z0);
  set_fade(*puff, 0.2f, 0.6f);
  return puff;
}

void spawn_meteor_spark(const D3DXVECTOR3& position, double time_factor, float size)
{
  const double life = (0.4 + 0.2 * effect_frand()) * time_factor;
  const float w = (0.02f + 0.04f * effect_r()) * size;
  const float length = (0.8f + 0.8f * effect_r()) * size;
  const float rho = (0.7f + 0.2f * effect_r()) * size;
  const float theta = kTwoPi * effect_r();
  const float a = 0.6f + 0.4f * effect_r();
  const uint32_t alpha = a >= 1.0f ? 255u : uint32_t(std::trunc(255.0f * a + 0.5f));
  const D3DXVECTOR3 from = position + D3DXVECTOR3(rho * std::cos(theta), 0.0f, rho * std::sin(theta));
  BillboardParam param;
  make_billboard_param(param, from, w, length, (alpha << 24) | 0xFF5032u, uv_rect_t{}, 0.0f);
  auto* spark = static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(life, param, 5, D3DXVECTOR3(0, 1, 0), false), u"effect06"));
  if (spark == nullptr) return;
  // The end point keeps the angle but lies 1.25 times as far out and at least two sizes higher, so
  // sparks fan out as they rise.
  const D3DXVECTOR3 to =
      position + D3DXVECTOR3(1.25f * rho * std::cos(theta), (2.0f + effect_r()) * size, 1.25f * rho * std::sin(theta));
  set_position_to(*spark, ease::linear, to);
  set_fade(*spark, 0.2f, 0.8f);
  const D3DXVECTOR3 flight = to - from;
  // The axis follows the flight path, so it can be set only once both ends are known. For a
  // positive size the path always rises, which keeps the vector from being zero.
  D3DXVec3Normalize(&spark->axis, &flight);
  spark->orient = true;
  spark->face_camera = true;
}

// Holds 0 up to 0.2 and 1 from 0.5 on; 0.35 gives 0.15 / 0.3 = 0.5.
float ease_ramp_0_2_to_0_5(double t) { return t < 0.2 ? 0.0f : float(std::min(1.0, (t - 0.2) / 0.3)); }

}  // namespace efEffect
