/*
 * Composes single knife hits from shared pieces: rings, streaks, glowing balls and a blade flash.
 * The spawn functions emit their billboards at once, with delays where elements should follow each
 * other, and leave the blade to a CKnifeSkill controller that emits its flashes over several
 * updates. The coloured strikes go through spawn_knife_strike to spawn_knife_burst, which the
 * cross uses too, while the sparks reuse the ring and ball helpers without a blade.
 */
#include "effects/catalogue/blade/knife_strikes.h"

#include <cmath>
#include <limits>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"

namespace efEffect {
namespace {

// Passes null through, so that a spawn call can be wrapped directly even when it makes nothing.
CBillboard* delayed(CBillboard* b, double delay)
{
  if (b != nullptr) set_delay(*b, delay);
  return b;
}

// The 32 glowing balls of a knife burst, each up to 0.2 s late after
// `delay` (or exactly `delay` late when `fixed_delay`).
void knife_balls(const D3DXVECTOR3& position, uint32_t colour, float size, double delay, bool fixed_delay)
{
  for (int i = 0; i < 32; ++i) {
    D3DXVECTOR3 v;
    random_unit_vector(v);
    const float d = std::sqrt(effect_r()) * size * 0.8f;
    // The ball's own size does not follow the hit's size; only the distance it travels does.
    const float ball = 0.15f + 1.0500001f * effect_r();
    CBillboard* b = flash_billboard(u"ball_02", 0.4, kWorldLayer, position + v * (0.5f * d), 0.5f * ball, 0.5f * ball,
                                    0.0f, colour);
    if (b == nullptr) continue;
    set_position_to(*b, ease::linear, position + v * (0.9f * d));
    set_size_to(*b, ease::sqrt, ball, ball);
    set_fade(*b, 0.1f, 0.7f);
    // A negative clock keeps the ball waiting. With a delay of 0.1 the random case starts it
    // between -0.3 and -0.1, the fixed one at exactly -0.1, so that all balls come up together.
    b->time = fixed_delay ? -delay : effect_rand_range(0.0, -0.2) - delay;
    b->depth_test = 0;
  }
}

// Circles and streaks of a knife burst.
void knife_burst_ring(const D3DXVECTOR3& position, float size, uint32_t streak_colour, double delay)
{
  spawn_ball_burst(position, 0xC8C86432u, size, delay);
  for (int i = 0; i < 3; ++i)
    delayed(spawn_billboard(u"circle_30", position, 0.3, 1.6f * size, 0x64C86496u, kWorldLayer), delay + 0.05 * i);
  spawn_hit_streaks_n(position, streak_colour, 24, 1.0f, 1.4f * size, 1.2, delay);
}

// Six pairs of rings and four glows of the heavy knife hits.
void knife_impact_rings(const D3DXVECTOR3& position, float size)
{
  // The two rings of a pair share their delay but not their layer; the pairs start from 0 to 0.25
  // s.
  for (int i = 0; i < 6; ++i) {
    delayed(spawn_billboard(u"circle_11", position, 0.4, 2.2f * size, 0x50644BC8u, kWorldLayer), 0.05 * i);
    delayed(spawn_billboard(u"circle_02", position, 0.4, 2.2f * size, 0x80808080u, 6), 0.05 * i);
  }
  for (int i = 0; i < 4; ++i)
    delayed(spawn_billboard(u"circle_04", position, 0.4, 2.6f * size, 0x50FFFFFFu, kWorldLayer), 0.08 * i);
}

}  // namespace

// Divides before multiplying, so the alpha is first cut down to a multiple of 5: 0xC8 (200) and
// 203 both give 4 x 40 = 160, or 0xA0, and an alpha below 5 gives 0. The three-fifths version
// turns 200 into 120, or 0x78.
uint32_t alpha_four_fifths(uint32_t argb) { return with_alpha(argb, 4u * ((argb >> 24) / 5u)); }
uint32_t alpha_three_fifths(uint32_t argb) { return with_alpha(argb, 3u * ((argb >> 24) / 5u)); }

CKnifeSkill::CKnifeSkill(const D3DXVECTOR3& position_, float width_, uint32_t colour_, float roll_, float length_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      width(width_),
      color(colour_),
      roll(roll_),
      length(length_)
{
}

bool CKnifeSkill::Update(double dt)
{
  // No end time is given to the emission; the flash count below is what ends the effect.
  const int due = flashes.due(time, dt, 0.04, std::numeric_limits<double>::infinity());
  for (int i = 0; i < due; ++i) {
    // Starts with no width and full thickness, then opens while it thins to nothing: width 7.5 and
    // length 0.7 start 7.5 / 20 x 0.7 = 0.2625 thick.
    CBillboard* b = flash_billboard(u"ball_03", 0.2, kWorldLayer, position, 0.0f, width / 20.0f * length, roll, color);
    if (b != nullptr) {
      set_size_to(*b, ease::linear, width, 0.0f);
      set_fade(*b, 0.1f, 0.7f);
      b->depth_test = 0;
    }
    // Counted even when the billboard could not be made, so the controller still ends after three
    // attempts. Returning from inside the loop drops any further flashes due in a long frame.
    if (++flash_count >= 3) return false;
  }
  return true;
}

void spawn_knife_hit(const D3DXVECTOR3& position, uint32_t colour, float size)
{
  for (int i = 0; i < 2; ++i)
    delayed(spawn_billboard(u"circle_11", position, 0.4, 1.6f * size, half_alpha(colour), kWorldLayer), 0.05 * i);
  for (int i = 0; i < 2; ++i) {
    CBillboard* b = flash_billboard(u"hit1", 0.2, kWorldLayer, position, 0.0f, 0.0f, 0.0f, alpha_four_fifths(colour));
    if (b == nullptr) continue;
    set_size_to(*b, ease::sqrt, 1.6f * size, 1.6f * size);
    set_fade(*b, 0.0f, 0.7f);
    b->depth_test = 0;
    set_delay(*b, 0.05 * i);
  }
  spawn_hit_streaks(position, 0xC8C86432u, 0.1f, 0.8f * size, 1.0, 0.0);
  // The blade comes to 6 sizes wide, against 7.5 for a strike, and is tilted by a fixed -0.1
  // radians.
  new CKnifeSkill(position, 7.5f * 0.8f * size, alpha_three_fifths(colour), -0.1f, 1.0f);
  play_all({u"ef908", u"sb020"});
}

void spawn_knife_hit_blue(const D3DXVECTOR3& position, float size) { spawn_knife_hit(position, 0xC86464C8u, size); }

void spawn_knife_burst(const D3DXVECTOR3& position, uint32_t colour, float size, float width, float roll)
{
  knife_burst_ring(position, size, half_alpha(colour), 0.0);
  knife_balls(position, colour, size, 0.0, false);
  new CKnifeSkill(position, width, alpha_three_fifths(colour), roll, 1.0f);
}

void spawn_knife_strike(const D3DXVECTOR3& position, uint32_t colour, float size, float roll)
{
  for (int i = 0; i < 3; ++i)
    delayed(spawn_billboard(u"circle_11", position, 0.4, 2.2f * size, 0x50644BC8u, kWorldLayer), 0.05 * i);
  for (int i = 0; i < 2; ++i)
    delayed(spawn_billboard(u"circle_04", position, 0.4, 2.6f * size, 0x50FFFFFFu, kWorldLayer), 0.08 * i);
  play_all({u"ef909", u"ef933", u"ef044", u"ef703"});
  // The burst adds no sound of its own, so its callers play theirs; the width passed here grows
  // with the size.
  spawn_knife_burst(position, colour, size, 7.5f * size, roll);
}

void spawn_knife_strike_blue(const D3DXVECTOR3& position, float size, float angle, float mirror)
{
  // spawn_knife_strike wants a roll, so the angle and mirror are turned into one by slash_angle
  // first.
  spawn_knife_strike(position, 0xC86464C8u, size, slash_angle(angle, mirror));
}

void spawn_knife_strike_orange(const D3DXVECTOR3& position, float size, float angle, float mirror)
{
  spawn_knife_strike(position, 0xDCC85032u, size, slash_angle(angle, mirror));
}

void spawn_knife_sparks(const D3DXVECTOR3& position, float size, double delay)
{
  knife_burst_ring(position, size, 0x646464C8u, delay);
  // The fixed delay makes the balls start together with the streaks instead of trailing them by up
  // to 0.2 s.
  knife_balls(position, 0xC86464C8u, size, delay, true);
}

void spawn_knife_impact(const D3DXVECTOR3& position, float size)
{
  knife_impact_rings(position, size);
  // Both passes use the same arguments, so each layer of the impact is laid down twice at the same
  // point and time.
  for (int i = 0; i < 2; ++i) {
    spawn_spark_burst(position, 0xC8C86432u, 0.6f * size);
    spawn_impact_rings(position, 0xF0C83232u, 2, 1.4f, 0.6f * size, 0.0);
    spawn_hit_streaks_n(position, 0xF0C83232u, 12, 1.0f, 0.72f * size, 0.8, 0.0);
  }
  play_all({u"sb005", u"sb001", u"sb006", u"ef933", u"ef044", u"ef703"});
}

void spawn_knife_cross(const D3DXVECTOR3& position, float size)
{
  knife_impact_rings(position, size);
  // The roll is -pi / 2 - 0.1, about -96 degrees, for both bursts: their blades lie on top of each
  // other, while the balls are drawn anew for each.
  for (int i = 0; i < 2; ++i) spawn_knife_burst(position, 0xC8643296u, size, 7.5f * size, -1.6707964f);
  play_all({u"sb006", u"ef908", u"ef909", u"ef933", u"ef044", u"ef703"});
}

}  // namespace efEffect
