#pragma once
// The blade-strike impacts: three glowing streaks sweep through the hit
// point along a direction in the screen plane, shock rings spread, stars
// flash and streaks burst; with a radius a follow-up (smoke spiral, ice
// shards or running lightning) and with rings two flashing rings. An ice
// and a thunder variant share the skeleton.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace efEffect {

// How a slash hit strikes: `angle` in degrees in the screen plane (0: up
// the screen), mirrored by a negative `mirror`; `radius` > 0 adds the
// follow-up of that radius; a strong hit and one with rings sound more.
struct slash_hit_spec {
  bool strong = false;
  float size = 1.0f;
  float angle = 0.0f;
  float mirror = 0.0f;
  float length = 1.0f;
  float radius = 0.0f;
  bool rings = false;
};

// The follow-up is the smoke spiral.
void spawn_slash_hit(const D3DXVECTOR3& position, const slash_hit_spec& hit, bool blue);
void spawn_slash_hit_light(const D3DXVECTOR3& position, float size, float angle, float mirror);
void spawn_slash_hit_medium(const D3DXVECTOR3& position, float size, float angle, float mirror);
void spawn_slash_hit_heavy(const D3DXVECTOR3& position, float size, float angle, float mirror);
// Any positive radius gives the same twelve shards.
void spawn_ice_slash_hit(const D3DXVECTOR3& position, const slash_hit_spec& hit);
// The largest float as angle makes no streaks; `scheme` 3 is yellow, any
// other green; everything starts `delay` seconds late.
void spawn_thunder_slash_hit(const D3DXVECTOR3& position, const slash_hit_spec& hit, int scheme, double delay);
// Four arms of 40 smoke puffs each winding out from the point over 0.5 s in
// the plane facing the camera.
void spawn_smoke_spiral(const D3DXVECTOR3& position, uint32_t argb, float size, float angle, float radius,
                        double delay);
void spawn_ice_shards(const D3DXVECTOR3& position, float size, double delay);
// Thirty short lightning runs out from the point.
void spawn_thunder_burst(const D3DXVECTOR3& position, float size, double time, double offset);
void spawn_thunder_impact(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
