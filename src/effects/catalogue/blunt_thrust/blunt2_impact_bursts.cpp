/*
 * Turns spawn requests into bursts of sparks, fragments, smoke and lightning. The request
 * functions read what they need from an EffectSpawnParam block, scatter randomly varied pieces
 * through the shared helpers or loops of their own, and in places call one another to build a
 * larger hit. Where mirror is used, it multiplies x offsets and tilts, so its sign picks the side.
 * Many pieces are delayed by giving them a negative clock. CFlareBurst stands apart: it owns one
 * billboard and steps it by hand.
 */
#include "effects/catalogue/blunt_thrust/blunt2_impact_bursts.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/fire_shots.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/thunder_strikes.h"
#include "effects/catalogue/blunt_thrust/uppercut_hits.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/lightning.h"
#include "effects/spawn_point.h"

using tobiro::effects::CLightningRun;
using tobiro::effects::CLightningVolt;
using tobiro::effects::new_lightning_run;

namespace efEffect {
namespace {

constexpr float kDegree = kPi / 180.0f;
constexpr uint32_t kSmokeColour = 0xA0F0F0F0u;
constexpr uint32_t kShineRgb = 0xC86432u;
constexpr uint32_t kShineTarget = 0x00C83232u;
// Sparks and bursts never loop more than this on an absurd request.
constexpr int kMostBombs = 64;
constexpr int kMostSegments = 1 << 16;

// White with a random alpha of 160..239.
uint32_t spark_colour() { return with_alpha(0xFFFFFFu, 160u + effect_u32() % 80u); }

// A spark streak of random height (`reach` times 1.6..2.6) and slim random
// width, rising 2.7..3.2 along its roll, started up to `late` seconds late.
void put_spark_streak(const D3DXVECTOR3& at, double lifetime, float reach, float roll, double late)
{
  const uint32_t colour = spark_colour();
  const float height = (1.6f + effect_r()) * reach;
  const float width = (0.002f + 0.018f * effect_r()) * height;
  const float rise = 2.7f + 0.5f * effect_r();
  CBillboard* streak = spawn_spark_ball(at, colour, lifetime, width, height, roll, rise);
  // Drawn before the null test, so a failed streak uses up as many random numbers as a good one.
  const double delay = late * effect_frand();
  if (streak != nullptr) streak->time = -delay;
}

void put_impact_sparks(const EffectSpawnParam& block, bool smoke, float degrees_per_unit)
{
  const float a = block.mirror;
  const float s = block.scale;
  const D3DXVECTOR3 c = point_of(block.position) + D3DXVECTOR3(0.0f, 0.3f, 0.0f);
  spawn_ring_wave_tinted(c, 0x506464C8u, 3.0f * s, 0x64C85032u, 1.0f, 0.4);
  if (CEffectModel* late = spawn_ring_wave_tinted(c, 0x506464C8u, 3.0f * s, 0x64C85032u, 1.0f, 0.4)) late->time = -0.07;
  if (smoke) spawn_smoke_burst(c + D3DXVECTOR3(0.0f, s / 8.0f, 0.0f), 0.8f * s, kSmokeColour);
  // The tilt is signed and also scales the streak height below. At 25 degrees per unit, a mirror
  // of 1 gives 0.436 rad and a factor of 0.83; a mirror of -1 gives 1.17.
  const float tilt = a * degrees_per_unit * kDegree;
  for (int i = 0; i < 12; ++i) {
    // A uniform r, without a square root, crowds the sparks toward the middle of a disc of radius
    // 3, which is shifted by 1.5 to the mirror side.
    const float r = 3.0f * effect_r();
    const float phi = kTwoPi * effect_r();
    const D3DXVECTOR3 at = c + D3DXVECTOR3(1.5f * a + r * std::cos(phi), 0.0f, r * std::sin(phi));
    const double lifetime = 0.4 + 0.1 * effect_frand();
    put_spark_streak(at, lifetime, (1.0f - 0.4f * tilt) * 1.6f * 0.35f * s, tilt, 0.2);
  }
  play_all({u"ef061", u"ef933"});
}

// Twelve fragments thrown out around the point (lifted by `lift` times the
// throw), turning as they fly.
void put_fragments(const D3DXVECTOR3& p, float s, const char16_t* texture, float lift)
{
  for (int i = 0; i < 12; ++i) {
    const double lifetime = 0.4 + 0.1 * effect_frand();
    const float size = (0.1f + 0.1f * effect_r()) * s;
    const float roll = kTwoPi * effect_r();
    const float reach = (0.8f + 0.4f * effect_r()) * s;
    const float phi = kTwoPi * effect_r();
    const double delay = 0.2 * effect_frand();
    CBillboard* piece = flash_billboard(texture, lifetime, kWorldLayer, p, size, size, roll, 0xC86464C8u);
    if (piece == nullptr) continue;
    // The throw stays in the x-y plane. With a lift of 1 its vertical part runs from 0 to 2 times
    // reach, so no piece is thrown below p; with a lift of 0 the pieces fly out in a full circle.
    set_position_to(*piece, ease::sqrt, p + D3DXVECTOR3(std::sin(phi), std::cos(phi) + lift, 0.0f) * reach);
    set_fade(*piece, 0.1f, 0.7f);
    piece->time = -delay;
  }
}

void put_bolt(const D3DXVECTOR3& from, const D3DXVECTOR3& mid, const D3DXVECTOR3& to, float tail, float width,
              float segment_length, int segments, double lifetime, double delay, bool depth_test)
{
  CLightningRun* bolt =
      new_lightning_run(u"thunder_04", from, tail, mid, to, width, segment_length, segments, lifetime);
  if (bolt == nullptr) return;
  if (!depth_test) bolt->depth_test = 0;
  bolt->time = -delay;
}

}  // namespace

CFlareBurst::CFlareBurst(const D3DXVECTOR3& position, double lifetime, double start_time, float angle, float size)
    : CEffect(kControllerLayer, 1, 1, start_time, kRegisterNone)
{
  BillboardParam param;
  make_billboard_param(param, position, 1.4f * size, 1.2f * size, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  // angle does not rotate the flare here: it slides the anchor sideways by 0.6 of its value, and
  // its sign chooses the side.
  param.anchor_x = -0.6f * angle;
  flare = std::make_unique<CBillboard>(lifetime, param, kWorldLayer);
}

// Defined where CBillboard is a complete type, which std::unique_ptr needs in order to delete it.
CFlareBurst::~CFlareBurst() = default;

bool CFlareBurst::Update(double dt)
{
  if (!flare) return false;
  const double step = group_step(*this, dt);
  // The flare is held here and not passed to emit_billboard, so this object moves its clock before
  // handing it the same step. The flare's return value decides when this effect ends.
  flare->time += step;
  return flare->Update(step);
}

void CFlareBurst::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!flare) return;
  float rect[4];
  flare->GetScreenRect(rect);
  out.push_back(screen_rect_t{rect[0], rect[1], rect[2], rect[3]});
}

D3DXVECTOR3 thrust_along_x(float direction_value) { return thrust_direction(D3DXVECTOR3(direction_value, 0, 0)); }

void spawn_impact_sparks(const EffectSpawnParam& block) { put_impact_sparks(block, true, 25.0f); }

void spawn_impact_sparks_wide(const EffectSpawnParam& block) { put_impact_sparks(block, false, 115.0f); }

void spawn_thunder_impact(const EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const float a = block.mirror;
  const float b = block.scale / 2.0f;
  const float h = block.value();
  const double d = block.value2();
  const D3DXVECTOR3 c(p.x + 2.0f * a * b, p.y, p.z - 1.0f);
  spawn_shine(c, kShineRgb, 3.0f * b, kShineTarget, 0.5, d);
  for (int m = 1; m <= 4; ++m)
    for (const float side : {-1.0f, 1.0f}) {
      // Four angles on each side, from 22.5 to 90 degrees off straight up. The added 0.7 lifts the
      // ends, so even the outermost bolts finish 0.7 v above c. Their reach v, 4 to 6, does not
      // grow with the scale.
      const float phi = float(m) * kPi / 8.0f;
      const float v = 4.0f + 2.0f * effect_r();
      const D3DXVECTOR3 e = c + D3DXVECTOR3(side * std::sin(phi) * v, (std::cos(phi) + 0.7f) * v, 0.0f);
      put_bolt(c, (c + e) * 0.5f, e, 0.7f * b, 0.2f * b, 0.8f * b, clamp_count(3.0 * b, kMostSegments), 0.3, d, false);
    }
  const D3DXVECTOR3 top(c.x, p.y + h, c.z);
  const D3DXVECTOR3 mid(c.x, p.y + h / 2.0f, c.z);
  // h is truncated and capped first, then halved in integers, so h = 9.5 gives 4 segments. The
  // column's lifetime also follows h, at 0.02 s per unit.
  const int segments = clamp_count(std::trunc(h), kMostSegments) / 2;
  for (const float width : {0.35f, 0.15f, 0.15f})
    put_bolt(c, mid, top, 0.1f * h, width * b, 0.9f * b, segments, 0.02 * h, d, true);
  play_all({u"ef153", u"ef931"});
  spawn_impact_sparks(block);
}

void spawn_stone_burst(const EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const float s = block.scale;
  put_fragments(p, s, u"stone_01", 1.0f);
  spawn_smoke_burst(p + D3DXVECTOR3(0.0f, 0.3f + s / 8.0f, 0.0f), 0.8f * s, kSmokeColour);
  play_all({u"ef060", u"ef061", u"ef803"});
}

void spawn_smoke_trail_sparks(const EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const float a = block.mirror;
  const float s = block.scale;
  const float h = block.value();
  // The puffs step away on the mirror side and shrink: h = 10 with a mirror of 1 puts them at 0,
  // 2.4, 4.8 and 7.2 with sizes 2.8, 2.4, 2.0 and 1.6.
  for (int i = 0; i < 4; ++i)
    spawn_smoke_burst(D3DXVECTOR3(p.x + 0.24f * a * h * float(i), p.y - 2.0f + 0.02f * h * float(i), p.z),
                      0.4f * h * (0.7f - 0.1f * float(i)), kSmokeColour);
  // Only a scale above 4 moves the sparks back, against the mirror direction: a scale of 6 gives 4
  // units. They start on a disc across the x axis, and the quarter-turn roll lays them along it.
  const float back = 2.0f * a * std::max(0.0f, s - 4.0f);
  for (int i = 0; i < 12; ++i) {
    const float r = 3.0f * effect_r();
    const float phi = kTwoPi * effect_r();
    const D3DXVECTOR3 at(p.x - back, p.y + r * std::sin(phi), p.z + r * std::cos(phi));
    const double lifetime = 0.3 + 0.05 * effect_frand();
    put_spark_streak(at, lifetime, 1.2f * 0.35f * s, a * kPi / 2.0f, 0.1);
  }
  play_all({u"ef061", u"ef933"});
}

CEffect* spawn_smoke_trail_hit(const EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const float a = block.mirror;
  const float s = block.scale;
  const float h = block.value();
  spawn_smoke_trail_sparks(block);
  spawn_shine(p, kShineRgb, 0.7f * s, kShineTarget, 0.3, 0.0);
  for (int i = 0; i < 2; ++i)
    for (const double late : {0.15 * i, 0.07 + 0.15 * i})
      if (CEffectModel* ring = spawn_ring_wave(p, 0x50C86432u, 1.3f * s, 0x64C83232u, 1.0f, 0.4)) ring->time = -late;
  // One bomb per 3 units of h, up to the cap. With h = 12 they sit at 0, 3, 6 and 9 along x, each
  // 0.04 s after the one before. A count of 0 skips the loop and with it the division by n.
  const int n = clamp_count(h / 3.0f, kMostBombs);
  for (int m = 0; m < n; ++m) {
    const D3DXVECTOR3 at(p.x + h * a * float(m) / float(n), p.y + 0.2f * s * (effect_r() - 0.5f), p.z);
    CTwinkleBom* bomb = new CTwinkleBom(at, 0x80C86432u, 0.22f * s, 0.4, 0.2f * s);
    bomb->time = -0.04 * m;
  }
  return new CLightningVolt(D3DXVECTOR3(p.x, p.y, p.z - 1.0f), a, h, s / 4.0f, true, block.start_time);
}

void spawn_spark_volley(const EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  for (int i = 0; i < 24; ++i) {
    const double lifetime = 0.4 + 0.1 * effect_frand();
    const uint32_t colour = spark_colour();
    const float height = (1.6f + effect_r()) * 1.5f * 0.35f * block.scale;
    const float width = (0.002f + 0.018f * effect_r()) * height;
    // Drawn between width and rise. put_spark_streak gets its roll from the caller, so using it
    // here would reorder the random draws and change the pattern.
    const float roll = kTwoPi * effect_r();
    const float rise = 2.7f + 0.5f * effect_r();
    CBillboard* streak = spawn_spark_ball(p, colour, lifetime, width, height, roll, rise);
    const double delay = 0.2 * effect_frand();
    if (streak != nullptr) streak->time = -delay;
  }
  play_all({u"ef061", u"sb006"});
}

CEffect* spawn_ice_thrust(const EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  put_fragments(p, block.scale, u"ice_01", 0.0f);
  play_all({u"ef703", u"ef095"});
  spawn_spark_volley(block);
  return new CHitThrust2(p, thrust_along_x(block.mirror), block.variant != 0, block.scale / 2.0f);
}

void spawn_light_pillars(const EffectSpawnParam& block)
{
  const D3DXVECTOR3 p = point_of(block.position);
  const float s = block.scale;
  for (int i = 0; i < 20; ++i) {
    // Later pillars are slightly larger on average and start 0.05 s apart, the last one 0.95 s
    // late. Each grows from no height, based s below p, to 5g while it makes half a turn, odd and
    // even ones in opposite directions.
    const float g = (0.9f + 0.2f * effect_r()) * (s + 0.05f * float(i));
    const double lifetime = 0.4 + 0.1 * effect_frand();
    BillboardParam param;
    make_billboard_param(param, D3DXVECTOR3(p.x, p.y - s, p.z), 0.5f * g, 0.0f, 0xC86464C8u, uv_rect_t{}, 0.0f);
    param.anchor_y = -1.0f;
    CBillboard* pillar = emit_billboard(new CBillboard(lifetime, param, kWorldLayer), u"ball_02");
    if (pillar == nullptr) continue;
    set_size_to(*pillar, ease::linear, 1.25f * g, 5.0f * g);
    set_roll_to(*pillar, ease::sqrt, i % 2 == 1 ? kPi : -kPi);
    set_fade(*pillar, 0.4f, 0.9f);
    pillar->time = -0.05 * i;
  }
  for (const float q : {2.5f * s, 5.0f * s}) {
    // The 1.5 s lifetime outlasts the pillars: the last starts 0.95 s late and lives at most 0.5
    // s, so it is gone by 1.45 s.
    CBillboard* glow = flash_billboard(u"ball_03", 1.5, kWorldLayer, p, 0.0f, 0.0f, 0.0f, 0xFF6464C8u);
    if (glow == nullptr) continue;
    set_size_to(*glow, ease::sqrt, q, 2.0f * q);
    set_fade(*glow, 0.1f, 0.8f);
  }
  play_all({u"ef104"});
}

}  // namespace efEffect
