/*
 * Feeds short-lived quads and billboards to two floor emitters and builds one-shot hit bursts from
 * shared spawners. An emitter's Update returns false once it is finished; otherwise it counts what
 * each stream owes for the step and, if active, spawns that many pieces at the current position
 * and scale. Pieces already emitted run on their own lifetimes and tracks, so moving or resizing
 * the emitter shapes later ones only. The hit functions keep no state: the large and red hits call
 * a burst function and add impact rings to it.
 */
#include "effects/catalogue/traps/trap_square.h"

#include <cmath>

#include "effects/catalogue/auras_marks/chant_auras.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_table.h"
#include "effects/world_quad.h"

using tobiro::effects::set_effect_group2_flag;

namespace efEffect {
namespace {

// The normal given to the flat quads, which makes them lie in the xz plane.
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// A flat quad on the floor fading 0.1/0.7; null when refused.
CBillboard* floor_quad(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float size, uint32_t argb,
                       int kind)
{
  CBillboard* q =
      emit_billboard(new CPrimitive(lifetime, billboard_param(position, size, size, argb), kind, kUp, false), texture);
  // Emission can be refused, so the fade is set only on a quad that came back; callers must test
  // the result too before adding tracks.
  if (q != nullptr) set_fade(*q, 0.1f, 0.7f);
  return q;
}

// The upright partner of floor_quad, with the same fade, so a pair spawned together brightens and
// dims in step.
CBillboard* fading_billboard(const char16_t* texture, const D3DXVECTOR3& position, double lifetime, float width,
                             float height, uint32_t argb)
{
  CBillboard* b = emit_billboard(new CBillboard(lifetime, billboard_param(position, width, height, argb), 5), texture);
  if (b != nullptr) set_fade(*b, 0.1f, 0.7f);
  return b;
}

}  // namespace

// Registers on construction in a reused slot. It asks for group 1, but the base constructor turns
// that into group 2 while the group-2 flag is set.
CFloorEmitter::CFloorEmitter(const D3DXVECTOR3& position_, float scale_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), scale(scale_)
{
}

CSquareTrap::CSquareTrap(const D3DXVECTOR3& position_, uint32_t colour_, float scale_)
    : CFloorEmitter(position_, scale_), colour(colour_)
{
}

// Boundaries passed while paused are not made up afterwards.
bool CSquareTrap::Update(double dt)
{
  if (finished) return false;
  // All streams are counted before the pause test, so their boundaries go by during a pause and
  // resuming brings no burst. A long frame can owe several pieces: a 0.25 s step over a 0.1 s
  // interval crosses two or three boundaries.
  const int shadows = shadows_.due(time, dt, 0.2, kNoEnd);
  const int glows = glows_.due(time, dt, 0.1, kNoEnd);
  const int squares = squares_.due(time, dt, 0.9, kNoEnd);
  if (!active) return true;
  const uint32_t a = colour >> 24;
  // The shadow is black and takes only its strength from the colour's alpha, in integer steps:
  // alpha 128 gives 120 * 128 / 255 = 60, so the quad's colour is 0x3C000000.
  for (int i = 0; i < shadows; ++i) floor_quad(u"square01", position, 0.5, 1.2f * scale, (120u * a / 255u) << 24, 2);
  for (int i = 0; i < glows; ++i)
    floor_quad(u"square03", position, 0.5, 0.9f * scale, with_alpha(colour, uint32_t(float(a) * 0.3f)), 5);
  for (int i = 0; i < squares; ++i) {
    // Starts at size 0 and spreads to the full scale. Living 2.4 s at one every 0.9 s, two or
    // three squares overlap at a time.
    CBillboard* q = floor_quad(u"square02", position, 2.4, 0.0f, with_alpha(colour, uint32_t(float(a) * 0.7f)), 5);
    if (q != nullptr) set_size_to(*q, ease::sqrt, scale, scale);
  }
  return true;
}

CFlowerLight::CFlowerLight(const D3DXVECTOR3& position_, float scale_) : CFloorEmitter(position_, scale_) {}

bool CFlowerLight::Update(double dt)
{
  if (finished) return false;
  const int glows = glows_.due(time, dt, 0.1, kNoEnd);
  const int rings = rings_.due(time, dt, 0.9, kNoEnd);
  const int streaks = streaks_.due(time, dt, 0.1, kNoEnd);
  const int motes = motes_.due(time, dt, 0.1, kNoEnd);
  if (!active) return true;
  const float s = scale;
  for (int i = 0; i < glows; ++i) {
    // Each glow is a pair, one quad flat on the floor and one billboard standing at the same
    // point, so the light has body from a low camera as well as from above. The rings below are
    // paired the same way.
    floor_quad(u"circle_02", position, 0.5, 0.9f * s, 0x28969632u, 5);
    fading_billboard(u"circle_02", position, 0.5, 0.9f * s, 0.9f * s, 0x28969632u);
  }
  for (int i = 0; i < rings; ++i) {
    if (CBillboard* q = floor_quad(u"circle_11", position, 2.4, 0.0f, 0x3C969632u, 5))
      set_size_to(*q, ease::sqrt, 1.2f * s, 1.2f * s);
    if (CBillboard* b = fading_billboard(u"circle_11", position, 2.4, 0.0f, 0.0f, 0x3C969632u))
      set_size_to(*b, ease::sqrt, 1.2f * s, 1.2f * s);
  }
  for (int i = 0; i < streaks; ++i) streak();
  for (int i = 0; i < motes; ++i) mote();
  return true;
}

// Sends one thin streak from a circle around the centre, up and slightly outwards. With random
// draws from 0 to 1 and scale 1, it starts 0.81 to 0.9 out, ends at 1.125 times that radius and
// climbs 0.9 to 1.35.
void CFlowerLight::streak()
{
  const float s = scale;
  const float size = (0.2f + 0.2f * effect_r()) * s;
  const float r = (0.9f + 0.1f * effect_r()) * 0.9f * s;
  const float a = effect_r() * kTwoPi;
  const float c = std::cos(a), sn = std::sin(a);
  const D3DXVECTOR3 from = position + D3DXVECTOR3(r * c, 0.0f, r * sn);
  const D3DXVECTOR3 to = position + D3DXVECTOR3(1.125f * r * c, (1.8f + 0.9f * effect_r()) * s / 2.0f, 1.125f * r * sn);
  // The quad is stretched along its direction of travel, so the axis has to come from the two end
  // points before the quad is built. The climb keeps it from being zero for any non-zero scale.
  D3DXVECTOR3 axis = to - from;
  D3DXVec3Normalize(&axis, &axis);
  auto* q = new CPrimitive(1.2, billboard_param(from, 0.1f * size, 2.0f * size, 0x78969632u), 5, axis, true);
  q->face_camera = true;
  // After a refusal q is not touched again; the tracks are set only on an accepted quad.
  if (emit_billboard(q, u"ball_03") == nullptr) return;
  set_position_to(*q, ease::linear, to);
  set_fade(*q, 0.2f, 0.8f);
}

void CFlowerLight::mote()
{
  const float s = scale;
  const float a = effect_r() * kTwoPi;
  // The distance is drawn evenly along the radius, not over the area, so motes gather towards the
  // centre.
  const float d = effect_r() * s;
  const D3DXVECTOR3 at = position + D3DXVECTOR3(d * std::cos(a), 0.0f, d * std::sin(a));
  const float size = (0.2f + 0.2f * effect_r()) * s;
  const float rise = (2.0f + 0.5f * effect_r()) * s;
  if (CBillboard* b = fading_billboard(u"ball_02", at, 1.4, size, 2.0f * size, 0x5D969632u))
    set_position_to(*b, ease::linear, at + D3DXVECTOR3(0.0f, rise, 0.0f));
}

void spawn_combo_by_variant(const D3DXVECTOR3& position, int variant, float scale)
{
  struct pair {
    uint32_t a, b;
  };
  static constexpr pair kPairs[8] = {{0x46A0A0A0u, 0x54808080u}, {0x64C85050u, 0x78C83232u}, {0x646464C8u, 0x783232C8u},
                                     {0x5064FA14u, 0x60145014u}, {0x64969632u, 0x783C3C14u}, {0x78643296u, 0x9028143Cu},
                                     {0x64C86432u, 0x78502814u}, {0x646464C8u, 0x783232C8u}};
  // Any variant outside 1..7 falls back to entry 0, which also keeps the index inside the table: 9
  // and -1 both pick the grey pair.
  const pair& p = kPairs[variant >= 1 && variant <= 7 ? variant : 0];
  // The flag is read while an effect is being constructed, so it is raised just around this one;
  // left set, it would pull effects made later into group 2.
  set_effect_group2_flag(true);
  new CCombo(position, p.a, p.b, true, 5, scale);
  set_effect_group2_flag(false);
}

void spawn_blue_hit_small(const D3DXVECTOR3& position, float scale, float angle)
{
  spawn_hit_flash(position, 0x8C5A5AE6u, 0xC85A5AE6u, scale, 1.0f, angle, true, 0.0);
  spawn_ball_streaks(position, 0x8C6464C8u, 0.15f, 0.8f * scale, 4, 0.6, 0.0);
  spawn_impact_rings(position, 0xC85A5AE6u, 1, 1.0f, scale, 0.0);
}

void spawn_orange_hit_small(const D3DXVECTOR3& position, float scale, float angle)
{
  spawn_hit_flash(position, 0xA0C85032u, 0xDCC85032u, scale, 1.2f, angle, true, 0.0);
  spawn_ball_streaks(position, 0x8CC86432u, 0.15f, 1.1f * scale, 8, 0.6, 0.0);
  spawn_impact_rings(position, 0xDCC85032u, 1, 1.0f, scale, 0.0);
}

// Shares its flash and ball streak colours with the small blue hit, but throws eight ball streaks
// instead of four, reaching 1.1 instead of 0.8 times the size, and adds hit streaks in place of
// the ring.
void spawn_hit_burst_blue(const D3DXVECTOR3& position, float size, float angle)
{
  spawn_hit_flash(position, 0x8C5A5AE6u, 0xC85A5AE6u, size, 1.0f, angle, true, 0.0);
  spawn_ball_streaks(position, 0x8C6464C8u, 0.15f, 1.1f * size, 8, 0.6, 0.0);
  spawn_hit_streaks_n(position, 0xF03232C8u, 12, 0.5f, 1.2f * size, 0.8, 0.0);
}

void spawn_hit_burst_orange(const D3DXVECTOR3& position, float size, float angle, double delay)
{
  // The same delay goes to all three parts, so the burst starts late as a whole and stays in step.
  spawn_hit_flash(position, 0xA0C85032u, 0xDCC85032u, size, 1.2f, angle, true, delay);
  spawn_ball_streaks(position, 0x8CC86432u, 0.15f, 1.1f * size, 8, 0.6, delay);
  spawn_hit_streaks_n(position, 0xF0C85032u, 12, 0.5f, 1.2f * size, 0.8, delay);
}

void spawn_streak_shine_burst(const D3DXVECTOR3& position, float size)
{
  spawn_hit_streaks(position, 0xC8C83232u, 0.15f, 1.4f * size, 0.6, 0.0);
  spawn_shine(position, 0xC86432u, 1.5f * size, 0x00C83232u, 0.2, 0.0);
  spawn_shine(position, 0xC86432u, 2.0f * size, 0x00C83232u, 0.2, 0.0);
}

void spawn_blue_hit_large(const D3DXVECTOR3& position, float scale, float angle)
{
  spawn_hit_burst_blue(position, scale, angle);
  spawn_impact_rings(position, 0xC85A5AE6u, 2, 1.0f, scale, 0.0);
}

void spawn_orange_hit_large(const D3DXVECTOR3& position, float scale, float angle)
{
  spawn_hit_burst_orange(position, scale, angle, 0.0);
  spawn_impact_rings(position, 0xDCC85032u, 2, 1.0f, scale, 0.0);
}

void spawn_red_hit(const D3DXVECTOR3& position, float scale)
{
  spawn_streak_shine_burst(position, scale);
  spawn_impact_rings(position, 0xF0C85032u, 1, 1.0f, scale, 0.0);
}

}  // namespace efEffect
