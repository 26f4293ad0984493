/*
 * Sends glowing drains from a start point to a target, and fills a disc with rising motes. The
 * spawn functions launch staggered volleys of CDrain effects with their sounds, a negative start
 * time serving as the delay. On its first update a drain creates a separate beam trail that owns
 * the glow, and later reaches it through a handle. Each update blends the upward launch into
 * homing, feeds the trail and sheds sparks when they fall due. On arrival the glow gets a finite
 * lifetime and the drain ends.
 */
#include "effects/catalogue/projectiles/proj_drain_beams.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <memory>

#include "effects/beam_trail.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/spawn_point.h"

using tobiro::effects::CEffectBeam;

namespace efEffect {
namespace {

// Both periods run in scaled time (speed * time), so at speed 2 a trail point falls due every
// 1/120 s.
constexpr double kPointPeriod = 1.0 / 60.0;
constexpr double kSparkPeriod = 1.0 / 45.0;

float r() { return effect_r(); }

// Multiples of the period the scaled time has reached; a running time that
// lands a hair short of a multiple still counts it.
double reached(double scaled, double period) { return std::floor(scaled / period + 1e-6); }

void drain_volley(const D3DXVECTOR3& start, const D3DXVECTOR3& end, int count, float size, double speed,
                  const CDrain::colours& look, double delay)
{
  for (int i = 0; i < count; ++i) {
    new CDrain(start, end, size, speed, look, delay + 0.1 * i);
    play_se(u"ef048", 100, delay + 0.1 * i);
  }
}

void drain_delayed(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double delay,
                   const CDrain::colours& look)
{
  drain_volley(start, end, 3, 0.3f * scale, 1.0, look, delay);
  play_se(u"ef098", 100, delay);
  play_se(u"ef103", 100, delay);
}

}  // namespace

CDrain::CDrain(const D3DXVECTOR3& start, const D3DXVECTOR3& target_, float size_, double speed_, const colours& look,
               double delay)
    : CEffect(kControllerLayer, -delay),
      head(start),
      target(target_),
      size(size_),
      speed(speed_),
      beam_color(look.beam),
      glow_color(look.glow),
      spark_color(look.spark)
{
  // Every drain sets off upwards, however its angles fall.
  const float elevation = kTwoPi * r();
  // Separate statements keep the random draws in a fixed order; as two arguments of one call their
  // order would be unspecified.
  const float azimuth = kTwoPi * r();
  direction = dir_from_angles(elevation, azimuth);
  direction.y = std::fabs(direction.y) + 2.0f + 2.0f * size;
  D3DXVec3Normalize(&direction, &direction);
}

bool CDrain::Update(double dt)
{
  const double p = speed * time;
  CEffectBeam* trail = static_cast<CEffectBeam*>(effect_from_handle(beam));
  // The test is on the slot, not the pointer, so a handle that was filled once but no longer
  // resolves does not bring a second trail. The drain then flies on without one.
  if (beam.slot < 0) {
    trail = new CEffectBeam(beam_color, 0, 1.12f * size, tail_time, 1.0f);
    load_effect_texture(trail->texture, u"beam_00");
    trail->u_min = 0.0f;
    trail->u_max = 0.25f;
    trail->AddPoint(head);
    const uv_rect_t corner{0.0f, 0.5f, 0.5f, 1.0f};
    // FLT_MAX stands in while the length of the flight is unknown; arrival replaces it. The move
    // below hands the glow to the trail, so later code must go through trail->heads.
    auto glow = std::make_unique<CBillboard>(
        double(FLT_MAX), billboard_param(head, 4.2f * size, 4.2f * size, glow_color, 0.0f, corner), 5);
    load_effect_texture(glow->texture, u"par01");
    trail->heads.push_back(std::move(glow));
    beam = effect_handle(trail);
  }

  D3DXVECTOR3 to_target = target - head;
  const float dist = D3DXVec3Length(&to_target);
  D3DXVECTOR3 n(0.0f, 0.0f, 0.0f);
  if (dist > 0.0f) n = to_target * (1.0f / dist);
  // k grows from 0 to 1 over the first unit of scaled time. At p = 0.5 the velocity is half the
  // unit vector to the target plus 0.3 of the launch direction; from p = 1 it is pure homing.
  const float k = float(std::fmin(1.0, p));
  const D3DXVECTOR3 v = n * k + direction * (0.6f * (1.0f - k));
  bool arriving = false;
  if (!arrived) {
    // The longest move of this update, at 60 units a second; speed shortens the blend, not this
    // rate. A target within one step counts as reached, so the glow cannot overshoot it.
    const float step = float(60.0 * dt);
    if (dist > step) {
      head = head + v * step;
    } else {
      arriving = true;
      arrived = true;
      if (trail != nullptr && !trail->heads.empty() && trail->heads.front() != nullptr) {
        CBillboard& glow = *trail->heads.front();
        // With p = 0.6 and a tail of 0.3 the lifetime becomes 0.9 and the fade starts at 2/3 of
        // it.
        glow.lifetime = p + tail_time;
        set_fade(glow, 0.0f, float(p / (p + tail_time)));
      }
    }
  }
  if (arrived) head = target;

  // The multiples the scaled time has passed are counted, so a fast drain
  // misses no point; at most one point and one spark per update.
  const double points_now = reached(p, kPointPeriod), sparks_now = reached(p, kSparkPeriod);
  const bool point_due = points_now > points_passed, spark_due = sparks_now > sparks_passed;
  // The counters jump to the current multiple. If p goes from 0.03 to 0.07, points_passed goes
  // from 1 to 4 and one point is added, with no backlog for later updates.
  points_passed = std::max(points_passed, points_now);
  sparks_passed = std::max(sparks_passed, sparks_now);
  if (trail != nullptr && point_due) trail->AddPoint(head);
  if (spark_due) {
    const double lifetime = 0.4 + 0.2 * effect_frand();
    const float side = (1.0f + 2.0f * r()) * size;
    const float theta = kTwoPi * r();
    const float radius = 3.0f * r() * size;
    const D3DXVECTOR3 at = head + D3DXVECTOR3(std::cos(theta) * radius, 0.0f, std::sin(theta) * radius);
    if (CBillboard* spark =
            emit_billboard(new CBillboard(lifetime, billboard_param(at, side, side, spark_color, 0.0f), 5), u"ball_02"))
      set_position_to(*spark, ease::square, at - D3DXVECTOR3(0.0f, (8.0f + 4.0f * r()) * size, 0.0f));
  }
  if (trail != nullptr && !arriving) trail->MoveHead(head);
  return !arriving;
}

void spawn_drain_blue(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale)
{
  drain_volley(start, end, 3, 0.3f * scale, 1.0, CDrain::kBlue, 0.0);
  play_se(u"ef104", 100, 0.0);
}

void spawn_drain_purple(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale)
{
  drain_volley(start, end, 3, 0.3f * scale, 1.0, CDrain::kPurple, 0.0);
  play_se(u"ef104", 100, 0.0);
}

void spawn_drain_blue_delayed(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double delay)
{
  drain_delayed(start, end, scale, delay, CDrain::kBlue);
}

void spawn_drain_purple_delayed(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double delay)
{
  drain_delayed(start, end, scale, delay, CDrain::kPurple);
}

void spawn_drain_green_delayed(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double delay)
{
  drain_delayed(start, end, scale, delay, CDrain::kGreen);
}

void spawn_drain_gather(const tobiro::effects::EffectSpawnParam& block)
{
  const D3DXVECTOR3 end = point_of(block.position);
  const D3DXVECTOR3 start = end + D3DXVECTOR3(block.value() * block.mirror, block.value2(), 0.0f);
  // At speed 2 the drains reach pure homing after 0.5 s instead of 1 s, and the six launches are
  // spread over 0.5 s.
  drain_volley(start, end, 6, 0.15f * block.scale, 2.0, CDrain::kPurple, 0.0);
  play_se(u"ef098", 100, 0.0);
  play_se(u"ef103", 100, 0.0);
}

void spawn_rising_motes(const D3DXVECTOR3& position, uint32_t argb, float size, int kind)
{
  const uint32_t a = argb >> 24;
  // The alpha is squared, then cut to 0.6. For 0xC8 (200) the integer division gives 156, and the
  // result is 93.
  const uint32_t colour = with_alpha(argb, uint32_t(0.6 * double(a * a / 255u)));
  for (int i = 0; i < 120; ++i) {
    const float theta = kTwoPi * r();
    // The square root spreads the motes evenly over the area; a plain r() would crowd them at the
    // centre.
    const float radius = std::sqrt(r()) * size;
    const D3DXVECTOR3 at = position + D3DXVECTOR3(std::cos(theta) * radius, 0.0f, std::sin(theta) * radius);
    const float w = (0.2f + 0.2f * r()) * size;
    CBillboard* mote = flash_billboard(u"ball_02", 1.0, kind, at, w, 2.0f * w, 0.0f, colour);
    if (mote == nullptr) continue;
    set_position_to(*mote, ease::linear, at + D3DXVECTOR3(0.0f, (1.0f + 0.25f * r()) * size, 0.0f));
    set_fade(*mote, 0.1f, 0.7f);
    set_delay(*mote, 0.01 * i);
  }
  play_se(u"ef077b", 100, 0.0);
}

void spawn_rising_motes_default(const D3DXVECTOR3& position, float size)
{
  spawn_rising_motes(position, 0xC8643296u, size, 5);
}

}  // namespace efEffect
