/*
 * Builds poison clouds, a poison strike and bubble fields by layering smoke, bubbles, rising balls
 * and sounds. The cloud is a controller that spends one steady emission first on smoke and then on
 * bubbles; the larger effects call the smaller ones and add to them. The bubble field needs no
 * controller, because each bubble carries its own delay. Random offsets, sizes and drifts are
 * scaled by the caller's size, with lift squeezing or stretching the vertical parts.
 */
#include "effects/catalogue/auras_marks/poison_effects.h"

#include <cmath>

#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/rising_balls.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/blade/sword_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"

namespace efEffect {

sprite_animation_t bubble_sheet() { return sprite_sheet(2, 1.0, 2, 2, 4, ease::linear); }

namespace {

constexpr uint32_t kPoisonSmoke = 0xA032C832u;
constexpr uint32_t kPoisonBubbles = 0x7832C832u;
constexpr uint32_t kPoisonBalls = 0x7832C832u;

// A bubble that rises by `rise` and fades in and out over a second.
CBillboard* spawn_bubble(const D3DXVECTOR3& at, int kind, float size, uint32_t argb, float rise)
{
  BillboardParam param;
  make_billboard_param(param, at, size, size, argb, uv_rect_t{}, 0.0f);
  CBillboard* bubble = emit_billboard(new CBBSprite(1.0, param, kind, bubble_sheet()), u"bubble_00");
  // Null goes back to the caller, which must test it before setting a delay, as spawn_bubble_field
  // does.
  if (bubble == nullptr) return nullptr;
  set_position_to(*bubble, ease::linear, at + D3DXVECTOR3(0.0f, rise, 0.0f));
  set_fade(*bubble, 0.1f, 0.7f);
  bubble->depth_test = 0;
  return bubble;
}

}  // namespace

CBatPoison::CBatPoison(const D3DXVECTOR3& position_, float size_, float lift_, uint32_t smoke_argb,
                       uint32_t bubble_argb, int bubble_kind_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      lift(lift_),
      smoke_colour(smoke_argb),
      bubble_colour(bubble_argb),
      bubble_kind(bubble_kind_)
{
  // Asks for the smoke texture at construction, ahead of the first emission.
  preload_effect_texture(resources, u"smoke_00");
}

bool CBatPoison::Update(double dt)
{
  // Every item of a step is of the phase of the time after it.
  const bool smoke = time < kSmokeUntil;
  // Both phases draw on the same emission, so the rate does not change when smoke gives way to
  // bubbles.
  for (int n = emission_.due(time, dt, kPeriod, kDuration); n > 0; --n) smoke ? put_smoke() : put_bubble();
  return time < kDuration;
}

void CBatPoison::put_smoke() { spawn_falling_smoke(position, size, lift, smoke_colour); }

void CBatPoison::put_bubble()
{
  const float elevation = kTwoPi * effect_r();
  const float azimuth = kTwoPi * effect_r();
  const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
  // Scatters bubbles 2 to 6 units from a centre 2.5 units up, before size and lift apply.
  const float k = 6.0f - 4.0f * effect_r();
  const D3DXVECTOR3 o(k * d.x * size, (k * d.y + 2.5f) * size * lift, k * d.z * size);
  const float z = (0.3f + 0.2f * effect_r()) * size;
  const float rise = (1.5f + effect_r()) * size * lift;
  spawn_bubble(position + o, bubble_kind, z, bubble_colour, rise);
}

void spawn_falling_smoke(const D3DXVECTOR3& position, float size, float lift, uint32_t argb)
{
  const float elevation = kTwoPi * effect_r();
  const float azimuth = kTwoPi * effect_r();
  const D3DXVECTOR3 d = dir_from_angles(elevation, azimuth);
  const float k = 3.0f - 2.0f * effect_r();
  // With k from 1 to 3, the height before scaling stays between 2 and 8, so puffs start above the
  // base whenever size and lift are positive.
  const D3DXVECTOR3 o(k * d.x * size, (k * d.y + 5.0f) * size * lift, k * d.z * size);
  const float z = (1.0f + effect_r()) * size;
  // Sideways the drift is half the offset back towards the axis, so the smoke draws together as it
  // sinks. The downward part scales with lift but not with size.
  const D3DXVECTOR3 drift(-0.5f * o.x, (-3.0f - 2.0f * effect_r()) * lift, -0.5f * o.z);
  spawn_smoke_cluster(position + o, argb, z, &drift, 0.0, 1.0);
}

void spawn_late_smoke(const D3DXVECTOR3& position, float height, float end_size, uint32_t argb)
{
  auto* smoke = new CSmoke(position + D3DXVECTOR3(0.0f, height, 0.0f), end_size, argb, nullptr, 0.015, 1.0f, 0.0f);
  // A positive start time, the opposite of a delay: the smoke begins 0.4 s into its life.
  smoke->time = 0.4;
}

void spawn_poison_cloud(const D3DXVECTOR3& position, float scale)
{
  // Scale 3 gives size 1, and with lift 0.6 the smoke starts between 1.2 and 4.8 units up.
  new CBatPoison(position, scale / 3.0f, 0.6f, kPoisonSmoke, kPoisonBubbles, kWorldLayer);
  play_all({u"ef072", u"ef807z"});
}

void spawn_poison_cloud_rising(const D3DXVECTOR3& position, float scale)
{
  spawn_poison_cloud(position, scale);
  spawn_rising_balls(position, kPoisonBalls, 0.6f * scale, kWorldLayer, 0.0);
  play_all({u"ef098"});
}

void spawn_poison_cloud_large(const D3DXVECTOR3& position, float scale)
{
  // Lifts small scales and tempers large ones: 5 stays 5, while 1 becomes 2.6 and 10 becomes 8.
  const float s = 0.6f * scale + 2.0f;
  spawn_poison_cloud(position, s);
  spawn_rising_balls(position, kPoisonBalls, 0.6f * s, kWorldLayer, 0.0);
  play_all({u"ef098"});
  spawn_late_smoke(position, 0.25f * s, s, kPoisonSmoke);
  play_all({u"ef098"});
}

void spawn_poison_strike(const D3DXVECTOR3& position, float scale)
{
  const float h = 1.4f * scale;
  const D3DXVECTOR3 q = position + D3DXVECTOR3(0.0f, h, 0.0f);
  // The slash returns the delay handed to both streak calls, which ties them to its timing. The
  // slash and streaks sit h above the point, while the cloud is placed at the point itself and is
  // given no delay.
  const double after = spawn_triple_slash(q, 0x8C64FA14u, h, 3.9269909858703613f, 0xC864FA14u);
  spawn_ball_streaks(q, 0x8C32C832u, 0.15f, 1.1f * h, 8, 0.6, after);
  spawn_ground_streaks(q, 0xF0145014u, 12, 0.5f, 1.2f * h, 0.8, after);
  play_all({u"sb020", u"sb023"});
  spawn_poison_cloud_large(position, scale);
}

void spawn_bubble_field(const D3DXVECTOR3& position, uint32_t argb, float scale, int count)
{
  const float q = scale / 3.0f;
  for (int i = 0; i < count; ++i) {
    const float theta = kTwoPi * effect_r();
    // The square root spreads bubbles evenly over the disc's area instead of crowding the centre:
    // of 60, number 15 lies at radius 2, half of the full 4, with a quarter of the bubbles inside
    // it. A count of 0 skips the loop, so nothing is divided by zero, and only the smoke appears.
    const float rho = 4.0f * std::sqrt(float(i) / float(count));
    const D3DXVECTOR3 o(rho * std::cos(theta) * q, 2.5f * effect_r() * q, rho * std::sin(theta) * q);
    const float z = (0.15f + 0.1f * effect_r()) * q;
    const float rise = (1.5f + effect_r()) * scale / 6.0f;
    // Radius and delay both grow with i, so the field spreads outwards from the centre; with 60
    // bubbles the last starts at 1.18 s.
    if (CBillboard* bubble = spawn_bubble(position + o, kWorldLayer, z, argb, rise)) set_delay(*bubble, 0.02 * i);
  }
  spawn_smoke_pair(nullptr, 0.0, position, argb, scale);
  spawn_late_smoke(position, 0.15f * scale, 0.6f * scale, argb);
  spawn_late_smoke(position, 0.2f * scale, 0.8f * scale, argb);
  spawn_late_smoke(position, 0.25f * scale, scale, argb);
  spawn_late_smoke(position, 0.25f * scale, scale, argb);
}

void spawn_poison_bubble_field(const D3DXVECTOR3& position, float scale)
{
  // The one colour passed here tints the bubbles and all the smoke alike, so these bubbles are
  // more opaque than the cloud's, at alpha 0xA0 against 0x78.
  spawn_bubble_field(position, kPoisonSmoke, scale, 60);
  play_all({u"ef072", u"ef807z", u"ef098", u"ef077b"});
}

}  // namespace efEffect
