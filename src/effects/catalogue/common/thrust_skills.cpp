/*
 * Builds short timed effects out of cones, rings, sparks, smoke and cylinder walls, which then
 * play on their own clocks. CSkillHit10 keeps working between frames: its Update turns elapsed
 * time into counts of due emissions, and thrust_fraction turns an emission's time into a place
 * along the axis. The spawn functions arrange such thrusts or build one-off bursts. Lateness is
 * given as a negative start time or through set_delay, so pieces meant to appear together need the
 * same delay. Spawners can return null, so their results are tested before being adjusted.
 */
#include "effects/catalogue/common/thrust_skills.h"

#include <algorithm>
#include <cmath>

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

// Both the moment Update ends the thrust and the divisor in thrust_fraction, so a longer time also
// makes the fronts travel more slowly.
constexpr double kThrustTime = 0.35;
constexpr double kFrontPeriod = 0.08;
constexpr double kStreakPeriod = 0.015;
constexpr double kSparkPeriod = 0.045;
constexpr double kFlashesUntil = 0.3;
constexpr float kEighthTurn = 0.7853982f;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// Sets only the end of the UV tween; the start is the rectangle the model was built with. From
// kFlashLook's 3 x 0.8 the texture therefore slides to exactly one copy during the life.
void uv_to_whole(CEffectModel& m)
{
  m.uv_track.callback = tween_float4;
  m.uv_track.ease = ease_fn(ease::sqrt);
  m.uv_track.p1[0] = 0.0f;
  m.uv_track.p1[1] = 0.0f;
  m.uv_track.p1[2] = 1.0f;
  m.uv_track.p1[3] = 1.0f;
}

// A kind-5 quad lying across the axis that grows from nothing to `size`.
CPrimitive* axis_ring(const char16_t* texture, double lifetime, const D3DXVECTOR3& at, float size, float roll,
                      uint32_t argb, const D3DXVECTOR3& axis, float rise, float fall)
{
  // Starts at zero size because set_size_to supplies the growth. `rise` and `fall` are fractions
  // of the lifetime, not seconds: 0.35 and 0.4 on a 0.37 s ring mean about 0.13 s and 0.15 s.
  CPrimitive* ring = flat_primitive(texture, lifetime, at, 0.0f, 0.0f, roll, argb, axis, true);
  if (ring == nullptr) return nullptr;
  set_size_to(*ring, ease::sqrt, size, size);
  set_fade(*ring, rise, fall);
  return ring;
}

constexpr cylinder_look kFlashLook = {0x3287cdebu, {0.0f, 0.0f, 3.0f, 0.8f}, 16, 1.0f, 1.0f, u"effect01"};
constexpr float kSky[3] = {135, 205, 235};
constexpr float kEmber[3] = {200, 80, 50};

CSkillHit10* make_thrust(const D3DXVECTOR3& at, float scale, bool sounds, double delay)
{
  // The base constructor is asked to register the effect, so callers may drop the returned
  // pointer. Starting the clock at -delay holds back the opening cones and the emissions, since
  // their timing is read from `time`.
  auto* thrust = new CSkillHit10(scale, at, kUp, sounds);
  thrust->time = -delay;
  return thrust;
}

void spawn_stamp_rings(const D3DXVECTOR3& position, float s)
{
  for (int i = 0; i < 2; ++i)
    if (CPrimitive* ring = spawn_primitive(u"circle_11", position, 0.4, 2.0f * s, 0x64c86432u, nullptr))
      set_delay(*ring, 0.08 * i);
  spawn_primitive(u"circle_04", position, 0.4, 4.0f * s, 0x64ffffffu, nullptr);
}

}  // namespace

float thrust_fraction(double frame_start, double offset)
{
  // The cap matters beyond placement: put_front and put_streak take sqrt(1 - f), which would be
  // NaN for f above 1. A frame starting at 0.10 s with an offset of 0.08 s gives 0.18 / 0.35,
  // about 0.51; one starting at 0.34 s with the same offset gives 1.
  return float(std::min(kThrustTime, frame_start + offset) / kThrustTime);
}

CSkillHit10::CSkillHit10(float scale_, const D3DXVECTOR3& origin_, const D3DXVECTOR3& axis_, bool sounds_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      origin(origin_),
      axis(axis_),
      length(12.0f * scale_),
      scale(scale_),
      sounds(sounds_)
{
}

// `time` already includes dt here, so p is the start of the frame. One long frame can owe several
// emissions of a kind; the loops make them all and spread them along the axis by their offsets
// instead of stacking them at one point.
bool CSkillHit10::Update(double dt)
{
  const double p = time - dt;
  // The crossing is true in a single frame, which keeps the opening cones and sounds from
  // repeating.
  if (threshold_crossed(time, dt, 0.01)) {
    constexpr cylinder_look look = {0x64c83232u, {0.0f, 0.0f, 4.0f, 1.0f}, 16, 1.4f, 0.1f, u"effect06"};
    constexpr float red[3] = {200, 50, 50};
    constexpr float white[3] = {255, 255, 255};
    for (int j = 0; j < 2; ++j) {
      CEffectModel* cone =
          axis_cylinder(0.42, origin + axis * 0.8f, D3DXVECTOR3(0, 0, 0), 0.0f, look, axis, red, white, 100, 50);
      // Drawn before the null test, so a cone that could not be built uses up the same random
      // number as one that was.
      const float turn = effect_r() * kEighthTurn;
      if (cone == nullptr) continue;
      scale_to(*cone, ease::sqrt, D3DXVECTOR3(length, -2.0f, length));
      cone->angle_track.callback = tween_float;
      cone->angle_track.ease = ease_fn(ease::linear);
      // The two cones get separate random angles of up to an eighth of a turn and spin in opposite
      // directions.
      cone->angle_track.p1[0] = j == 0 ? turn : -turn;
      model_fade(*cone, 0.3f, 0.4f);
    }
    if (sounds) play_all({u"se910", u"se911", u"ef060", u"ef073", u"ef704"});
  }
  const int fronts = fronts_.due(time, dt, kFrontPeriod, kNoEnd);
  // A front whose cone cannot be built ends the whole thrust at once, and the later emissions of
  // this frame are skipped too.
  for (int k = 0; k < fronts; ++k)
    if (!put_front(thrust_fraction(p, k * kFrontPeriod))) return false;
  const int streaks = streaks_.due(time, dt, kStreakPeriod, kNoEnd);
  for (int k = 0; k < streaks; ++k) put_streak(thrust_fraction(p, k * 0.01));
  // Base flashes stop 0.05 s before the thrust does. They stay at the origin, so unlike the other
  // emissions they need no fraction, only a count.
  if (time < kFlashesUntil)
    for (int n = flashes_.due(time, dt, kFrontPeriod, kNoEnd); n > 0; --n) put_base_flash();
  const int sparks = sparks_.due(time, dt, kSparkPeriod, kNoEnd);
  for (int k = 0; k < sparks; ++k) {
    // Uses the same 0.9 x length reach as the fronts and streaks, which keeps the sparks on the
    // path they travel.
    const D3DXVECTOR3 at = origin + axis * (0.9f * length * thrust_fraction(p, k * kFrontPeriod));
    for (int i = 0; i < 8; ++i)
      spawn_hit_spark(at, 0xc86432u, 0.2 + 0.15 * effect_frand(), 0.25f + 0.1f * effect_r(), 0.5f * length, true);
  }
  // Tested last, so emissions due in the closing frame are still made before the thrust ends.
  return time < kThrustTime;
}

// The front shrinks with the square root of the remaining way, slowly at first and sharply near
// the tip. With scale 1 (length 12) and f = 0.5, the cone sits 5.4 along the axis and grows to
// 0.71 x 12 = 8.5, while its ring sits at 5.2 and grows to 5.1. At f = 1 both sizes are zero.
bool CSkillHit10::put_front(float f)
{
  constexpr cylinder_look look = {0x641e91ffu, {0.0f, 0.0f, 6.0f, 1.0f}, 16, 1.0f, 0.4f, u"effect06"};
  constexpr float blue[3] = {30, 145, 255};
  constexpr float white[3] = {255, 255, 255};
  const float along = 0.9f * length * f;
  const float shrink = std::sqrt(1.0f - f);
  CEffectModel* cone = axis_cylinder(0.37, origin + axis * along, D3DXVECTOR3(0.0f, -1.0f, 0.0f), kTwoPi * effect_r(),
                                     look, axis, blue, white, 100, 150);
  if (cone == nullptr) return false;
  scale_to(*cone, ease::sqrt, D3DXVECTOR3(shrink * length, -1.0f, shrink * length));
  model_fade(*cone, 0.35f, 0.4f);
  // Decoration only: a refused ring is ignored, whereas a missing cone makes the function return
  // false.
  axis_ring(u"circle_11", 0.37, origin + axis * (along - 0.2f * scale), shrink * 7.2f * scale, 0.0f, 0xc83232c8u, axis,
            0.35f, 0.4f);
  return true;
}

void CSkillHit10::put_streak(float f)
{
  // Streaks nearer the tip die sooner. At f = 0.75 the root is 0.5, so the lifetime falls between
  // 0.15 s and 0.5 s.
  const double lifetime = std::sqrt(1.0f - f) * (0.3 + 0.7 * effect_frand());
  const float roll = kTwoPi * effect_r();
  // The remainder is 0 to 49, giving an alpha of 100 to 149.
  const uint32_t colour = with_alpha(0xc83232u, 100u + effect_u32() % 50u);
  axis_ring(u"wind_00", lifetime, origin + axis * (0.9f * length * f), 0.75f * length, roll, colour, axis, 0.2f, 0.45f);
}

void CSkillHit10::put_base_flash()
{
  CEffectModel* flash = axis_cylinder(0.29, origin, D3DXVECTOR3(0.35f * length, 0.0f, 0.35f * length),
                                      kTwoPi * effect_r(), kFlashLook, axis, kSky, kEmber, 50, 100);
  if (flash != nullptr) {
    // The flash narrows to a line while it shoots up: for a length of 12 it goes from 4.2 wide and
    // flat to 24 high with no width.
    scale_to(*flash, ease::sqrt, D3DXVECTOR3(0.0f, 2.0f * length, 0.0f));
    uv_to_whole(*flash);
    model_fade(*flash, 0.3f, 0.6f);
  }
  axis_ring(u"circle_11", 0.29, origin, 0.4f * length, 0.0f, 0x64c89664u, axis, 0.2f, 0.3f);
}

CBillboard* spawn_hit_spark(const D3DXVECTOR3& position, uint32_t rgb, double lifetime, float half_size, float distance,
                            bool depth_test)
{
  // Alpha runs from 128 to 254, so a spark begins at least half opaque. The low bit of a second
  // draw then picks one of two textures evenly.
  const uint32_t colour = with_alpha(rgb, 128u + effect_u32() % 127u);
  const char16_t* texture = (effect_u32() & 1u) != 0 ? u"ball_05" : u"ball_03";
  CBillboard* spark = flash_billboard(texture, lifetime, kWorldLayer, position, half_size, half_size, 0.0f, colour);
  if (spark == nullptr) return nullptr;
  const float reach = (0.8f + 0.4f * effect_r()) * distance;
  const float azimuth = kTwoPi * effect_r();
  const float elevation = kTwoPi * effect_r();
  // The flight ends at this point, and the square-root ease covers most of the way early. With a
  // distance of 6 the end lies 4.8 to 7.2 from the start.
  set_position_to(*spark, ease::sqrt, position + dir_from_angles(elevation, azimuth) * reach);
  set_fade(*spark, 0.4f, 0.65f);
  spark->depth_test = depth_test ? 1 : 0;
  return spark;
}

void spawn_skill_hit10(const D3DXVECTOR3& position, float scale, double delay)
{
  for (int i = 0; i < 2; ++i)
    if (CPrimitive* ring = spawn_primitive(u"circle_04", position, 0.4, 2.0f * scale, 0x64ffffffu, nullptr))
      set_delay(*ring, 0.08 * i + delay);
  // The thrust gets a tenth of the caller's scale, and its length is 12 times that, so scale 10
  // yields a thrust 12 long.
  make_thrust(position, 0.1f * scale, true, delay);
}

void spawn_skill_hit10_ring(const D3DXVECTOR3& position, float s)
{
  for (int i = 0; i < 6; ++i) {
    // The six directions are 60 degrees apart on a horizontal circle of radius s around the
    // centre.
    const float a = float(i) * kTwoPi / 6.0f;
    spawn_skill_hit10(position + D3DXVECTOR3(std::cos(a), 0.0f, std::sin(a)) * s, 0.7f * s, 0.3);
  }
  spawn_skill_hit10(position, s, 0.0);
  play_all({u"ef933"});
  // Delayed by the same 0.3 s as the outer thrusts; change both together or the sounds will leave
  // the picture.
  for (const char16_t* name : {u"ef933", u"ef073", u"ef704"}) play_after(name, 0.3);
  spawn_stamp_rings(position, s);
}

void spawn_skill_hit10_rows(const D3DXVECTOR3& position, float s)
{
  constexpr float kRowScale[4] = {0.0f, 0.8f, 0.7f, 0.6f};
  spawn_skill_hit10(position, s, 0.0);
  // The row number indexes kRowScale directly. Rows stand at fixed distances of 5, 10 and 15
  // whatever s is, and start 0.15, 0.30 and 0.45 s late, so the strike spreads outwards.
  for (int i = 1; i <= 3; ++i) {
    const D3DXVECTOR3 step(5.0f * float(i), 0.0f, 0.0f);
    // Only the nearest pair sounds, so the outer rows do not pile more copies of the same five
    // sounds on top.
    for (const D3DXVECTOR3& at : {position + step, position - step})
      make_thrust(at, 0.1f * s * kRowScale[i], i == 1, 0.15 * i);
  }
  play_all({u"ef933"});
}

void spawn_stamp_burst(const D3DXVECTOR3& position, float s)
{
  for (int b = 0; b < 2; ++b)
    for (int i = 0; i < 3; ++i) {
      // Two beats of three: the delays are 0, 0.05 and 0.10 s, then 0.20, 0.25 and 0.30 s. Wall
      // and ring share the value, so they appear together.
      const double delay = 0.05 * i + 0.2 * b;
      CEffectModel* wall = axis_cylinder(0.4, position, D3DXVECTOR3(0.0f, 1.6f * s, 0.0f), kTwoPi * effect_r(),
                                         kFlashLook, kUp, kSky, kEmber, 50, 100);
      if (wall != nullptr) {
        scale_to(*wall, ease::linear, D3DXVECTOR3(0.4f * s, 0.2f * s, 0.4f * s));
        uv_to_whole(*wall);
        model_fade(*wall, 0.3f, 0.6f);
        wall->time = -delay;
      }
      if (CPrimitive* ring = axis_ring(u"circle_11", 0.29, position, s / 2.0f, 0.0f, 0x64c89664u, kUp, 0.2f, 0.3f))
        set_delay(*ring, delay);
    }
  for (int i = 0; i < 2; ++i)
    if (CEffectModel* wave = spawn_ring_wave_tinted(position, 0x506464c8u, 1.5f * s, 0x64c85032u, 1.0f, 0.7))
      wave->time = -0.07 * i;
  for (int i = 0; i < 2; ++i) {
    auto* smoke =
        new CSmoke(position + D3DXVECTOR3(0.0f, 0.0625f * s, 0.0f), 0.5f * s, 0x78f0f0f0u, nullptr, 0.012, 1.0f, 0.0f);
    // A positive start time has the opposite effect of a delay: the smoke begins with 0.2 s
    // already on its clock.
    smoke->time = 0.2;
  }
  play_all({u"se910", u"ef060", u"ef073"});
}

CEffectModel* spawn_cylinder_wall(const D3DXVECTOR3& position, uint32_t argb, float radius, float height,
                                  float top_radius, int layer, double lifetime, double delay)
{
  ModelParam param;
  param.position = position;
  // Starts from nothing because the arch tween below supplies both radius and height.
  param.scale = {0.0f, 0.0f, 0.0f};
  // Same colour as the bottom with zero alpha, so the fade towards the top does not shift in hue.
  param.colour = with_alpha(argb, 0);  // the top ring
  param.colour2 = argb;
  param.uv_rect = {0.0f, 0.0f, 4.0f, 1.0f};
  auto* wall = textured_cylinder(lifetime, param, layer, 12, top_radius, 1.0f, u"effect01");
  if (wall == nullptr) return nullptr;
  wall->scale_track.callback = tween_float3_arch;
  wall->scale_track.ease = ease_fn(ease::linear);
  wall->scale_track.p1[0] = radius;
  wall->scale_track.p1[1] = height;
  wall->scale_track.p1[2] = radius;
  model_fade(*wall, 0.1f, 0.9f);
  // Culling is switched off for layer 2 alone.
  wall->cull = layer != 2;
  wall->time = -delay;
  return wall;
}

void spawn_pillar_burst(const D3DXVECTOR3& position, float s, double delay)
{
  // Two shapes, a slim tall one and a wide low one, each made twice: blue in layer 2 and a faint
  // white in the world layer. The pairs must keep equal sizes to overlap.
  const struct {
    uint32_t argb;
    float radius, height, top_radius;
    int layer;
  } walls[] = {{0xff5ac8ffu, 0.8f * s, 8.0f * s, 1.0f, 2},
               {0xff5ac8ffu, s, 4.0f * s, 2.0f, 2},
               {0x40ffffffu, 0.8f * s, 8.0f * s, 1.0f, kWorldLayer},
               {0x40ffffffu, s, 4.0f * s, 2.0f, kWorldLayer}};
  for (const auto& w : walls)
    spawn_cylinder_wall(position, w.argb, w.radius, w.height, w.top_radius, w.layer, 0.5, delay);
  spawn_debris_spray(u"ball_03", position, 1.2f * s, 8.0f * s, 0.2f * s, 0x6487cdebu, kWorldLayer, 12, false, delay);
  for (int i = 0; i < 6; ++i) {
    const float w = (0.8f + 0.4f * effect_r()) * s;
    const uint32_t colour = i % 2 == 1 ? 0xa087cdebu : 0xa0ffffffu;
    if (CPrimitive* mark =
            spawn_wind_streak(position + D3DXVECTOR3(0.0f, 0.1f, 0.0f), colour, 0.6, w / 2.0f, 2.0f * w, kWorldLayer))
      set_delay(*mark, 0.25 + 0.08 * i + delay);
  }
}

}  // namespace efEffect
