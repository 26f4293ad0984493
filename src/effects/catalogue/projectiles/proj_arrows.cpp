/*
 * Flies arrows along a three-point path and creates the sparks, streaks, wakes and bursts that go
 * with them. The spawn functions turn a level from 1 to 3 into sizes and build a CArrow: thrown
 * arrows carry that level as their impact kind and burst on arrival, energy arrows carry it as
 * their level and get flashes and rings at launch. CArrow::Update works from the effect's running
 * time, playing sounds, handling arrival, feeding the trail and leaving the world matrix that Draw
 * then uses. CShingaryusen is a separate emitter of balls and rings, which spawn_shingaryusen
 * combines with a level 2 energy arrow.
 */
#include "effects/catalogue/projectiles/proj_arrows.h"

#include <cmath>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/beam_trail.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/hit_thrusts.h"
#include "effects/catalogue/healing_nature/maple_leaves.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/catalogue/blade/slash_hits.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/blade/whirl_hits.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

using tobiro::effects::CEffectBeam;
using tobiro::effects::load_effect_model;

namespace efEffect {
namespace {

// Seconds between trail points; the streaks and wakes are shed at the same points.
constexpr double kTrailPeriod = 0.03;
constexpr double kShedPeriod = 0.02;
// The largest finite float, which arrive passes as both angle and mirror of the heavy hit.
constexpr float kNoDirection = 3.4028235e38f;

float r() { return effect_r(); }

// Colour fractions back to bytes, with the alpha given apart.
uint32_t argb_of(const float (&rgba)[4], float alpha)
{
  // Clamping first keeps an out-of-range channel from spilling into its neighbours' bits; NaN
  // becomes 0. Rounding lets a byte survive the trip through a fraction, so 200/255 gives 200
  // again.
  const auto byte = [](float f) { return uint32_t(std::lround(std::fmin(1.0f, std::fmax(0.0f, f)) * 255.0f)); };
  return (byte(alpha) << 24) | (byte(rgba[0]) << 16) | (byte(rgba[1]) << 8) | byte(rgba[2]);
}

uint32_t pick(bool blue, uint32_t blue_argb, uint32_t orange_argb) { return blue ? blue_argb : orange_argb; }

void play_named(std::initializer_list<const char16_t*> names)
{
  for (const char16_t* name : names) play_se(name, 100, 0.0);
}

// The caller owns the head. CArrow's constructor moves it into the trail's list, and trail_spent
// waits for that list to empty.
std::unique_ptr<CBillboard> trail_head(const char16_t* texture, const D3DXVECTOR3& at, double lifetime, float size,
                                       uint32_t argb)
{
  auto head = std::make_unique<CBillboard>(lifetime, billboard_param(at, size, size, argb), kWorldLayer);
  load_effect_texture(head->texture, texture);
  set_fade(*head, 0.1f, 0.8f);
  head->depth_test = 0;
  return head;
}

// The thrown arrows differ by trail, sparks and burst.
CArrow* thrown_arrow(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float arc_height, float size, int level,
                     double duration)
{
  // Indexed by level - 1, so the level must be 1, 2 or 3. At size 2, level 2 gives a trail width
  // of 0.6 and no sparks, level 3 a width of 0.8 and a spark size of 6.
  static constexpr float kTrail[] = {0.2f, 0.3f, 0.4f};
  static constexpr float kSparks[] = {0.0f, 0.0f, 3.0f};
  // The path's middle point is the midpoint lifted by the arc height: between two ends at height
  // 0, an arc height of 3 puts it at height 3.
  const D3DXVECTOR3 middle = (start + end) * 0.5f + D3DXVECTOR3(0.0f, arc_height, 0.0f);
  // The level goes in as the impact kind while the arrow's own level stays 0, which is what makes
  // Update call arrive.
  return new CArrow(start, middle, end, size, kTrail[level - 1] * size, kSparks[level - 1] * size, 0, level, false,
                    duration);
}

// Here the level becomes the arrow's own level and the impact kind is 0, so arrival makes no
// burst. The middle point is the plain midpoint, and the flashes and rings are placed at the start
// straight away.
CArrow* energy_arrow(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float size, bool blue, double duration,
                     int level)
{
  static constexpr float kTrail[] = {0.7f, 0.7f, 2.1f};
  static constexpr float kSparks[] = {0.0f, 4.0f, 6.0f};
  static constexpr float kFlash[] = {4.0f, 6.0f, 8.0f};
  static constexpr float kRing[] = {10.0f, 15.0f, 20.0f};
  const int i = level - 1;
  auto* arrow =
      new CArrow(start, (start + end) * 0.5f, end, size, kTrail[i] * size, kSparks[i] * size, level, 0, blue, duration);
  const uint32_t hit = pick(blue, 0x646464C8u, 0x64C86432u);
  // Four flashes with random rolls overlap at the start, each growing from size 0 to the level's
  // flash size. One that could not be emitted is skipped, and the arrow is returned regardless.
  for (int k = 0; k < 4; ++k) {
    CBillboard* flash =
        emit_billboard(new CBillboard(0.2, billboard_param(start, 0.0f, 0.0f, hit, kTwoPi * r()), 5), u"hit1");
    if (flash == nullptr) continue;
    set_size_to(*flash, ease::sqrt, kFlash[i], kFlash[i]);
    set_fade(*flash, 0.0f, 0.7f);
  }
  D3DXVECTOR3 d = end - start;
  D3DXVec3Normalize(&d, &d);
  // The unit flight direction is passed so the rings are set across the line of flight. Level 2
  // gives two rings of 15, the second 0.08 s late, and a glow of 30.
  spawn_primitive(u"circle_11", start, 0.4, kRing[i], hit, &d);
  if (CPrimitive* second = spawn_primitive(u"circle_11", start, 0.4, kRing[i], hit, &d)) set_delay(*second, 0.08);
  spawn_primitive(u"circle_04", start, 0.4, 2.0f * kRing[i], 0x64FFFFFFu, &d);
  return arrow;
}

}  // namespace

// The base class is built before the fields, so the layer is chosen from the parameters; reading
// trail_width or level there would read uninitialised members.
CArrow::CArrow(const D3DXVECTOR3& start, const D3DXVECTOR3& middle, const D3DXVECTOR3& end, float size_,
               float trail_width_, float spark_size_, int level_, int impact_kind_, bool blue_, double duration_)
    : CEffect(trail_width_ > 0.0f || level_ >= 1 ? kWorldLayer : 0),
      duration(checked_flight_time(duration_, "CArrow")),
      path{start, middle, end},
      size(size_),
      trail_width(trail_width_),
      spark_size(spark_size_),
      blue(blue_ ? 1 : 0),
      level(level_),
      impact_kind(impact_kind_)
{
  D3DXMatrixIdentity(&world);
  // A blue arrow loads no model and gets no head glow, so Draw shows just its trail. The glow is
  // further limited to energy arrows, level 1 and up.
  if (!blue_) {
    load_effect_model(model, u"arrow01", u"arrow");
    if (level >= 1) {
      head_glow =
          std::make_unique<CBillboard>(duration, billboard_param(start, 1.5f * size, 1.5f * size, 0xFF6464C8u), 5);
      load_effect_texture(head_glow->texture, u"ball_02");
    }
  }
  if (trail_width > 0.0f) {
    trail = std::make_unique<CEffectBeam>(0x96FFFFFFu, 1, trail_width, 0.2, -20.0f);
    // The arrow owns the trail and runs its Update and Draw by hand, so the trail is taken off the
    // register.
    trail->Unregister();
    load_effect_texture(trail->texture, blue_ ? u"beam_00" : u"beam_02");
    // Each scheme uses a quarter of its texture's width, the first for blue and the last for
    // orange.
    trail->u_min = blue_ ? 0.0f : 0.75f;
    trail->u_max = blue_ ? 0.25f : 1.0f;
    trail->depth_test = 0;
    const uint32_t glow = pick(blue_, 0xFF6464C8u, 0xFF969632u);
    // The heads last half as long again as the flight, so they outlive the arrival: a 0.4 s flight
    // has 0.6 s heads.
    trail->heads.push_back(trail_head(u"shine_00", start, 1.5 * duration, 4.0f * trail_width, glow));
    trail->heads.push_back(trail_head(u"ball_02", start, 1.5 * duration, 4.0f * trail_width, glow));
  }
}

// Defined here because the header only forward-declares CEffectBeam, and unique_ptr needs the
// complete type to delete it.
CArrow::~CArrow() = default;

// Having no trail counts as spent, so Update tests the pointer first to avoid ending an arrow that
// was made without one.
bool CArrow::trail_spent() const { return trail == nullptr || (trail->finished != 0 && trail->heads.empty()); }

void CArrow::arrive()
{
  const D3DXVECTOR3& e = path.end;
  const float a = size;
  // A heavy impact replaces everything below, the maple burst included.
  if (heavy_impact != 0) {
    spawn_thunder_slash_hit(e,
                            {.strong = true,
                             .size = 3.0f * a,
                             .angle = kNoDirection,
                             .mirror = kNoDirection,
                             .length = 3.0f,
                             .radius = 6.0f * a,
                             .rings = true},
                            4, 0.0);
    return;
  }
  const bool b = blue != 0;
  // The kinds add up: kind 3 runs this block and both that follow, while kind 0 makes no burst at
  // all.
  if (impact_kind >= 1) {
    spawn_glow_hit(e, pick(b, 0xDC3232C8u, 0xDCC85032u), 4.0f * a, 0.0);
    spawn_ball_streaks(e, pick(b, 0x8C6464C8u, 0x8CC86432u), 0.15f, 4.4f * a, 8, 0.6, 0.0);
    spawn_hit_streaks_n(e, pick(b, 0xF03232C8u, 0xF0C85032u), 12, 0.5f, 4.8f * a, 0.8, 0.0);
    // The ring pair keeps one colour in both schemes, unlike the glow and streaks around it.
    spawn_ring_pair(e, 0x506464C8u, 4.0f * a, 0.0);
    play_named({u"sb023"});
  }
  if (impact_kind >= 2) {
    spawn_spark_spray(e, pick(b, 0xC86464C8u, 0xC8C86432u), 4.0f * a);
    // The explosion is centred one arrow size above the end point.
    new CExplode(e + D3DXVECTOR3(0.0f, a, 0.0f), {.size = 2.5f * a,
                                                  .end_radius = 0.0f,
                                                  .argb = pick(b, 0xDC3232C8u, 0xC8C85032u),
                                                  .depth_test = true,
                                                  .duration = 0.1});
    spawn_primitive_root4(u"circle_04", e, 0.6, 15.0f * a, 0xC86464C8u, kWorldLayer);
    play_named({u"ef060"});
  }
  if (impact_kind >= 3) {
    new CRotateHit(e, 7.0f * a, pick(b, 0xC887CDEBu, 0xC8FF6446u), 0.3);
    play_named({u"ef803"});
  }
  if (maple != 0 && impact_kind >= 1) spawn_maple_burst(e, 5.0f * a);
}

// Returns false when the arrow is finished. The time is taken as the end of the current step, so t
// - dt is where the step began.
bool CArrow::Update(double dt)
{
  const double t = time;
  // Launch sounds play once, as the time passes 0.01 s. Higher levels add to the lower ones'
  // sounds, so level 3 plays all three groups.
  if (threshold_crossed(t, dt, 0.01)) {
    if (level >= 1) {
      play_named({u"ef933", u"ef037"});
      if (level >= 2) play_named({u"ef044", u"ef048"});
      if (level >= 3) play_named({u"ef082", u"ef703", u"ef931"});
    } else {
      if (impact_kind >= 1) play_named({u"ef044"});
      play_named({u"ef037"});
    }
  }
  // The arrived flag makes this happen once. It stands before the returns below, so a long step
  // still bursts: with a 0.5 s flight, a step from 0.4 to 0.8 calls arrive and then ends the
  // arrow.
  if (arrived == 0 && t >= duration) {
    arrived = 1;
    if (level == 0) arrive();
  }
  if (trail != nullptr && !trail_spent()) {
    // The trail's clock is advanced here by hand before its Update. Whether it is over is read
    // from trail_spent, and a spent trail ends the arrow at once.
    trail->time += dt;
    trail->Update(dt);
    if (trail_spent()) return false;
  }
  // The arrow lingers at most 0.2 s after arrival, even if its trail still has points: a 0.5 s
  // flight ends by 0.7 s.
  if (t >= duration + 0.2) return false;

  const float b = trail_width;
  const float c = spark_size;
  // The sparks' colour: RGB by scheme, alpha 200, as fractions.
  const bool is_blue = blue != 0;
  const float rgba[4] = {(is_blue ? 50.0f : 200.0f) / 255.0f, (is_blue ? 50.0f : 80.0f) / 255.0f,
                         (is_blue ? 200.0f : 50.0f) / 255.0f, 200.0f / 255.0f};
  // The same RGB with alpha 0. spawn_arrow_wake takes its alpha from this fourth entry, whereas
  // spawn_arrow_streak picks a random one.
  const float wake[4] = {rgba[0], rgba[1], rgba[2], 0.0f};
  // A long step can owe several points. Each is placed by its own emission time, so the trail
  // follows the curve instead of cutting straight to the newest position.
  const int n = trail_points.due(t, dt, kTrailPeriod, duration + 0.2);
  for (int i = 0; i < n; ++i) {
    const double ti = trail_points.emission_time(i, n, kTrailPeriod);
    const float ui = flight_progress(ti, duration);
    const D3DXVECTOR3 p = path.point(ui);
    if (trail != nullptr) trail->AddPoint(p);
    // Shedding stops one period short of arrival: in a 0.3 s flight, points from 0.27 s on extend
    // the trail without new streaks or wakes.
    if (c > 0.0f && ti + kTrailPeriod < duration) {
      const D3DXVECTOR3 d = path.heading(ui);
      for (int k = 0; k < 3; ++k) spawn_arrow_streak(p, d, rgba, 2.0f * b, c);
      if (level == 3) spawn_arrow_wake(p, d, wake, c);
    }
  }

  const float u = flight_progress(t, duration);
  const D3DXVECTOR3 head = path.point(u);
  const D3DXVECTOR3 d = path.heading(u);
  if (trail != nullptr) trail->MoveHead(head);
  // The first factor falls from 3 at launch through 1.8 halfway to 0.6 at the end. The floor gives
  // a whole number of half turns over the flight: 0.5 s makes 32.
  world =
      flight_world(3.0f * (1.0f - 0.8f * u), size, spin_along(kPi * std::floor(64.0f * float(duration)) * u, d), head);

  // Compares the period count before and after the step, so it sheds at most once per update:
  // going from 0.03 to 0.09 s passes several periods but sheds one set.
  if (level >= 1 && std::floor(t / kShedPeriod) != std::floor((t - dt) / kShedPeriod)) {
    D3DXVECTOR3 origin;
    const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
    // Transforming the zero point by the world matrix yields its translation, the model's current
    // place.
    D3DXVec3TransformCoord(&origin, &zero, &world);
    spawn_flight_sparks(origin, d, size);
  }
  return true;
}

// Uses the matrix from the last Update. The trail is drawn first and the glow last, over the
// model.
bool CArrow::Draw()
{
  if (trail != nullptr && !trail_spent()) trail->Draw();
  if (D3DObject* m = model.get()) draw_flight_model(*m, world);
  if (head_glow != nullptr) {
    const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
    // The glow is moved to the model's origin on every draw, so the start position it was built
    // with does not matter.
    D3DXVec3TransformCoord(&head_glow->current.position, &zero, &world);
    // The guard lives until the end of this block, so the depth test is off for the glow alone.
    const ScopedRenderState depth(D3DRS_ZENABLE, FALSE);
    head_glow->Draw();
  }
  return true;
}

CArrow* spawn_thrown_arrow_1(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float arc_height, float size,
                             double duration)
{
  return thrown_arrow(start, end, arc_height, size, 1, duration);
}

CArrow* spawn_thrown_arrow_2(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float arc_height, float size,
                             double duration)
{
  return thrown_arrow(start, end, arc_height, size, 2, duration);
}

CArrow* spawn_thrown_arrow_3(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float arc_height, float size, bool heavy,
                             double duration)
{
  CArrow* arrow = thrown_arrow(start, end, arc_height, size, 3, duration);
  // Setting the flag after construction is early enough, since it is read in arrive, which runs
  // from Update.
  arrow->heavy_impact = heavy ? 1 : 0;
  return arrow;
}

// Level 1 has a spark size of 0, so it sheds no streaks, though the head still drops flight
// sparks.
CArrow* spawn_energy_arrow_1(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float size, bool blue, double duration)
{
  return energy_arrow(start, end, size, blue, duration, 1);
}

CArrow* spawn_energy_arrow_2(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float size, bool blue, double duration)
{
  return energy_arrow(start, end, size, blue, duration, 2);
}

// Level 3 is the one level at which Update also sheds wakes.
CArrow* spawn_energy_arrow_3(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float size, bool blue, double duration)
{
  return energy_arrow(start, end, size, blue, duration, 3);
}

// Offsets are worked out with +Y as the flight direction and then turned onto the real one.
// Returns null if the streak could not be emitted.
CPrimitive* spawn_arrow_streak(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, const float (&rgba)[4],
                               float spread, float size)
{
  const double lifetime = (0.4 + 0.2 * effect_frand()) * 0.35;
  const float width = (0.02f + 0.04f * r()) * size;
  const float length = (0.8f + 0.8f * r()) * size;
  const float alpha = 0.6f + 0.4f * r();
  const uint32_t argb = argb_of(rgba, alpha);
  const D3DXQUATERNION q = turn_onto(D3DXVECTOR3(0.0f, 1.0f, 0.0f), direction);
  D3DXMATRIX turn;
  D3DXMatrixRotationQuaternion(&turn, &q);
  const float phi = kTwoPi * r();
  // The ring's radius. With every r() at 0.5, spread 1.2 and size 3, it is 0.96; the streak then
  // ends 7.5 behind the point on a radius of 1.2.
  const float k = (0.7f + 0.2f * r()) * spread;
  const D3DXVECTOR3 ring_local(std::cos(phi), 0.0f, std::sin(phi));
  const D3DXVECTOR3 fall_local(1.25f * k * std::cos(phi), -(2.0f + r()) * size, 1.25f * k * std::sin(phi));
  D3DXVECTOR3 ring, fall;
  D3DXVec3TransformNormal(&ring, &ring_local, &turn);
  D3DXVec3TransformNormal(&fall, &fall_local, &turn);
  const D3DXVECTOR3 from = position + ring * k;
  const D3DXVECTOR3 to = position + fall;
  // The long axis is the streak's own line of travel, not the flight direction, because it also
  // drifts outwards.
  D3DXVECTOR3 axis = to - from;
  D3DXVec3Normalize(&axis, &axis);
  auto* streak = new CPrimitive(lifetime, billboard_param(from, width, length, argb), kWorldLayer, axis, true);
  streak->face_camera = true;
  if (emit_billboard(streak, u"effect06") == nullptr) return nullptr;
  set_position_to(*streak, ease::linear, to);
  set_fade(*streak, 0.2f, 0.8f);
  return streak;
}

CEffectModel* spawn_arrow_wake(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, const float (&rgba)[4],
                               float size)
{
  const uint32_t argb = argb_of(rgba, rgba[3]);
  // The wake narrows to a third of its mouth at the top.
  const cylinder_look look{argb, {0.0f, 0.98f, 3.0f, 0.0f}, 20, 0.3f, 0.9f, u"effect09"};
  static constexpr float kWhite[3] = {255.0f, 255.0f, 255.0f};
  static constexpr float kSky[3] = {30.0f, 145.0f, 255.0f};
  // The cylinder starts with no width and a height of size, then opens out below: at size 2 it
  // goes from (0, 2, 0) to (2, 6, 2).
  CEffectModel* wake = axis_cylinder(0.225, position, D3DXVECTOR3(0.0f, size, 0.0f), kTwoPi * r(), look, direction,
                                     kWhite, kSky, 150, 100);
  if (wake == nullptr) return nullptr;
  scale_to(*wake, ease::sqrt, D3DXVECTOR3(size, 3.0f * size, size));
  model_fade(*wake, 0.35f, 0.4f);
  return wake;
}

void spawn_spark_burst_24(const D3DXVECTOR3& position, uint32_t argb, float size)
{
  for (int i = 0; i < 24; ++i) {
    const double lifetime = 0.3 + 0.2 * r();
    // The spark's own size does not depend on the size argument, which scales the distance thrown.
    const float z = (0.3f + 0.4f * r()) * 0.7f;
    // Replaces the colour's own alpha with a random one from 128 to 254.
    const uint32_t alpha = 128u + effect_u32() % 127u;
    const float reach = (0.6f + 0.6f * r()) * size;
    const float a = kTwoPi * r();
    const float e = kTwoPi * r();
    const D3DXVECTOR3 d = dir_from_angles(e, a);
    // The absolute value sends sparks upwards whatever the angles, and height outweighs spread
    // five to one: a reach of 1.8 allows up to 5.4 up and 1.08 along each horizontal axis for a
    // unit direction.
    const D3DXVECTOR3 to =
        position + D3DXVECTOR3(0.6f * reach * d.x, std::fabs(3.0f * reach * d.y), 0.6f * reach * d.z);
    CBillboard* spark = emit_billboard(
        new CBillboard(lifetime, billboard_param(position, z, z, with_alpha(argb, alpha)), 5), u"ball_03");
    if (spark == nullptr) continue;
    set_position_to(*spark, ease::sqrt, to);
    set_fade(*spark, 0.2f, 0.8f);
    spark->depth_test = 0;
  }
}

void spawn_spark_spray(const D3DXVECTOR3& position, uint32_t argb, float size)
{
  spawn_spark_burst_24(position, argb, size);
  // Unpacks the ARGB bytes into the red, green, blue, alpha order of D3DCOLORVALUE. The light's
  // range grows with size, 3 units for each unit.
  const D3DCOLORVALUE colour{float((argb >> 16) & 0xFFu) * kColourUnit, float((argb >> 8) & 0xFFu) * kColourUnit,
                             float(argb & 0xFFu) * kColourUnit, float(argb >> 24) * kColourUnit};
  add_effect_light(position, colour, 3.0f * size, 0.05, 0.3, 0.2);
}

void spawn_flight_sparks(const D3DXVECTOR3& position, const D3DXVECTOR3& direction, float size)
{
  if (CBillboard* glow = emit_billboard(
          new CBillboard(0.7, billboard_param(position, 1.2f * size, 1.2f * size, 0xC86464C8u), 5), u"ball_02")) {
    set_size_to(*glow, ease::linear, 0.0f, 0.0f);
    glow->depth_test = 0;
  }
  for (int k = 0; k < 2; ++k) {
    const double lifetime = 0.8 + 0.2 * r();
    const float z = (0.3f + 0.3f * r()) * size;
    const float a = kTwoPi * r();
    const float reach = 8.0f - 4.0f * r();
    const float rise = 8.0f * r() - 4.0f;
    CBillboard* cross =
        emit_billboard(new CBillboard(lifetime, billboard_param(position, z, z, 0xC86464C8u), 5), u"cross_00");
    if (cross == nullptr) continue;
    // A random sideways throw plus 6 along the flight, all scaled by size. With r() at 0.5 and
    // size 2, that is 12 sideways, 12 forward and no extra rise. The downward pull of 30 is not
    // scaled.
    const D3DXVECTOR3 velocity = D3DXVECTOR3(reach * std::cos(a) + 6.0f * direction.x, rise + 6.0f * direction.y,
                                             reach * std::sin(a) + 6.0f * direction.z) *
                                 size;
    set_motion(*cross, ease::linear, velocity, D3DXVECTOR3(0.0f, -30.0f, 0.0f));
    cross->opacity.callback = tween_float;
    cross->opacity.ease = ease_flicker;
    cross->opacity.p1[0] = 0.0f;
    cross->depth_test = 0;
  }
}

CShingaryusen::CShingaryusen(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_)
    : CEffect(kControllerLayer), position(position_), direction(direction_)
{
}

bool CShingaryusen::Update(double dt)
{
  const double t = time;
  const float reach = 5.0f * ball_size;
  if (balls < 36) {
    // The huge end time leaves the count as the limit: with 34 balls out and 5 due, 2 are made. A
    // ball that could not be emitted still uses up its place.
    const int n = std::min(ball_clock.due(t, dt, 0.01, 1e9), 36 - balls);
    for (int i = 0; i < n; ++i, ++balls) {
      CBillboard* ball = emit_billboard(
          new CBillboard(duration, billboard_param(position, ball_size, ball_size, 0x646464C8u), 5), u"ball_02");
      if (ball == nullptr) continue;
      set_position_to(*ball, ease::linear, position + direction * reach);
      set_fade(*ball, 0.1f, 0.7f);
      ball->depth_test = 0;
    }
  }
  // Tests where the step began, so a step that crosses the end still makes the rings due before
  // it; the break below drops later ones.
  if (t - dt < duration) {
    const int n = ring_clock.due(t, dt, 0.01, 1e9);
    for (int i = 0; i < n; ++i) {
      const float f = float(ring_clock.emission_time(i, n, 0.01) / duration);
      if (f >= 1.0f) break;
      const float roll = kTwoPi * r();
      // Rings shrink towards the far end. With r() at 0.5 and ball size 6, the target is 24 at the
      // start, 15.6 halfway and near 7.2 at the tip.
      const float grow = (0.8f + 0.4f * r()) * (4.0f * (0.3f + 0.7f * (1.0f - f))) * ball_size;
      const float turn = roll + 1.6f * r() - 0.8f;
      auto* ring =
          new CPrimitive(0.8, billboard_param(position + direction * (f * reach), 0.0f, 0.0f, 0x5087CDEBu, roll),
                         kWorldLayer, direction, true);
      if (emit_billboard(ring, u"wind_00") == nullptr) continue;
      set_size_to(*ring, ease::sqrt, grow, grow);
      set_roll_to(*ring, ease::linear, turn);
      set_fade(*ring, 0.1f, 0.2f);
    }
  }
  return balls < 36 || t - dt < duration;
}

void spawn_shingaryusen(const D3DXVECTOR3& position, float angle)
{
  // The angle is in radians from +Z towards +X: 0 gives (0, 0, 1).
  const D3DXVECTOR3 d(std::sin(angle), 0.0f, std::cos(angle));
  // The arrow covers 24 units in 0.15 s, the same time as CShingaryusen's default duration, so it
  // flies alongside the first balls, which travel 30.
  spawn_energy_arrow_2(position, position + d * 24.0f, 3.0f, true, 0.15);
  new CShingaryusen(position, d);
  spawn_spark_streak_burst(position, 0u, 9.0f);
  new CHitThrust2(position, d, true, 7.5f);
  play_named({u"ef044", u"ef048", u"ef082", u"ef703", u"ef704", u"ef931", u"ef933"});
}

}  // namespace efEffect
