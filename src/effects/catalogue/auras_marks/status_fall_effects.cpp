/*
 * Drops smoke, tinted clouds or glowing streaks onto a position over a span of time. The three
 * classes are controllers: each Update works out what is due in the step just taken, spawns it as
 * separate effects and returns false once the time or the count is used up. The spawn_downer
 * functions start a CDowner with a fixed drop height and colour, and the crosses variant first
 * lays out its own delayed sparkles.
 */
#include "effects/catalogue/auras_marks/status_fall_effects.h"

#include <cmath>

#include "effects/catalogue/auras_marks/poison_effects.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {

CBatFailItem::CBatFailItem(const D3DXVECTOR3& position_, float size_, float lift_, uint32_t smoke_argb)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      lift(lift_),
      smoke_colour(smoke_argb)
{
}

bool CBatFailItem::Update(double dt)
{
  // Tied to the time passing 0.01 s, so the sounds play in one update only and not yet at
  // construction.
  if (threshold_crossed(time, dt, 0.01)) play_all({u"ef072", u"ef103", u"ef098"});
  // A long step owes several trios at once: 0.1 s at a period of 0.02 s makes about five. The
  // amount of smoke therefore does not depend on the frame rate.
  for (int n = emission_.due(time, dt, 0.02, kDuration); n > 0; --n)
    spawn_falling_smoke(position, size, lift, smoke_colour);
  return time < kDuration;
}

CBatBlind::CBatBlind(const D3DXVECTOR3& position_, float scale_, uint32_t argb)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), scale(scale_), colour(argb)
{
}

bool CBatBlind::Update(double dt)
{
  // Compares the tenth of a second before and after the step: going from 0.19 to 0.21 turns 1 into
  // 2 and passes. A step over several boundaries still counts as one.
  const bool passed = std::trunc(time / 0.1) != std::trunc((time - dt) / 0.1);
  // A count of zero lets the first cloud out at once, without waiting for a boundary.
  if (clouds != 0 && !passed) return true;
  spawn_bubble_field(position, colour, scale, 0);
  // The update that makes the tenth cloud also ends the effect; there is no separate duration.
  return ++clouds < kClouds;
}

CDowner::CDowner(const D3DXVECTOR3& position_, float drop_height_, float radius_, uint32_t argb)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      drop_height(drop_height_),
      radius(radius_),
      colour(argb)
{
  play_all({u"ef064", u"ef098"});
}

bool CDowner::Update(double dt)
{
  // The limit of 1e9 s leaves the ending to the streak count. Sixty streaks at 0.015 s apart take
  // about 0.9 s.
  for (int n = emission_.due(time, dt, 0.015, 1e9); n > 0; --n) {
    put_streak();
    // Returning inside the loop drops whatever else the step owed, so a long step cannot exceed
    // kStreaks. A streak whose billboard was refused counts too.
    if (++streaks >= kStreaks) return false;
  }
  return true;
}

void CDowner::put_streak()
{
  const float z = (0.4f + 0.4f * effect_r()) * radius;
  const float rho = (0.3f + 0.7f * effect_r()) * radius;
  const float theta = kTwoPi * effect_r();
  const float c = std::cos(theta), s = std::sin(theta);
  const D3DXVECTOR3 start(position.x + rho * c, position.y + (3.0f + 0.5f * effect_r()) * drop_height,
                          position.z + rho * s);
  // The streak ends at three quarters of its starting distance from the centre, so it leans
  // inwards as it falls. With a drop height of 3 and random values of 0 it goes from 9 above the
  // position to 3 below it.
  const D3DXVECTOR3 target(position.x + 0.75f * rho * c, position.y - (1.0f + 0.5f * effect_r()) * drop_height,
                           position.z + 0.75f * rho * s);
  D3DXVECTOR3 axis = target - start;
  D3DXVec3Normalize(&axis, &axis);
  BillboardParam param;
  make_billboard_param(param, start, 0.4f * z, 2.0f * z, colour, uv_rect_t{}, 0.0f);
  auto* streak = new CPrimitive(0.8, param, 2, axis, true);
  streak->face_camera = true;
  // After a null return the streak must not be touched, so the tween and fade are set only past
  // this check.
  if (emit_billboard(streak, u"ball_02") == nullptr) return;
  set_position_to(*streak, ease::linear, target);
  set_fade(*streak, 0.2f, 0.8f);
}

void spawn_downer_red(const D3DXVECTOR3& position, float scale)
{
  new CDowner(position, 3.0f, scale + 1.0f, 0xC8C83232u);
}

void spawn_downer_orange(const D3DXVECTOR3& position, float scale)
{
  new CDowner(position, 3.0f, scale + 1.0f, 0xC8C86432u);
}

void spawn_downer_crosses(const D3DXVECTOR3& position, float scale)
{
  for (int i = 0; i < 40; ++i) {
    const float f = float(i) / 40.0f;
    const float theta = kTwoPi * effect_r();
    // The square root spreads the sparkles evenly over the disc's area; a plain random radius
    // would crowd them at the centre.
    const float rho = std::sqrt(effect_r()) * 1.3f * scale;
    const float k = 3.2f + 0.8f * effect_r();
    // The height factor sinks with f while keeping a random band of 0.4: 0.8 to 1.2 for the first
    // sparkle, about 0.12 to 0.52 for the last.
    const float y = (1.0f - 0.7f * f - 0.2f + 0.4f * effect_r()) * k * scale;
    const float z = (0.15f + 0.15f * effect_r()) * scale;
    CBillboard* sparkle = flash_billboard(u"cross_01", 0.3, kWorldLayer,
                                          position + D3DXVECTOR3(rho * std::cos(theta), y, rho * std::sin(theta)), z, z,
                                          0.7853982f, 0xB46464C8u);
    if (sparkle == nullptr) continue;
    set_fade(*sparkle, 0.4f, 0.6f);
    sparkle->depth_test = 0;
    // The last of the forty starts after 0.78 s. The downer below is created in the same call, so
    // its streaks fall while sparkles are still appearing.
    set_delay(*sparkle, 0.02 * i);
  }
  new CDowner(position, 3.0f, scale + 1.0f, 0xC86464C8u);
}

}  // namespace efEffect
