/*
 * Puts out a whole stone blow in one call and keeps no state afterwards. The angle becomes a unit
 * heading d and a matrix r that stands a flat circle upright across it; the first chips use both,
 * while the rings and the thrust hit take d alone. Random delays spread the chips over the first
 * 0.2 s.
 */
#include "effects/catalogue/blunt_thrust/stone_blast.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr uint32_t kChipColour = 0xc8f08c46u;

// A "stone_01" chip flying from `from` to `to`, `delay` seconds late.
void put_chip(const D3DXVECTOR3& from, float half, double lifetime, float roll, const D3DXVECTOR3& to, double delay)
{
  // The chip may be null, in which case it is skipped and the rest of the blast goes on.
  CBillboard* chip = flash_billboard(u"stone_01", lifetime, kWorldLayer, from, half, half, roll, kChipColour);
  if (chip == nullptr) return;
  set_position_to(*chip, ease::sqrt, to);
  set_fade(*chip, 0.1f, 0.7f);
  chip->depth_test = 0;
  set_delay(*chip, delay);
}

}  // namespace

void spawn_stone_blast(const D3DXVECTOR3& p, float s, float angle)
{
  const D3DXVECTOR3 d(float(std::sin(double(angle))), 0.0f, float(std::cos(double(angle))));
  // A quarter turn that stands the vertical onto the blast direction: the
  // ground circle becomes one facing along it.
  const D3DXVECTOR3 turn_axis(float(std::cos(double(angle))), 0.0f, -float(std::sin(double(angle))));
  D3DXMATRIX r;
  // At angle 0 the axis is +X and d is +Z: the quarter turn takes +Y to +Z, so a circle on the
  // ground ends up in the XY plane.
  D3DXMatrixRotationAxis(&r, &turn_axis, 1.5707964f);
  for (int i = 0; i < 12; ++i) {
    const float half = (0.05f - 0.030000001f * effect_r()) * s;
    const double lifetime = 0.4 + 0.1 * effect_frand();
    const float theta = kTwoPi * effect_r();
    const D3DXVECTOR3 flat(0.6f * s * std::cos(theta), 0.0f, 0.6f * s * std::sin(theta));
    D3DXVECTOR3 v;
    D3DXVec3TransformCoord(&v, &flat, &r);
    const float roll = kTwoPi * effect_r();
    const float reach = (1.2f + 1.2f * effect_r()) * s;
    // Start and end share the same offset v, so the chips fly parallel to d as a tube of radius
    // 0.6s, covering 1.2s to 2.4s.
    put_chip(p + v, half, lifetime, roll, p + v + d * reach, 0.2 * effect_frand());
  }
  for (int i = 0; i < 12; ++i) {
    const float half = (0.07f + 0.13f * effect_r()) * s;
    const double lifetime = 0.4 + 0.1 * effect_frand();
    const float roll = kTwoPi * effect_r();
    const float g = kTwoPi * effect_r();
    const float reach = (0.8f + 0.40000004f * effect_r()) * s;
    // These larger chips start at the point itself and fan out in the world XY plane, without
    // being turned by r.
    put_chip(p, half, lifetime, roll, p + D3DXVECTOR3(std::sin(g), std::cos(g), 0.0f) * reach, 0.2 * effect_frand());
  }
  // Passing d makes the ring face the blow; the second one follows 0.08 s after the first.
  for (int i = 0; i < 2; ++i)
    if (CPrimitive* ring = spawn_primitive(u"circle_11", p, 0.4, 2.0f * s, 0x64c86432u, &d)) set_delay(*ring, 0.08 * i);
  spawn_primitive(u"circle_04", p, 0.4, 4.0f * s, 0x64ffffffu, &d);
  spawn_spark_streak_burst(p, 0, s);
  new CHitThrust2(p, d, false, 0.5f * s);
  play_all({u"ef703", u"ef095", u"ef704", u"ef933", u"ef061", u"ef806", u"ef060", u"ef073", u"ef803"});
}

}  // namespace efEffect
