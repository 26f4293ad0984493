/*
 * Plants ice crystals that grow, hold and shatter, and dresses them with streaks, glows and cross
 * flashes. Each spawn function fills an ice_crystal_spec and hands it to plant_ice_crystal, which
 * builds the mesh, sets the growth track and hooks up the end callback; that callback later bursts
 * the mesh and throws glints. The shard size set at planting reaches the callback through
 * on_end_arg. Sounds are started by the spawn functions with fixed delays, separate from the
 * crystals, so a changed lifetime does not move them.
 */
#include "effects/catalogue/common/ice_crystals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/afterimage_billboard.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/flying_glints.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

using tobiro::effects::CBBAfter;

namespace efEffect {
namespace {

// The clamp comes before the cast to unsigned, so a huge unit ends at the int maximum. A unit of 2
// gives 34, which shatter_glacier_crystal uses as the base distance its glints fly.
uint32_t shard_size_of(float unit)
{
  return uint32_t(clamp_count(17.0 * double(unit), std::numeric_limits<int>::max()));
}

CBillboard* glow(const D3DXVECTOR3& at, double lifetime, float size, uint32_t argb, double delay)
{
  CBillboard* b = spawn_ice_glow(at, lifetime, size, argb);
  if (b != nullptr) set_delay(*b, delay);
  return b;
}

// The wind marks, glows and gleam around a crystal standing at `base`.
void decorate(const D3DXVECTOR3& base, float s, float streak_unit, float width, float height, double lifetime,
              double delay)
{
  // The two streaks of a pair share one life and one scale k and differ only in proportions.
  // `from_to` is merely a switch between the wider set (0.4k, k) and the narrower one (0.2k,
  // 0.7k).
  for (int pair = 0; pair < 2; ++pair) {
    const double life = 0.7 + 0.2 * effect_frand();
    const float k = streak_unit * s * (0.8f + 0.4f * effect_r());
    for (const float from_to : {1.0f, 0.0f}) {
      CPrimitive* streak = from_to != 0.0f ? spawn_wind_streak(base, 0xC8FFFFFFu, life, 0.4f * k, k, 2)
                                           : spawn_wind_streak(base, 0xC8FFFFFFu, life, 0.2f * k, 0.7f * k, 2);
      if (streak != nullptr) set_delay(*streak, delay);
    }
  }
  glow(base, lifetime, 1.2f * width, 0x406464C8u, delay);
  for (const uint32_t colour : {0xA0643296u, 0xA03232C8u})
    glow(base + D3DXVECTOR3(0.0f, effect_r() * height, 0.0f), lifetime, 0.8f * width, colour, delay);
  spawn_cross_flash(base + D3DXVECTOR3(0.0f, effect_r() * height, 0.0f), 0xFF6464C8u, 1.5 + 0.7 * effect_frand(),
                    (4.0f + 4.0f * effect_r()) * s, kPi / 4.0f, delay);
}

// Offsets (in units of the cluster size) and height factors of the places.
struct cluster_place {
  float x, z, height;
};
// The order matters because a cluster of n uses the first n rows: the tall centre, then four
// diagonal places, then four lower ones further out. Five crystals therefore make a centre with a
// square around it.
constexpr cluster_place kPlaces[kClusterPlaces] = {
    {0.0f, 0.0f, 1.3f},  {0.65f, -0.65f, 1.0f}, {-0.65f, 0.65f, 1.0f}, {-0.65f, -0.65f, 1.0f}, {0.65f, 0.65f, 1.0f},
    {0.0f, 1.04f, 0.8f}, {0.0f, -1.04f, 0.8f},  {1.04f, 0.0f, 0.8f},   {-1.04f, 0.0f, 0.8f},
};

}  // namespace

// Speeds up like a fall and then holds: t = 0.25 gives 0.25, and t = 0.5 gives 1, so there is no
// jump where the two branches meet.
float ease_square_rise_half(double t) { return t < 0.5 ? float(4.0 * t * t) : 1.0f; }

CEffectModel* plant_ice_crystal(const ice_crystal_spec& spec)
{
  ModelParam param;
  param.position = spec.base;
  // Height starts at 0 while the width is already final; the scale track below repeats the width,
  // so the crystal only grows upwards.
  param.scale = {spec.width, 0.0f, spec.width};
  param.angle = spec.yaw;
  param.colour = 0x006464C8u;
  param.colour2 = 0x006464C8u;
  param.uv_rect = {0.0f, 0.0f, spec.uv_extent_u, 3.0f};
  auto* crystal = new CEffectModel(spec.lifetime, param, kWorldLayer);
  const uint32_t segments = spec.segments != 0 ? spec.segments : 3u + (effect_u32() & 1u);
  if (!crystal->model.BuildSphere(segments, spec.rings, 0.0f, kPi)) {
    // The mesh is built before the texture and tracks are set, so a failure leaves just this
    // object to delete, and callers must accept null.
    delete crystal;
    return nullptr;
  }
  load_effect_texture(crystal->texture, u"ice_00");
  crystal->on_end = spec.on_end != nullptr ? spec.on_end : shatter_glacier_crystal;
  crystal->on_end_arg = spec.shard_size;
  // Without `opaque` the ramp runs from 255 to -240 and passes zero at 255 / 495, a little past
  // the middle, so the far part has no alpha left instead of fading right up to the tip.
  crystal->model.SetAlphaGradient(255, spec.opaque ? 255 : -240, ease_fn(ease::linear));
  if (spec.uv_drift) {
    crystal->uv_track.callback = tween_float4;
    crystal->uv_track.ease = ease_fn(ease::linear);
    // Only the left and top edges of the texture window move, by small random amounts; right and
    // bottom are given their starting values again.
    crystal->uv_track.p1[0] = 0.1f * effect_r();
    crystal->uv_track.p1[1] = 0.1f + 0.2f * effect_r();
    crystal->uv_track.p1[2] = spec.uv_extent_u;
    crystal->uv_track.p1[3] = 3.0f;
  }
  if (spec.axis != nullptr) {
    // The axis is copied here, which lets callers point the spec at a local vector that is gone
    // long before the crystal ends.
    crystal->axis = *spec.axis;
    crystal->align_to_axis = true;
  }
  crystal->scale_track.callback = tween_float3;
  crystal->scale_track.ease = spec.rise != nullptr ? spec.rise : ease_sqrt_until<15>;
  crystal->scale_track.p1[0] = spec.width;
  crystal->scale_track.p1[1] = spec.height;
  crystal->scale_track.p1[2] = spec.width;
  return crystal;
}

void shatter_crystal_mesh(CEffectModel* crystal)
{
  const D3DXMATRIX world = crystal->WorldMatrix();
  const uv_rect_t& uv = crystal->uv_rect;
  D3DXMATRIX texture;
  // The matrix maps (0, 0) to the window's left and top and (1, 1) to its right and bottom. The
  // offset sits in the fourth row, as Direct3D's row vectors need, and must be written after
  // D3DXMatrixScaling, which fills the whole matrix.
  D3DXMatrixScaling(&texture, uv.right - uv.left, uv.bottom - uv.top, 1.0f);
  texture(3, 0) = uv.left;
  texture(3, 1) = uv.top;
  crystal->model.Shatter(u"ice_00", crystal->layer, &world, &texture, 1.0, 13.0f);
}

bool shatter_glacier_crystal(CEffectModel* crystal)
{
  shatter_crystal_mesh(crystal);
  const float z = float(crystal->on_end_arg);
  if (z == 0.0f) return false;
  for (int i = 0; i < 2; ++i) {
    const double life = 0.7 + 0.4 * effect_r();
    const float size = 0.6f + 0.6f * effect_r();
    // The glint's distance is the shard size times a random factor; with a draw of 0.5 and a shard
    // size of 17 it flies 17 units.
    const float k = (0.7f + 0.6f * effect_r()) * z;
    const uint32_t alpha = effect_u32() % 100u + 80u;
    const float azimuth = kTwoPi * effect_r();
    const float elevation = kTwoPi * effect_r();
    const D3DXVECTOR3 out = dir_from_angles(elevation, azimuth);
    // The cast is unchecked and relies on spawn_flying_glint making a CBBAfter. If its type
    // changes, this line has to change with it, as copy_lifetime is written through the pointer.
    auto* glint = static_cast<CBBAfter*>(
        spawn_flying_glint(crystal->position, crystal->position + out * k, (alpha << 24) | 0x6464C8u, life, size));
    if (glint != nullptr) glint->copy_lifetime = life / 3.0;
  }
  return false;
}

void spawn_cross_flash(const D3DXVECTOR3& position, uint32_t argb, double lifetime, float size, float roll,
                       double delay)
{
  BillboardParam param;
  make_billboard_param(param, position, 0.0f, 0.0f, argb, uv_rect_t{}, roll);
  if (CBillboard* flash = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), u"cross_01")) {
    set_size_to(*flash, ease::sine_half, size, size);
    set_fade(*flash, 0.1f, 0.6f);
    flash->depth_test = 0;
    set_delay(*flash, delay);
  }
  // The integer division gives the ring a third of the alpha: 0xFF becomes 85. The ring is made
  // even when the cross could not be, since neither depends on the other.
  make_billboard_param(param, position, 0.3f * size, 0.3f * size, with_alpha(argb, (argb >> 24) / 3u), uv_rect_t{},
                       0.0f);
  if (CBillboard* ring = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), u"circle_01")) {
    set_size_to(*ring, ease::sine_half, 0.4f * size, 0.4f * size);
    set_fade(*ring, 0.1f, 0.6f);
    ring->depth_test = 0;
    set_delay(*ring, delay);
  }
}

CBillboard* spawn_ice_glow(const D3DXVECTOR3& at, double lifetime, float size, uint32_t argb)
{
  CBillboard* b = flash_billboard(u"ball_02", lifetime, kWorldLayer, at, size, size, 0.0f, argb);
  if (b == nullptr) return nullptr;
  set_fade(*b, 0.1f, 0.9f);
  b->depth_test = 0;
  return b;
}

void spawn_ice_crystal(const D3DXVECTOR3& position, const D3DXVECTOR3& tilt, float s)
{
  const float w = 4.0f * s, h = 24.0f * s;
  // The tilt is added to the up vector: zero stands upright and (1, 0, 0) leans 45 degrees.
  D3DXVECTOR3 axis = tilt + D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  D3DXVec3Normalize(&axis, &axis);
  ice_crystal_spec spec;
  spec.base = position;
  spec.width = w;
  spec.height = h;
  spec.axis = &axis;
  spec.shard_size = shard_size_of(s);
  plant_ice_crystal(spec);
  decorate(position, s, 7.0f, w, h, 0.8, 0.0);
  play_all({u"ef376", u"ef051"});
  // The 0.8 s delay equals the spec's default lifetime, so these sounds fall on the shattering;
  // change the two together.
  play_se(u"ef095", 100, 0.8);
  play_se(u"ef376", 100, 0.8);
}

void spawn_ice_cluster(const D3DXVECTOR3& position, int count, float b, bool sound)
{
  const float s = b / 6.0f;
  // A count of zero or less plants nothing, but the sounds below still play.
  const int n = std::min(count, kClusterPlaces);
  for (int i = 0; i < n; ++i) {
    const cluster_place& place = kPlaces[i];
    const D3DXVECTOR3 offset(place.x * b, 0.0f, place.z * b);
    const D3DXVECTOR3 base = position + offset;
    // Crystals lean away from the centre, and more so in larger clusters because the upward 14 is
    // fixed: at b = 6 a diagonal place is about 5.5 out, a lean of some 21 degrees, while at b = 1
    // it is under 4.
    D3DXVECTOR3 axis = offset + D3DXVECTOR3(0.0f, 14.0f, 0.0f);
    D3DXVec3Normalize(&axis, &axis);
    ice_crystal_spec spec;
    spec.base = base;
    // Later places end slightly sooner, the ninth after 0.72 s, so the cluster breaks up from the
    // outside in.
    spec.lifetime = 0.8 - 0.01 * i;
    spec.width = 4.0f * s * (0.9f + 0.2f * effect_r());
    spec.height = 24.0f * s * place.height;
    spec.axis = &axis;
    spec.shard_size = shard_size_of(s);
    plant_ice_crystal(spec);
    decorate(base, s, 9.0f, spec.width, spec.height, spec.lifetime, 0.0);
  }
  play_all({u"ef376", u"ef051"});
  play_se(u"ef095", 100, 0.8);
  play_se(u"ef376", 100, 0.8);
  if (sound) play_se(u"ef806", 100, 0.8);
}

void spawn_ice_pillars(const D3DXVECTOR3& position, float a, bool sound)
{
  const float s = a / 6.0f;
  for (int d = 0; d < 5; ++d) {
    const double life = 1.6 - 0.1 * d;
    D3DXVECTOR3 offset(0.0f, 0.0f, 0.0f);
    if (d != 0) {
      // Separate statements fix the order of the two draws; C++ leaves the order of constructor
      // arguments open.
      const float r1 = effect_r();
      const float r2 = effect_r();
      // Odd pillars go to the negative x side and even ones to the positive, at least 0.7 * a out,
      // which keeps them clear of the middle pillar's centre.
      offset = D3DXVECTOR3((0.7f + 0.5f * r2) * a * (d % 2 == 1 ? -1.0f : 1.0f), 0.0f, (2.0f * r1 - 1.0f) * a);
    }
    const float f = d == 0 ? 1.4f : 0.8f;
    const D3DXVECTOR3 base = position + offset;
    ice_crystal_spec spec;
    spec.lifetime = life;
    spec.width = 4.0f * s * (0.9f + 0.2f * effect_r()) * f;
    spec.height = 12.0f * s * f;
    const float fall = d == 0 ? 20.0f : 14.0f + 4.0f * effect_r();
    // The pillar starts above its place, and the position track brings it down by half its life.
    // Growth is done after 15 % of the life, when just 9 % of the drop is behind it, so it falls
    // at full height.
    spec.base = base + D3DXVECTOR3(0.0f, fall, 0.0f);
    spec.shard_size = shard_size_of(s);
    spec.segments = 5;
    spec.opaque = true;
    if (CEffectModel* pillar = plant_ice_crystal(spec)) {
      pillar->position_track.callback = tween_float3;
      pillar->position_track.ease = ease_square_rise_half;
      pillar->position_track.p1[0] = base.x;
      pillar->position_track.p1[1] = base.y;
      pillar->position_track.p1[2] = base.z;
    }
    // The decoration is placed at the landing point and delayed by half the life, the moment
    // ease_square_rise_half reaches 1.
    decorate(base, s, 9.0f, spec.width, spec.height, life, life / 2.0);
  }
  play_se(u"ef376", 100, 0.55);
  play_se(u"ef051", 100, 0.55);
  play_se(u"ef095", 100, 1.1);
  play_se(u"ef376", 100, 1.1);
  if (sound) play_se(u"ef806", 100, 1.1);
}

void spawn_ice_ball(const D3DXVECTOR3& position, float s)
{
  for (int round = 0; round < 2; ++round) {
    ice_crystal_spec spec;
    spec.base = position;
    spec.lifetime = 1.0;
    spec.yaw = kTwoPi * effect_r();
    spec.width = (0.9f + 0.2f * effect_r()) * s;
    spec.height = (0.9f + 0.2f * effect_r()) * s;
    spec.shard_size = uint32_t(clamp_count(2.0 * double(s), std::numeric_limits<int>::max()));
    spec.segments = 5;
    spec.rings = 5;
    spec.opaque = true;
    spec.uv_drift = false;
    spec.uv_extent_u = 3.0f;
    plant_ice_crystal(spec);
    for (const uint32_t colour : {0xA0643296u, 0xA03232C8u}) {
      const float azimuth = kTwoPi * effect_r();
      const float elevation = kTwoPi * effect_r();
      // The square root pushes the glows outwards: a draw of 0.25 lands at half the radius, not a
      // quarter.
      glow(position + dir_from_angles(elevation, azimuth) * (std::sqrt(effect_r()) * s), 1.3, 0.5f * s, colour, 0.1);
    }
    for (int i = 0; i < 2; ++i) {
      const float azimuth = kTwoPi * effect_r();
      const float elevation = kTwoPi * effect_r();
      spawn_cross_flash(position + dir_from_angles(elevation, azimuth) * (std::sqrt(effect_r()) * 1.5f * s),
                        0xFF6464C8u, 1.3, (0.5f + 0.5f * effect_r()) * s, kPi / 4.0f, 0.1);
    }
  }
  play_se(u"ef051", 100, 0.1);
  play_se(u"ef095", 100, 1.0);
}

}  // namespace efEffect
