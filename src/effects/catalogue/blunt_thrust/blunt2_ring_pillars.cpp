/*
 * Opens short-lived quads and flashes around a point: a whirling blow with streaks and sparks
 * rising about it, and columns of flat rings with glows climbing through them. The two ring
 * pillars are put together from the ring stack and the motes and then play their sounds; the stack
 * and the motes can also be spawned alone and are silent. Each piece gets its motion, fade and
 * delay when it is spawned, and nothing here follows it afterwards. Places and times come partly
 * from the random helpers, so two calls do not look alike.
 */
#include "effects/catalogue/blunt_thrust/blunt2_ring_pillars.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/blade/rotate_blow.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr float kPillarHeight = 9.0f;
constexpr int kStackRings = 10;
constexpr int kMoteSteps = 10;
constexpr double kMoteStep = 0.05;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// A quad standing up the vertical and turning about it to face the camera.
CPrimitive* rising_quad(const char16_t* texture, double lifetime, const D3DXVECTOR3& at, float width, float height,
                        uint32_t argb)
{
  auto* quad = new CPrimitive(lifetime, billboard_param(at, width, height, argb, 0.0f), kWorldLayer, kUp, false);
  quad->orient = true;
  quad->face_camera = true;
  // The cast holds because the quad passed in is a CPrimitive; a null result stays null for the
  // caller to test.
  return static_cast<CPrimitive*>(emit_billboard(quad, texture));
}

// A random point of the ring between `inner` and `outer` around the point.
D3DXVECTOR3 around(const D3DXVECTOR3& p, float outer, float inner)
{
  const float theta = kTwoPi * effect_r();
  // A draw of 0 gives the outer radius and 1 the inner one. The radius is uniform, not the area,
  // so points lie denser towards the inner edge: with outer 1 and inner 0.5, half of them fall
  // within 0.75.
  const float r = outer - (outer - inner) * effect_r();
  return p + D3DXVECTOR3(std::cos(theta) * r, 0.0f, std::sin(theta) * r);
}

void put_rising_streak(const D3DXVECTOR3& p, float s)
{
  const D3DXVECTOR3 at = around(p, s, 0.5f * s);
  // Drawn before the quad is made, so a failed quad uses up as many random numbers as a good one.
  const double delay = 0.8 * effect_frand();
  CPrimitive* streak = rising_quad(u"ball_03", 0.5, at, 0.03f * s, 0.25f * s, 0xc8c83232u);
  if (streak == nullptr) return;
  set_size_to(*streak, ease::linear, 0.03f * s, 0.5f * s);
  set_position_to(*streak, ease::linear, at + D3DXVECTOR3(0.0f, 6.0f * s, 0.0f));
  set_fade(*streak, 0.2f, 0.7f);
  streak->depth_test = 0;
  set_delay(*streak, delay);
}

void put_rising_spark(const D3DXVECTOR3& p, float s)
{
  const double lifetime = 0.3 + 0.15 * effect_frand();
  const float width = (0.02f + 0.04f * effect_r()) * s / 2.0f;
  const float height = (0.8f + 0.8f * effect_r()) * s / 2.0f;
  const D3DXVECTOR3 at = around(p, 1.4f * s, 0.7f * s);
  const float f = 0.6f + 0.39999998f * effect_r();
  // f runs from 0.6 to about 1, so alpha goes from 153 to 255; adding 0.5 rounds to the nearest
  // step and the clamp keeps the top within one byte.
  const uint32_t colour = with_alpha(0xc85032u, uint32_t(clamp_count(255.0f * f + 0.5f, 255)));
  const float rise = (3.0f + 1.5f * effect_r()) * s;
  const double delay = 0.8 * effect_frand();
  CPrimitive* spark = rising_quad(u"effect06", lifetime, at, width, height, colour);
  if (spark == nullptr) return;
  set_position_to(*spark, ease::linear, at + D3DXVECTOR3(0.0f, rise, 0.0f));
  set_fade(*spark, 0.2f, 0.8f);
  set_delay(*spark, delay);
}

}  // namespace

void spawn_flaring_rotate_blow(const D3DXVECTOR3& position, float size)
{
  const float s = size;
  spawn_primitive(u"circle_11", position, 0.4, 3.75f * s, 0x64c86432u, nullptr);
  if (CPrimitive* second = spawn_primitive(u"circle_11", position, 0.4, 3.75f * s, 0x64c86432u, nullptr))
    set_delay(*second, 0.08);
  spawn_primitive(u"circle_04", position, 0.4, 7.5f * s, 0x64ffffffu, nullptr);
  new CRotateBlow(position, false, 0.9, s / 3.0f, s);
  for (int i = 0; i < 40; ++i) put_rising_streak(position, s);
  for (int i = 0; i < 40; ++i) put_rising_spark(position, s);
  play_all({u"ef909", u"ef933", u"ef044", u"ef703", u"ef061", u"ef810"});
  play_after(u"ef810", 0.3);
  play_all({u"ef931", u"ef077"});
}

void spawn_ring_stack(const D3DXVECTOR3& position, const char16_t* texture, float size, float height)
{
  for (int i = 0; i < kStackRings; ++i) {
    const float roll = 0.06f * float(i);
    // Dividing by the number of rings leaves the last one a step short of the top: with height 9
    // they lie at 0, 0.9 and so on up to 8.1.
    const D3DXVECTOR3 at(position.x, position.y + height * float(i) / float(kStackRings), position.z);
    auto* ring = static_cast<CPrimitive*>(emit_billboard(
        new CPrimitive(1.4, billboard_param(at, size, size, 0x502828c8u, roll), kWorldLayer, kUp, false), texture));
    // A ring that could not be made leaves a gap; the others keep their height, roll and delay,
    // which come from i alone.
    if (ring == nullptr) continue;
    set_roll_to(*ring, ease::linear, roll + 0.4f);
    set_fade(*ring, 0.1f, 0.7f);
    ring->depth_test = 1;
    // The tenth ring is 0.54 s late, well within the 1.4 s life of the first, so the whole column
    // stands together for a while.
    set_delay(*ring, 0.06 * i);
  }
}

void spawn_pillar_mote(const D3DXVECTOR3& position, float size, float height, float mote_size, double delay)
{
  const double lifetime = 0.8 + 0.4 * effect_frand();
  const float theta = kTwoPi * effect_r();
  const float k = 1.0f + 0.20000005f * effect_r();
  // The square root spreads motes evenly over the disc instead of crowding them at the centre; k
  // then pushes them out by up to a fifth.
  const float r = std::sqrt(effect_r()) * k * size;
  const D3DXVECTOR3 at = position + D3DXVECTOR3(r * std::cos(theta), height / 5.0f, r * std::sin(theta));
  CBillboard* mote = flash_billboard(u"ball_02", lifetime, kWorldLayer, at, 0.0f, 0.0f, 0.0f, 0x646464c8u);
  if (mote == nullptr) return;
  set_size_to(*mote, ease::linear, mote_size, 4.0f * mote_size);
  // With height 9 a mote starts at 1.8 and climbs 7.2 to 14.4, so it ends between 9 and 16.2,
  // above the top ring at 8.1.
  set_position_to(*mote, ease::linear, at + D3DXVECTOR3(0.0f, (0.8f + 0.8f * effect_r()) * height, 0.0f));
  set_fade(*mote, 0.1f, 0.8f);
  mote->depth_test = 1;
  set_delay(*mote, delay);
}

void spawn_pillar_motes(const D3DXVECTOR3& position, float size, int per_step)
{
  // With per_step 2 this makes 20 motes in pairs, the last pair 0.45 s late; zero or less makes
  // none.
  for (int i = 0; i < kMoteSteps; ++i)
    for (int n = 0; n < per_step; ++n) spawn_pillar_mote(position, size, kPillarHeight, size / 6.0f, kMoteStep * i);
}

void spawn_ring_pillar(const D3DXVECTOR3& position, float size)
{
  spawn_ring_stack(position, u"s_ring0", size, kPillarHeight);
  spawn_pillar_motes(position, size, 2);
  play_all({u"ef805", u"ef071", u"ef108"});
}

void spawn_ring_pillar_five(const D3DXVECTOR3& position, float size)
{
  for (int i = 0; i < 5; ++i) {
    // 1.2566371 is a fifth of a full turn in radians, so the thin columns stand evenly on a circle
    // of radius 0.6 size, the first one towards +z.
    const float phi = float(i) * 1.2566371f;
    spawn_ring_stack(position + D3DXVECTOR3(0.6f * size * std::sin(phi), 0.0f, 0.6f * size * std::cos(phi)), u"s_ring0",
                     0.4f * size, kPillarHeight);
  }
  spawn_ring_stack(position, u"circle_04", size, kPillarHeight);
  spawn_pillar_motes(position, size, 3);
  play_all({u"ef805", u"ef071", u"ef108", u"ef107"});
}

}  // namespace efEffect
