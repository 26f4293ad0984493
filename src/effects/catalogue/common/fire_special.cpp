/*
 * Runs a timed fire storm: its updates send in flames from one side, then scatter eruptions and
 * explosion sprites over a disc, and it ends on elapsed time alone. The storm and each flame own
 * an undrawn head billboard and step it themselves; everything else goes to the billboard and
 * primitive spawners and is not tracked afterwards. An eruption builds its column and ring first,
 * then branches to the debris spray or to the embers. A spawner may return null, in which case
 * that piece is skipped and the rest of the burst carries on.
 */
#include "effects/catalogue/common/fire_special.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

// Takes the azimuth first, whereas dir_from_angles takes the elevation first, so the pair is
// swapped here on purpose of order alone.
D3DXVECTOR3 direction_from_angles(float azimuth, float elevation) { return dir_from_angles(elevation, azimuth); }

// Eight "ball_02" embers flung up and out under gravity.
void throw_embers(const D3DXVECTOR3& q, float size, float height, uint8_t depth)
{
  for (int i = 0; i < 8; ++i) {
    const double lifetime = 0.8 + 0.4 * effect_frand();
    const float w = (0.1f + 0.4f * effect_r()) * size;
    // The remainder is at most 114, so the alpha runs from 140 to 254.
    const uint32_t alpha = 140u + xorshift128_next() % 115u;
    CBillboard* ember = flash_billboard(u"ball_02", lifetime, kWorldLayer, q, w, w, 0.0f, with_alpha(0xC86432u, alpha));
    if (ember == nullptr) continue;
    const float azimuth = kTwoPi * effect_r();
    const D3DXVECTOR3 d = direction_from_angles(azimuth, kTwoPi * effect_r());
    const float k = 5.0f - 4.0f * effect_r();
    // The throw scales with the height while the downward pull stays at 30, so taller eruptions
    // keep their embers up longer. A height of 18 gives h = 1 and a rise of 20 to 40 before the k
    // * d.y share.
    const float h = height / 18.0f;
    const float spread = k * (1.0f + effect_r()) * h;
    const float rise = 20.0f * (1.0f + effect_r()) * h + k * d.y;
    set_motion(*ember, ease::linear, D3DXVECTOR3(spread * d.x, rise, spread * d.z), D3DXVECTOR3(0.0f, -30.0f, 0.0f));
    set_fade(*ember, 0.0f, 0.7f);
    ember->depth_test = depth;
  }
}

}  // namespace

CSpFire::CSpFire(const D3DXVECTOR3& target, float size_, float angle, double lifetime_, float distance)
    : CEffect(kControllerLayer), lifetime(lifetime_), size(size_)
{
  end_position = target - D3DXVECTOR3(0.0f, 0.0f, 1.0f);
  D3DXVECTOR3 along(std::cos(angle), std::sin(angle), 0.0f);
  D3DXVec3Normalize(&along, &along);
  // The start lies out along the angle from the end point, so the flame travels against that
  // direction.
  start_position = end_position + along * distance;
  BillboardParam param;
  make_billboard_param(param, start_position, size, size, colour, uv_rect_t{}, 0.0f);
  flight.head = std::make_unique<CBillboard>(lifetime, param, kWorldLayer);
  // The trail follows the head's position track, so the track gets its end point before the trail
  // is made.
  set_position_to(*flight.head, ease::linear, end_position);
  spawn_head_trail(*flight.head, colour, 0);
  play_all({u"ef064", u"ef063"});
}

bool CSpFire::Update(double dt) { return flight.advance(*this, dt, colour, size, 0); }

CSpecialFire::CSpecialFire(D3DXVECTOR3 centre_, float flame_angle_)
    : CEffect(kControllerLayer), centre(centre_), flame_angle(flame_angle_)
{
  BillboardParam param;
  make_billboard_param(param, centre, 100.0f, 100.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  head = std::make_unique<CBillboard>(1.0, param, kWorldLayer);
  // Loaded at construction, although the first sprite that uses it appears only at 0.8 s.
  preload_effect_texture(resources, u"explo_16");
  play_all({u"ef147", u"ef148"});
}

bool CSpecialFire::Update(double dt)
{
  if (!head) return false;
  const double step = group_step(*this, dt);
  // This head is held here and not emitted, so its clock is moved by hand before its own Update.
  // The result is ignored: the head's lifetime of 1 s must not end the 3.2 s storm.
  head->time += step;
  head->Update(step);
  const double t = time;
  if (t < 1.6) {
    // One flame per 0.015 s is about 106 in all. A single step can owe several, hence the loop.
    const int flames = flames_.due(t, dt, 0.015, t);
    for (int i = 0; i < flames; ++i)
      new CSpFire(D3DXVECTOR3(centre.x + random_float_range(-30.0f, 30.0f), centre.y, centre.z), 4.0f, flame_angle, 0.8,
                  30.0f);
  }
  if (t >= 0.8 && t < 2.0) {
    const int due = eruption_steps_.due(t, dt, 0.05, t);
    for (int i = 0; i < due; ++i) {
      // The radius is used as drawn, which crowds the eruptions toward the middle of the disc; the
      // blast below takes a square root to spread evenly over its area.
      const float r1 = effect_r();
      const float phi = kTwoPi * effect_r();
      const D3DXVECTOR3 at(centre.x + 30.0f * r1 * std::cos(phi), centre.y,
                           centre.z + 30.0f * r1 * std::sin(phi) + 9.0f);
      // The running count picks the branch across updates: 0 gives embers, 1 debris, 2 embers
      // again.
      const bool debris = eruptions % 2 != 0;
      const double life = 0.5 + 0.2 * effect_frand();
      const float size = (0.2f + 0.2f * effect_r()) * 30.0f;
      spawn_fire_eruption(at, debris, life, size, (0.4f + 0.4f * effect_r()) * 30.0f, false);
      const float reach = 36.0f * std::sqrt(effect_r());
      const float psi = kTwoPi * effect_r();
      const D3DXVECTOR3 blast(centre.x + reach * std::cos(psi), centre.y, centre.z + reach * std::sin(psi) + 9.0f);
      const double blast_life = 0.6 + 0.1 * effect_frand();
      spawn_explosion_sprite(blast, false, blast_life, (0.2f + 0.2f * effect_r()) * 30.0f, 0.0);
      ++eruptions;
      play_se(xorshift128_next() % 2u != 0 ? u"ef803" : u"ef061", 100, 0.0);
    }
  }
  // Compares whole 2 s periods before and after the step, so the sound falls on the step that
  // crosses 2 s: from 1.99 to 2.01 the floors go from 0 to 1.
  if (t - dt < 2.2 && std::floor(t / 2.0) != std::floor((t - dt) / 2.0)) play_se(u"ef077b", 100, 0.0);
  return t < 3.2;
}

void CSpecialFire::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!head) return;
  float rect[4];
  head->GetScreenRect(rect);
  out.push_back(screen_rect_t{rect[0], rect[1], rect[2], rect[3]});
}

CSpecialFire* spawn_special_fire(const tobiro::effects::EffectSpawnParam& block)
{
  const D3DXVECTOR3 look_at = g_d3d_app != nullptr ? g_d3d_app->look_at : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  // Only the depth comes from the request; x and y follow the camera. At this angle a flame 30
  // units out starts about 26.7 to the +x side of its target and 13.6 below it.
  return new CSpecialFire(D3DXVECTOR3(look_at.x, look_at.y - 6.0f, block.position.z - 1.0f), -0.471239f);
}

bool spawn_explosion_sprite(const D3DXVECTOR3& position, bool depth_test, double lifetime, float size,
                            double start_time)
{
  const sprite_animation_t sheet = sprite_sheet(2, lifetime, 4, 4, 16, ease::linear);
  for (int i = 0; i < 2; ++i) {
    BillboardParam param;
    make_billboard_param(param, position, size, size, 0xA0FFFFFFu, uv_rect_t{}, 0.0f);
    CBillboard* sprite = emit_billboard(new CBBSprite(lifetime, param, i == 0 ? 2 : kWorldLayer, sheet), u"explo_16");
    if (sprite == nullptr) continue;
    if (i == 0)
      set_fade(*sprite, 0.2f, 0.7f);
    else
      set_fade(*sprite, 0.0f, 0.5f);
    sprite->depth_test = depth_test ? 1 : 0;
    sprite->time = start_time;
  }
  // True even when both sprites were refused, so the result does not tell whether anything is
  // showing.
  return true;
}

bool spawn_fire_eruption(const D3DXVECTOR3& position, bool debris, double lifetime, float size, float height,
                         bool depth_test)
{
  const uint8_t depth = depth_test ? 1 : 0;
  BillboardParam param;
  make_billboard_param(param, position, 2.0f * size, 0.0f, 0x64C86432u, uv_rect_t{}, 0.0f);
  // Anchored at its foot and created with no height, the column grows upward from the position
  // while its width closes from 2 x size to 0.
  param.anchor_y = 1.0f;
  if (CBillboard* column = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), u"ball_05")) {
    set_size_to(*column, ease::root4, 0.0f, height);
    set_fade(*column, 0.0f, 0.7f);
    column->depth_test = depth;
  }
  if (CPrimitive* ring =
          spawn_primitive_root4(u"circle_02", position, 2.0 * lifetime, 1.7f * size, 0xFFC89664u, kWorldLayer))
    ring->depth_test = depth;
  if (debris) {
    // Two sprays of 8 give 16 fragments. This branch returns early, so embers and the second ring
    // never join the debris.
    for (int i = 0; i < 2; ++i)
      spawn_debris_spray(u"stone_01", position, size, 2.5f * height, 0.1f * size, 0xFFC86432u, 2, 8, depth_test, 0.0);
    new CExplode(position, {.size = 0.6f * size,
                            .start_radius = 1.3f * size,
                            .end_radius = 3.0f * size,
                            .argb = 0x00C85032u,
                            .draw_group = 0xFFFFFFFFu,
                            .depth_test = depth_test,
                            .duration = 1.0});
    return true;
  }
  throw_embers(position, size, height, depth);
  if (CPrimitive* ring = spawn_primitive_root4(u"circle_10", position, 0.7, 2.2f * size, 0x64C89664u, kWorldLayer))
    ring->depth_test = depth;
  return true;
}

void spawn_debris_spray(const char16_t* texture, const D3DXVECTOR3& position, float spread, float lift,
                        float particle_size, uint32_t argb, int kind, int count, bool depth_test, double delay)
{
  const float alpha = float(argb >> 24);
  for (int i = 0; i < count; ++i) {
    const float azimuth = kTwoPi * effect_r();
    const D3DXVECTOR3 d = direction_from_angles(azimuth, kTwoPi * effect_r());
    const float reach = spread * (1.0f - 0.8f * effect_r());
    const float size = particle_size * (0.3f + 1.2f * effect_r());
    const float roll = kTwoPi * effect_r();
    // Varies the alpha by 0.7 to 1.3 and caps it so that it still fits its byte: 200 can become
    // 140 or, from 260, 255.
    const uint32_t a = uint32_t(std::min(255.0f, std::floor(alpha * (0.7f + 0.6f * effect_r()))));
    BillboardParam param;
    make_billboard_param(param, position + d * reach, size, size, with_alpha(argb, a), uv_rect_t{}, roll);
    const double lifetime = 0.8 + 0.4 * effect_frand();
    CBillboard* fragment = emit_billboard(new CBillboard(lifetime, param, kind), texture);
    if (fragment == nullptr) continue;
    const float out = (1.0f + effect_r()) * reach;
    const float up = (1.0f + effect_r()) * lift + reach * d.y;
    // The pull grows with the lift, so the timing stays alike at any height. Leaving d.y aside, a
    // launch of lift peaks at lift / 4 and one of 2 x lift at the full lift.
    set_motion(*fragment, ease::linear, D3DXVECTOR3(out * d.x, up, out * d.z), D3DXVECTOR3(0.0f, -2.0f * lift, 0.0f));
    set_fade(*fragment, 0.0f, 0.7f);
    fragment->depth_test = depth_test ? 1 : 0;
    // A negative clock holds the fragment back until the delay has passed.
    fragment->time = -delay;
  }
}

}  // namespace efEffect
