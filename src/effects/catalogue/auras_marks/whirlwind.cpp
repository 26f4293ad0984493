/*
 * Builds a whirlwind out of many small quads that each circle a vertical axis. spawn_whirlwind
 * works out size, radius, angle and height for sixty steps and calls spawn_orbit_wind twice per
 * step, once for the climbing spiral and once for the sinking one. Nothing is updated here
 * afterwards: the motion is set up on each quad as tweens when it is made.
 */
#include "effects/catalogue/auras_marks/whirlwind.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {

bool spawn_orbit_wind(const D3DXVECTOR3& position, float size, float end_size, float radius, float azimuth,
                      double lifetime, double delay)
{
  const float roll = kTwoPi * effect_r();
  // The lowest random bit gives 0 or 1. With 1 the texture runs from 1 to 0 along that axis, which
  // flips it.
  const float mirror_x = float(xorshift128_next() & 1u);
  const float mirror_y = float(xorshift128_next() & 1u);
  const uv_rect_t uv{mirror_x, mirror_y, 1.0f - mirror_x, 1.0f - mirror_y};
  BillboardParam param;
  make_billboard_param(param, position, size, size, 0x50C86432u, uv, roll);
  auto* wind = static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(lifetime, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false), u"wind_00"));
  if (wind == nullptr) return false;
  // The same colour with alpha 0, so that the quad does not show while its delay runs.
  wind->current.colour = 0x00C86432u;
  wind->position.callback = tween_orbit;
  wind->position.ease = ease_fn(ease::linear);
  // For tween_orbit these triples are an angle, a height offset and a radius, not points in space.
  // Only the angle changes: a lifetime of 1.25 s gives 4 * 1.25 = 5 turns.
  const float from[3] = {azimuth, 0.0f, radius};
  const float to[3] = {azimuth + 4.0f * kTwoPi * float(lifetime), 0.0f, radius};
  std::copy(std::begin(from), std::end(from), wind->position.p1);
  std::copy(std::begin(to), std::end(to), wind->position.p2);
  set_size_to(*wind, ease::square, end_size, end_size);
  set_roll_to(*wind, ease::linear, roll + kTwoPi * float(lifetime));
  set_fade(*wind, 0.2f, 0.8f);
  set_delay(*wind, delay);
  return true;
}

void spawn_whirlwind(const D3DXVECTOR3& position, float size, float height, double delay)
{
  for (int i = 0; i < 60; ++i) {
    const float f = float(i) / 60.0f;
    // The size grows with f, so the largest quads sit at the top of the climbing spiral and at the
    // bottom of the sinking one. The first quad of each has size 0.
    const float a = (1.1f + 0.3f * effect_r()) * size * f;
    // The sine is 0 at the start and 1 halfway, at i = 30, where a size of 5 gives a radius of 1.
    const float radius = std::sin(kPi * f) * size / 5.0f;
    const float azimuth = 2.0f * kTwoPi * f;
    const double lifetime = 1.2 + 0.3 * effect_r();
    const D3DXVECTOR3 rising(position.x, position.y + f * height, position.z);
    const D3DXVECTOR3 sinking(position.x, position.y + (1.0f - f) * height, position.z);
    // The two quads of a pair share everything but their height and random look. The delay is the
    // same for all sixty steps, so the column appears as a whole.
    spawn_orbit_wind(rising, a, a, radius, azimuth, lifetime, delay);
    spawn_orbit_wind(sinking, a, a, radius, azimuth, lifetime, delay);
  }
  for (const char16_t* name : {u"ef073", u"ef810", u"ef098"}) play_se(name, 100, delay);
}

}  // namespace efEffect
