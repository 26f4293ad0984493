/*
 * Spawns spinning hits and cone blasts. CRotateHit and CDirImpact are controllers: the constructor
 * spawns the opening pieces, and each update adds what the periodic counters say is due until it
 * returns false. The free functions layer fire cones or crush flashes with cues, and most add a
 * CRotateHit with its own size and colour. Repeated pieces in one burst are spawned together and
 * staggered by a time offset.
 */
#include "effects/catalogue/blade/whirl_hits.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/screen_model/crush_grids.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/wind_disc.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"

namespace efEffect {

CRotateHit::CRotateHit(const D3DXVECTOR3& position_, float size_, uint32_t colour_, double duration_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      colour(colour_),
      duration(duration_)
{
  spawn_turning_band(position, size, colour, 1.4f, 0.9424779f);
  spawn_turning_band(position, size, colour, 1.4f, -0.9424779f);
}

bool CRotateHit::Update(double dt)
{
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  const int due = blades.due(time, dt, 0.025, kNoEnd);
  for (int i = 0; i < due; ++i) {
    // Drawing into named locals keeps the order of the random draws fixed, since C++ does not
    // specify the order in which arguments are evaluated. The alpha falls in 100..149 over white:
    // x = 73 gives 123, so 0x7BFFFFFF.
    const uint32_t x = effect_u32();
    const double lifetime = 0.35 + 0.15 * effect_frand();
    const float end_size = (0.8f + 0.9f * effect_r()) * size;
    const float roll = kTwoPi * effect_r();
    spawn_wind_disc(position + up, 1.0f, end_size, roll, ((100u + x % 50u) << 24) | 0xFFFFFFu, &up, lifetime);
  }
  // Tested after the throw, so the update that passes the duration still throws the blades that
  // are due.
  return time < duration;
}

void spawn_rotate_hit(const D3DXVECTOR3& position)
{
  play_all({u"ef073", u"ef810"});
  new CRotateHit(position, 9.0f, 0xC8C83232u, 0.3);
}

void spawn_rotate_hit_pillars(const D3DXVECTOR3& position, bool variant)
{
  static const D3DXVECTOR3 ring[8] = {{5, 0, 0},  {5, 0, -5}, {0, 0, -5}, {-5, 0, -5},
                                      {-5, 0, 0}, {-5, 0, 5}, {0, 0, 5},  {5, 0, 5}};
  // i % 8 goes round the eight points twice, and the last argument steps down by 0.02 each time,
  // to -0.3 for the sixteenth flash.
  for (int i = 0; i < 16; ++i) spawn_crush_flash(position + ring[i % 8], false, 3.0f, 6.0f, variant, 0.3, -0.02 * i);
  play_all({u"ef060", u"ef061", u"ef073", u"ef810"});
  new CRotateHit(position, 12.0f, variant ? 0xC8C86432u : 0xC86464C8u, 0.3);
}

void spawn_cone_flash(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, double delay)
{
  D3DXVECTOR3 n;
  D3DXVec3Normalize(&n, &direction);
  // Each cone flies from 7.5 to 30 along n, thinning to no width while it stretches to four times
  // its length. Because n is normalised, the length of direction does not affect these distances.
  for (int i = 0; i < 2; ++i)
    spawn_fire_cone(0.25, position + n * 7.5f, {4.5f, -7.5f, 4.5f}, position + n * 30.0f, {0.0f, -30.0f, 0.0f}, 0.0f, n,
                    0.1 * i + delay);
  play_after(u"ef044", delay);
}

void spawn_cone_thrust(const D3DXVECTOR3& position, float heading)
{
  play_all({u"ef073", u"ef810", u"ef703"});
  const D3DXVECTOR3 n(std::sin(heading), 0.0f, std::cos(heading));
  // The shape change runs the other way from spawn_cone_flash: these start 24 long with no width
  // and open into short cones, 0.08 s apart.
  for (int i = 0; i < 4; ++i)
    spawn_fire_cone(0.3, position + n * 6.0f, {0.0f, -24.0f, 0.0f}, position + n * 18.0f, {3.6f, -6.0f, 3.6f}, 0.0f, n,
                    0.08 * i);
  play_all({u"ef044"});
  new CRotateHit(position, 12.0f, 0xC8C83232u, 0.3);
}

void spawn_crush_spin_hit(const D3DXVECTOR3& position, float scale)
{
  spawn_crush_flash_diamond(position, 3, scale, 0.0);
  new CRotateHit(position, 1.2f * scale, 0xC8C85032u, 0.3);
  play_all({u"ef060", u"ef061", u"ef073", u"ef810"});
}

CDirImpact::CDirImpact(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, float length_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), direction(direction_), length(length_)
{
  // direction is used as given, unlike in spawn_cone_flash, so the distances are true multiples of
  // length only for a unit vector.
  const float l = length;
  spawn_fire_cone(0.56, position + direction * (0.5f * l), {0.3f * l, -0.5f * l, 0.3f * l},
                  position + direction * (2.0f * l), {0.0f, -2.0f * l, 0.0f}, 0.0f, direction, 0.0);
  play_all({u"ef073", u"ef044"});
}

bool CDirImpact::Update(double dt)
{
  const float h = 0.5f * length;
  const D3DXVECTOR3 centre = position + direction * (0.2f * length);
  // Rings are handled before cones, so a long step still makes its due rings before the eighth
  // cone ends the effect.
  const int rings_due = rings.due(time, dt, 0.07, kNoEnd);
  for (int i = 0; i < rings_due && rings_made < 4; ++i) {
    ModelParam param;
    param.position = centre;
    param.scale = {h, 0.0f, h};
    param.angle = kTwoPi * effect_r();
    param.colour = 0x1E6464C8u;
    param.colour2 = 0x3C6464C8u;
    param.uv_rect = {0.0f, 0.01f, 3.0f, 0.8f};
    auto* ring = textured_cylinder(0.4, param, kWorldLayer, 16, 1.0f, 1.0f, u"effect01");
    if (ring == nullptr) return false;
    ring->scale_track.callback = tween_float3;
    ring->scale_track.ease = ease_fn(ease::sqrt);
    ring->scale_track.p1[1] = 6.0f * h;
    ring->uv_track.callback = tween_float4;
    ring->uv_track.ease = ease_fn(ease::sqrt);
    ring->uv_track.p1[2] = 1.0f;
    ring->uv_track.p1[3] = 1.0f;
    model_fade(*ring, 0.3f, 0.6f);
    // The same blue as param.colour, 100/255 and 200/255, with alpha 0.
    const float4_t tint{0.39216f, 0.39216f, 0.78431f, 0.0f};
    ring->model.SetColorGradient(tint, tint, ease_linear);
    ring->align_to_axis = true;
    ring->axis = direction;
    CPrimitive* circle = flat_primitive(u"circle_11", 0.4, centre, 0.0f, 0.0f, 0.0f, 0x646464C8u, direction, true);
    if (circle != nullptr) {
      set_size_to(*circle, ease::sqrt, 1.3f * h, 1.3f * h);
      set_fade(*circle, 0.2f, 0.3f);
    }
    ++rings_made;
  }
  const int cones_due = cones.due(time, dt, 0.04, kNoEnd);
  for (int i = 0; i < cones_due; ++i) {
    // The cone's number sets both place and size: cone 0 is based at 0.25 of length at full size,
    // cone 4 at 0.75 with g = 0.667, and the last at 1.125 with g = 0.417. Each starts 0.4 of
    // length further out and draws back to its base while it widens sixfold.
    const float k = float(cones_made);
    const D3DXVECTOR3 base = position + direction * ((k + 2.0f) * length / 8.0f);
    const float g = (12.0f - k) / 12.0f;
    const float l = length;
    if (spawn_fire_cone(0.4, base + direction * (0.4f * l), {0.2f * l * g, -8.0f * g, 0.2f * l * g}, base,
                        {1.2f * l * g, -2.0f * g, 1.2f * l * g}, 0.6f, direction, 0.0) == nullptr)
      return false;
    if (++cones_made >= 8) return false;
  }
  return true;
}

}  // namespace efEffect
