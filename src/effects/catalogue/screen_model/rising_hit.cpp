/*
 * Emits an upward burst of flattening cones and fast streaks from one controller. CUpper counts
 * both streams from its own time, and the streak count, not a clock, ends it. Colours pass through
 * upper_element_color, whose two cursors are shared by all bursts and move on with each rainbow
 * element. The spawn functions at the end choose colour, height and kind, and stagger bursts by
 * giving them a negative start time.
 */
#include "effects/catalogue/screen_model/rising_hit.h"

#include <array>
#include <cmath>

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

constexpr int kRainbowKind = 5;
constexpr double kConePeriod = 0.05;
constexpr double kStreakPeriod = 0.005;
constexpr double kElementLifetime = 0.3;
// Pi / 20, or 9 degrees, turned over a cone's life.
constexpr float kConeTurn = 0.1570796f;

constexpr std::array<uint32_t, 7> upper_rainbow_colors = {0xc83232, 0xc86432, 0x969632, 0x32c832,
                                                          0x5fbeff, 0x3232c8, 0x643296};
// Shared by every burst, so that successive rainbow bursts go on through it.
std::size_t g_cone_cursor = 0;
// Streaks have their own cursor, so their quick pace does not make the cones skip colours.
std::size_t g_streak_cursor = 0;

// The upper bound is the largest float below 1, so a full turn, which would repeat angle 0, is not
// drawn.
float draw_angle() { return kTwoPi * random_float_range(0.0f, std::nextafter(1.0f, 0.0f)); }

CUpper* make(const D3DXVECTOR3& p, float size, uint32_t color, float height_scale, bool sounds, int kind, double delay)
{
  auto* upper = new CUpper(p, size, color, height_scale, sounds, kind);
  upper->time = -delay;
  return upper;
}

// The pairs start at 0, 0.3 and 0.6 s, each about when the one before makes its last streak. The
// black bursts have no RGB but stay black, because kind 2 does not take the rainbow.
void spawn_triple(const D3DXVECTOR3& p, float size, uint32_t color, float height_scale)
{
  for (int i = 0; i < 3; ++i) {
    make(p, size, 0xc8000000u, height_scale, false, 2, 0.3 * i);
    make(p, size, color, height_scale, false, 2, 0.3 * i);
  }
}

}  // namespace

uint32_t upper_element_color(uint32_t color, int kind, bool streak)
{
  // Call this once per element, since a rainbow call moves the cursor. On kind 5, 0xC8000000 first
  // gives 0xC8C83232, then 0xC8C86432, and starts over after the seventh colour.
  if (kind != kRainbowKind || (color & 0xFFFFFFu) != 0) return color;
  std::size_t& cursor = streak ? g_streak_cursor : g_cone_cursor;
  const uint32_t rgb = upper_rainbow_colors[cursor];
  cursor = (cursor + 1) % upper_rainbow_colors.size();
  return (color & 0xFF000000u) | rgb;
}

void reset_upper_rainbow() { g_cone_cursor = g_streak_cursor = 0; }

CUpper::CUpper(const D3DXVECTOR3& position_, float size_, uint32_t color_, float height_scale_, bool play_sounds,
               int kind_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      color(color_),
      height_scale(height_scale_ == 0.0f ? 1.0f : height_scale_),
      kind(kind_)
{
  // The sounds start at construction and do not wait for a delay set on `time` afterwards.
  if (play_sounds) play_all({u"ef064", u"ef109", u"ef802"});
}

bool CUpper::Update(double)
{
  // Emission counts from the burst's start: a delayed burst whose first
  // update comes a little past it (the frame that ended the delay went
  // beyond) makes what was due since, as it would at any other frame rate.
  // Cones come only while streaks are due, so a long last frame adds none.
  constexpr double kLastStreakTime = kUpperStreaks * kStreakPeriod;
  // Cones go first because the streak loop can end the update at once, and the cones due in that
  // same frame would be lost.
  for (int n = cones_.due(time, time, kConePeriod, kLastStreakTime); n > 0; --n) put_cone();
  // This stream needs no end time, as put_streak returns false at the last streak.
  for (int n = streaks_.due(time, time, kStreakPeriod, kNoEnd); n > 0; --n)
    if (!put_streak()) return false;
  return true;
}

void CUpper::put_cone()
{
  const float theta = kTwoPi * effect_r();
  uint32_t c = upper_element_color(color, kind, false);
  // Takes the alpha down to 0.8 of its value and leaves the RGB alone: 0xC8, or 200, becomes 160.
  c = (uint32_t(0.8 * double(c >> 24)) << 24) | (c & 0xFFFFFFu);

  ModelParam param;
  param.position = position;
  param.scale = D3DXVECTOR3(0.7f * size, 4.0f * size * height_scale, 0.7f * size);
  param.angle = theta;
  param.colour = param.colour2 = c;
  param.uv_rect = {0.0f, 0.0f, 3.0f, 1.0f};
  auto* cone = new CEffectModel(kElementLifetime, param, kind);
  if (!cone->model.BuildCylinder(12, 1.5f, 1.0f)) return;
  load_effect_texture(cone->texture, u"effect09");
  // Clear at the top ring, the colour's alpha at the bottom.
  cone->start.colour &= 0xFFFFFFu;
  // The height runs from 4 times the size (times the height scale) down to 0 while the width opens
  // from 0.7 to 1 times the size.
  scale_to(*cone, ease::linear, D3DXVECTOR3(size, 0.0f, size));
  cone->angle_track.callback = tween_float;
  cone->angle_track.ease = ease_linear;
  cone->angle_track.p1[0] = theta + kConeTurn;
  model_fade(*cone, 0.2f, 0.6f);
  cone->cull = false;
}

bool CUpper::put_streak()
{
  const float w = size * (0.4f + 0.4f * effect_r());
  const float r = 0.3f + 0.7f * effect_r();
  const float theta = draw_angle();
  const float cs = std::cos(theta), sn = std::sin(theta);
  const D3DXVECTOR3 from = position + D3DXVECTOR3(cs * r * size, 0.0f, sn * r * size);
  // Taken before the billboard is made, so the cursor moves on even when the streak is refused.
  const uint32_t c = upper_element_color(color, kind, true);

  BillboardParam param;
  make_billboard_param(param, from, 0.6f * w, 2.0f * w, c, uv_rect_t{}, 0.0f);
  auto* streak = static_cast<CPrimitive*>(
      emit_billboard(new CPrimitive(kElementLifetime, param, kind, D3DXVECTOR3(0, 1, 0), false), u"ball_02"));
  if (streak != nullptr) {
    const D3DXVECTOR3 end =
        position +
        D3DXVECTOR3(cs * 1.25f * r * size, (1.0f + 0.5f * effect_r()) * size * height_scale, sn * 1.25f * r * size);
    // The flight goes three times as far as the drawn end point. With size, r and height scale 1
    // and a zero draw, it starts at radius 1 and heads for radius 1.75 at height 3.
    const D3DXVECTOR3 target = from + (end - from) * 3.0f;
    set_position_to(*streak, ease::linear, target);
    set_fade(*streak, 0.2f, 0.8f);
    const D3DXVECTOR3 flight = target - from;
    // The quad's axis follows the flight, so the streak lies along its own path.
    D3DXVec3Normalize(&streak->axis, &flight);
    streak->orient = true;
    streak->face_camera = true;
  }
  // Refused streaks count too, so the burst ends even if no billboard could be made.
  return ++streak_count < kUpperStreaks;
}

void spawn_upper_orange(const D3DXVECTOR3& p, float size) { new CUpper(p, size, 0xc8c85032u, 1.0f, true, 5); }
void spawn_upper_red(const D3DXVECTOR3& p, float size) { new CUpper(p, size, 0xc8c83232u, 1.0f, true, 5); }
void spawn_upper_white(const D3DXVECTOR3& p, float size) { new CUpper(p, size, 0xc8ffffffu, 1.0f, true, 5); }

void spawn_upper_triple_orange(const D3DXVECTOR3& p, float size)
{
  spawn_triple(p, size, 0xc8c85032u, 1.0f);
  play_all({u"ef026", u"ef098"});
}

void spawn_upper_triple_red(const D3DXVECTOR3& p, float size)
{
  spawn_triple(p, size, 0xc8c83232u, 0.3f);
  play_all({u"ef026", u"ef098", u"sb022", u"sb023"});
}

}  // namespace efEffect
