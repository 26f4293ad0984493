/*
 * Gathers dark motes onto a point and then bursts them into black holes, and separately draws
 * violet shocks and crossed-slash hits. CDarkMagic queues its whole gathering phase in the
 * constructor, with delays scaled by its lifetime; its update just waits for that lifetime, bursts
 * once and ends. CFatalHit does the reverse: it spawns nothing when made and adds crosses as its
 * clock passes fixed steps. The two spawners at the end place their elements in one call, and the
 * fatal hit also starts a CFatalHit.
 */
#include "effects/catalogue/lightning/dark_magic.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/lightning/black_hole.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_view.h"

namespace efEffect {
namespace {

constexpr int kParticles = 60;
constexpr int kPremultipliedKind = 6;

// A billboard of size 0 growing to `size` along the square root.
CBillboard* growing(const char16_t* texture, const D3DXVECTOR3& at, double lifetime, float size, uint32_t argb,
                    int kind)
{
  CBillboard* b = flash_billboard(texture, lifetime, kind, at, 0.0f, 0.0f, 0.0f, argb);
  if (b != nullptr) set_size_to(*b, ease::sqrt, size, size);
  return b;
}

// The rotation that turns (0, 1, 0) onto the camera's view direction.
D3DXMATRIX facing_the_camera()
{
  const D3DXVECTOR3 v = effect_view.direction;
  // The cross product of (0, 1, 0) and v. For a unit v its length is the sine of the angle between
  // them.
  D3DXVECTOR3 axis(v.z, 0.0f, -v.x);
  const float length = D3DXVec3Length(&axis);
  float angle = 0.0f;
  // Looking straight up or down the axis has no length, so a fixed one stands in and the angle
  // stays 0. A flat disc already lies across such a view.
  if (length < 0.000001f) {
    axis = D3DXVECTOR3(-1.0f, 0.0f, 0.0f);
  } else {
    // Rounding can push the length just above 1, where asin would give NaN. Since asin stops at 90
    // degrees, a downward view needs the supplement: v = (0, -0.6, 0.8) gives 53.1, then 126.9
    // degrees.
    angle = std::asin(std::fmin(length, 1.0f));
    if (v.y < 0.0f) angle = kPi - angle;
  }
  D3DXMATRIX turn;
  D3DXMatrixRotationAxis(&turn, &axis, angle);
  return turn;
}

}  // namespace

CDarkMagic::CDarkMagic(const D3DXVECTOR3& position_, bool loud_, int burst_count_, double lifetime_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      size(size_),
      loud(loud_),
      burst_count(burst_count_)
{
  const float s = size;
  const double d = lifetime;
  for (int i = 0; i < 4; ++i) {
    const bool even = i % 2 == 0;
    CBillboard* glow = growing(even ? u"ball_05" : u"ball_03", position, d, (even ? 0.4f : 0.5f) * s,
                               even ? 0xB4643296u : 0xF0F0F0F0u, even ? kWorldLayer : kPremultipliedKind);
    if (glow == nullptr) continue;
    set_fade(*glow, 0.1f, 0.9f);
    glow->depth_test = 0;
    set_delay(*glow, 0.3 * d);
  }
  for (int i = 0; i < kParticles; ++i) {
    const float z = (0.1f - 0.05f * effect_r()) * s;
    // Drawn into a local first because C++ leaves the order of evaluating arguments open; two
    // draws inside one call could swap between builds.
    const float azimuth = kTwoPi * effect_r();
    const D3DXVECTOR3 dir = dir_from_angles(kTwoPi * effect_r(), azimuth);
    const float k = 0.5f + 0.5f * effect_r();
    const bool odd = i % 2 == 1;
    CBillboard* mote = flash_billboard(odd ? u"ball_03" : u"ball_05", 0.3 * d, odd ? kPremultipliedKind : kWorldLayer,
                                       position + dir * (k * s), z, z, 0.0f, odd ? 0xF0F0F0F0u : 0xC8643296u);
    if (mote == nullptr) continue;
    set_position_to(*mote, ease::linear, position);
    set_fade(*mote, 0.2f, 0.9f);
    mote->depth_test = 0;
    // Starts are spread over the first 0.7 of the lifetime and a mote flies for 0.3 of it, so the
    // last arrives just before the burst. With d = 2 it starts at about 1.377 s and lands at 1.977
    // s.
    set_delay(*mote, i * 0.7 * d / kParticles);
  }
  play_se(u"ef075", 90, 0.0);
  play_all({u"ef109"});
}

void CDarkMagic::burst() const
{
  const float s = size;
  if (CBillboard* flash = flash_billboard(u"circle_11", 0.7, kWorldLayer, position, 0.0f, 0.0f, 0.0f, 0xA0643296u)) {
    set_size_to(*flash, ease::root4, 1.5f * s, 1.5f * s);
    set_fade(*flash, 0.0f, 0.7f);
    flash->depth_test = 0;
  }
  const D3DXMATRIX turn = facing_the_camera();
  // The small holes open 0.05 s apart, as a negative start time delays them. A count of 0 leaves
  // the central hole alone.
  for (int i = 0; i < burst_count; ++i) {
    const float z = (0.3f + 0.1f * effect_r()) * s;
    const float theta = kTwoPi * effect_r();
    const D3DXVECTOR3 flat(std::cos(theta), 0.0f, std::sin(theta));
    D3DXVECTOR3 offset;
    D3DXVec3TransformCoord(&offset, &flat, &turn);
    // The square root scatters the holes evenly over the disc instead of crowding its centre.
    offset = offset * (std::sqrt(effect_r()) * s);
    new CBlackHole(position + offset, -0.05 * i, z, 1.0);
  }
  new CBlackHole(position, 0.0, s, 2.0);
  play_all({u"ef098", u"ef153", u"ef073"});
  if (loud) play_all({u"ef931", u"ef077b"});
}

bool CDarkMagic::Update(double)
{
  // The first update at or past the lifetime bursts, so a lifetime of 0
  // bursts at once rather than never.
  if (time < lifetime) return true;
  burst();
  return false;
}

CFatalHit::CFatalHit(const D3DXVECTOR3& position_, float size_, uint32_t argb_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(size_), argb(argb_)
{
}

bool CFatalHit::Update(double dt)
{
  // Counts the 0.04 s steps passed in this update, so a slow frame catches up: time = 0.1 with dt
  // = 0.1 gives two crosses at once. The clamp bounds the loop after a very long frame.
  const int boundaries = clamp_count(std::trunc(time / 0.04) - std::trunc((time - dt) / 0.04), kCrosses);
  for (int i = 0; i < boundaries; ++i) {
    for (int k = 0; k < 2; ++k) {
      const float roll = kPi / 4.0f + float(k) * kPi / 2.0f + base_roll;
      CBillboard* slash =
          flash_billboard(u"ball_03", 0.2, kWorldLayer, position, 0.0f, size / 20.0f * thickness, roll, argb);
      if (slash == nullptr) continue;
      // The slash starts with no width and some height and ends with full width and no height, so
      // it shoots out while thinning to a line.
      set_size_to(*slash, ease::linear, size, 0.0f);
      set_fade(*slash, 0.1f, 0.7f);
      slash->depth_test = 0;
    }
    // The count runs across updates and ends the effect at the last cross, even with steps left in
    // this frame.
    if (++count >= kCrosses) return false;
  }
  return true;
}

void spawn_violet_shock(const D3DXVECTOR3& q, float s)
{
  spawn_hit_streaks(q, 0xC8643296u, 0.1f, 0.7f * s, 1.0, 0.1);
  for (int i = 0; i < 6; ++i) {
    if (CBillboard* b = spawn_billboard(u"circle_11", q, 0.4, 1.54f * s, 0x50644BC8u, kWorldLayer))
      set_delay(*b, 0.05 * i);
    if (CBillboard* b = spawn_billboard(u"circle_02", q, 0.4, 1.54f * s, 0x80808080u, kPremultipliedKind))
      set_delay(*b, 0.05 * i);
  }
  for (int j = 0; j < 4; ++j)
    if (CBillboard* b = spawn_billboard(u"circle_04", q, 0.4, 1.82f * s, 0x50FFFFFFu, kWorldLayer))
      set_delay(*b, 0.08 * j);
  for (int k = 0; k < 3; ++k)
    if (CBillboard* b = spawn_billboard(u"circle_30", q, 0.3, 1.6f * s, 0x64C86496u, kWorldLayer))
      set_delay(*b, 0.05 * k);
  for (int i = 0; i < 32; ++i) {
    const float azimuth = kTwoPi * effect_r();
    const D3DXVECTOR3 d = dir_from_angles(kTwoPi * effect_r(), azimuth);
    const float r = 0.8f * s * std::sqrt(effect_r());
    // Spark size does not depend on s; just the distances scale with the shock.
    const float z = 0.15f + 1.05f * effect_r();
    CBillboard* spark =
        flash_billboard(u"ball_02", 0.4, kWorldLayer, q + d * (0.5f * r), 0.5f * z, 0.5f * z, 0.0f, 0xC8643296u);
    if (spark == nullptr) continue;
    set_position_to(*spark, ease::linear, q + d * (0.9f * r));
    set_size_to(*spark, ease::sqrt, z, z);
    set_fade(*spark, 0.1f, 0.7f);
    spark->depth_test = 0;
    // A random negative time staggers the sparks over the first 0.2 s.
    spark->time = xorshift_uniform_real(-0.2, 0.0);
  }
}

void spawn_fatal_hit(const D3DXVECTOR3& q, uint32_t argb, float size, uint32_t streak_argb)
{
  const float z = 0.8f * size;
  const uint32_t rgb = argb & 0x00FFFFFFu;
  // Splits the alpha into fifths, four for the star and three for the slashes. Alpha 200 gives 40,
  // hence 160 and 120; the largest result, 4 * 51 = 204, still fits the top byte. An alpha below 5
  // becomes 0.
  const uint32_t q5 = (argb >> 24) / 5u;
  for (int i = 0; i < 2; ++i) {
    if (CBillboard* b = spawn_billboard(u"ball_03", q, 0.4, 2.0f * z, 0x78F0F0F0u, kPremultipliedKind))
      set_delay(*b, 0.05 * i);
    if (CBillboard* b = spawn_billboard(u"circle_11", q, 0.4, 2.0f * z, half_alpha(argb), kWorldLayer))
      set_delay(*b, 0.05 * i);
  }
  for (int j = 0; j < 2; ++j) {
    CBillboard* star = growing(u"hit1", q, 0.2, 2.0f * z, ((4u * q5) << 24) | rgb, kWorldLayer);
    if (star == nullptr) continue;
    set_fade(*star, 0.0f, 0.7f);
    star->depth_test = 0;
    set_delay(*star, 0.05 * j);
  }
  spawn_hit_streaks(q, streak_argb, 0.1f, 1.5f * z, 1.0, 0.0);
  new CFatalHit(q, 7.5f * z, ((3u * q5) << 24) | rgb);
  play_all({u"sb021", u"sb023"});
}

}  // namespace efEffect
