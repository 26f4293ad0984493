/*
 * Creates single billboards and hands their motion to tweens, so nothing here needs updating
 * afterwards. Each function draws its random values, fills a billboard parameter, emits the
 * billboard and then attaches motion, size and fade. Emission can be refused: the puff and the
 * swirl then return null, while the debris skips that piece and carries on.
 */
#include "effects/catalogue/fire_particles.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/effect_anatomy.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

CBillboard* spawn_fire_puff(const D3DXVECTOR3& position, uint32_t argb, float size, const D3DXVECTOR3* extra_velocity,
                            double lifetime)
{
  const float w = (0.4f + 0.2f * effect_r()) * size;
  BillboardParam param;
  make_billboard_param(param, position, w, w, argb, uv_rect_t{}, 0.0f);
  CBillboard* puff = emit_billboard(new CBillboard(lifetime, param, 5), u"smoke");
  if (puff == nullptr) return nullptr;
  const float b = kTwoPi * effect_r();
  const float spread = 5.0f * effect_r() * size;
  const float k = -1.3f - 0.3f * effect_r();
  const float rise = (1.5f + 0.5f * effect_r()) * size;
  const D3DXVECTOR3 e = extra_velocity != nullptr ? *extra_velocity : D3DXVECTOR3(0, 0, 0);
  // The lifetime must be above zero, because speeds are divided by it and accelerations by its
  // square. That makes the distance covered in one life independent of how long the life is: an
  // extra velocity of 3 over 0.5 s becomes 6 units per second.
  const float l = float(lifetime);
  const float l2 = l * l;
  const D3DXVECTOR3 out(spread * std::cos(b), 0.0f, spread * std::sin(b));
  // The negative k brakes the random spread but not the extra velocity. At k = -1.5 the outward
  // speed is used up after two thirds of the life, and the puff then drifts back in.
  set_motion(*puff, ease::linear, D3DXVECTOR3((out.x + e.x) / l, e.y / l, (out.z + e.z) / l),
             D3DXVECTOR3(k * out.x / l2, rise / l2, k * out.z / l2));
  set_size_to(*puff, ease::linear, 2.4f * w, 2.4f * w);
  set_fade(*puff, 0.2f, 0.6f);
  return puff;
}

bool spawn_thrown_debris(const char16_t* texture, const D3DXVECTOR3& centre, float shell_radius, float throw_speed,
                         float particle_size, uint32_t argb, int kind, int count, uint8_t depth_test, double delay)
{
  for (int i = 0; i < count; ++i) {
    const float azimuth = kTwoPi * effect_r();
    const float elevation = kTwoPi * effect_r();
    const D3DXVECTOR3 dir = dir_from_angles(elevation, azimuth);
    // The random part takes away up to 0.8 of the radius, which keeps pieces off the exact centre:
    // a draw of 0.5 starts one at 0.6 of the radius.
    const float d = shell_radius - 0.8f * shell_radius * effect_r();
    const float size = (0.3f + 1.2f * effect_r()) * particle_size;
    const float roll = kTwoPi * effect_r();
    // The factor can exceed 1, so the cap keeps the value within one byte; 255 times 1.2 would be
    // 306.
    const float alpha = std::min(255.0f, std::trunc(float(argb >> 24) * (0.7f + 0.6f * effect_r())));
    const double lifetime = 0.8 + 0.4 * effect_frand();
    BillboardParam param;
    make_billboard_param(param, centre + dir * d, size, size, with_alpha(argb, uint32_t(alpha)), uv_rect_t{}, roll);
    CBillboard* piece = emit_billboard(new CBillboard(lifetime, param, kind), texture);
    if (piece == nullptr) continue;
    const float k1 = 1.0f + effect_r();
    const float k2 = 1.0f + effect_r();
    // Sideways speed grows with the distance from the centre, so outer pieces fly farther. The
    // pull is twice the throw speed: for a throw of 4, k2 of 1.5 and a level direction, a piece
    // leaves at 6 upward against 8 downward and turns after 0.75 s.
    set_motion(*piece, ease::linear, D3DXVECTOR3(k1 * d * dir.x, d * dir.y + k2 * throw_speed, k1 * d * dir.z),
               D3DXVECTOR3(0.0f, -2.0f * throw_speed, 0.0f));
    set_fade(*piece, 0.0f, 0.7f);
    piece->depth_test = depth_test;
    set_delay(*piece, delay);
  }
  return true;
}

CPrimitive* spawn_orbit_swirl(const D3DXVECTOR3& position, uint32_t argb, float start_size, float end_size,
                              float orbit_radius, float start_azimuth, int kind, double lifetime)
{
  const bool mirrored = (effect_u32() & 1u) != 0;
  BillboardParam param;
  // Swapping the left and right edges mirrors the picture; the orbit and the spin keep their
  // direction.
  const uv_rect_t uv = mirrored ? uv_rect_t{1.0f, 0.0f, 0.0f, 1.0f} : uv_rect_t{};
  const float roll = kTwoPi * effect_r();
  make_billboard_param(param, position, start_size, start_size, argb, uv, roll);
  auto* swirl = static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(lifetime, param, kind, D3DXVECTOR3(0, 1, 0), false), u"wind_00"));
  if (swirl == nullptr) return nullptr;
  swirl->position.callback = tween_orbit;
  swirl->position.ease = ease_fn(ease::linear);
  // A life of 0.8 s gives an orbit of 144 degrees, while the quad itself rolls 288 degrees, twice
  // as fast.
  const float turn = kPi * float(lifetime);
  const float from[3] = {start_azimuth, 0.0f, orbit_radius};
  const float to[3] = {start_azimuth + turn, 0.0f, orbit_radius};
  std::copy(std::begin(from), std::end(from), swirl->position.p1);
  std::copy(std::begin(to), std::end(to), swirl->position.p2);
  set_roll_to(*swirl, ease::linear, roll + kTwoPi * float(lifetime));
  set_size_to(*swirl, ease::square, end_size, end_size);
  set_fade(*swirl, 0.2f, 0.8f);
  // Starts transparent, so the swirl does not show at full strength before its fade first runs.
  swirl->current.colour = with_alpha(argb, 0);
  return swirl;
}
