/*
 * Scatters short-lived billboards and flat quads around a ring and sets up their motion, size,
 * spin, fade and delay once, at spawn. An element whose maker returned null is skipped and the
 * loop goes on with the next. A spark or streak draws its angle once and uses it for both its
 * start and its end, so its path stays in one vertical plane through the centre. The whirl calls
 * the spark spawner three times, then adds its own sheets, the whirlwind and the sounds.
 */
#include "effects/catalogue/lightning/arc_sparks.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/auras_marks/whirlwind.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

constexpr int kSparks = 30;
constexpr int kStreaks = 30;
constexpr int kSheetRows = 20;
constexpr int kSparkKind = 2;

// The factor stops at the largest float below 1, because a full turn would be the same direction
// as 0.
float angle() { return kTwoPi * random_float_range(0.0f, std::nextafter(1.0f, 0.0f)); }

D3DXVECTOR3 on_ring(const D3DXVECTOR3& centre, float radius, float theta, float height)
{
  return centre + D3DXVECTOR3(radius * std::cos(theta), height, radius * std::sin(theta));
}

// The second row of the 4 x 4 "kyper0" sheet.
uv_rect_t spark_cell(int k)
{
  const float left = 0.25f * float(k);
  return {left, 0.25f, left + 0.25f, 0.5f};
}

}  // namespace

void spawn_arc_sparks(const D3DXVECTOR3& p, float a, float b, float c, double lifetime_scale, double delay)
{
  for (int i = 0; i < kSparks; ++i) {
    const double life = (0.8 + 0.4 * effect_frand()) * lifetime_scale;
    const float sigma = (0.8f + 0.4f * effect_r()) * a;
    const float rho = angle();
    // The draw is never negative, so the remainder is 0..3 and picks a cell in the row; 3 gives u
    // from 0.75 to 1.
    const int k = random_int(0, 0x7FFFFFFF) % 4;
    const float theta = angle();
    const float r1 = (0.9f + 0.2f * effect_r()) * b / 2.0f;
    const D3DXVECTOR3 from = on_ring(p, r1, theta, (1.4f + 0.2f * effect_r()) * c);
    CBillboard* spark =
        flash_billboard(u"kyper0", life, kSparkKind, from, sigma, sigma, rho, 0xFFFFFFFFu, spark_cell(k));
    if (spark == nullptr) continue;
    // Control point of the curve, at height 0 below both ends. With mid-range draws the height
    // runs from 1.5c to a low of 0.375c three quarters of the way along, then lifts to 0.5c at the
    // end.
    const D3DXVECTOR3 pull = on_ring(p, (0.8f + 0.4f * effect_r()) * b, theta, 0.0f);
    const float r3 = (1.3f + 0.4f * effect_r()) * b;
    const D3DXVECTOR3 to = on_ring(p, r3, theta, (0.4f + 0.2f * effect_r()) * c);
    spark->position.callback = tween_bezier_quadratic;
    spark->position.ease = ease_fn(ease::linear);
    const float control[3] = {pull.x, pull.y, pull.z}, end[3] = {to.x, to.y, to.z};
    std::copy(control, control + 3, spark->position.p1);
    std::copy(end, end + 3, spark->position.p2);
    set_roll_to(*spark, ease::linear, rho + (2.0f * effect_r() - 1.0f) * kPi / 3.0f);
    set_fade(*spark, 0.2f, 0.8f);
    set_delay(*spark, delay + 0.6 * (1.0 - effect_frand()));
  }
}

void spawn_green_streak_fountain(const D3DXVECTOR3& p, float a, float b, double delay)
{
  for (int i = 0; i < kStreaks; ++i) {
    const float w = (0.7f + 0.7f * effect_r()) * a;
    const float r = (0.9f + 0.1f * effect_r()) * b;
    const float theta = angle();
    const D3DXVECTOR3 from = on_ring(p, r, theta, 0.0f);
    CPrimitive* streak = flat_primitive(u"ball_03", 0.5, from, 0.3f * w, 4.0f * w, 0.0f, 0x7864FA14u);
    if (streak == nullptr) continue;
    const D3DXVECTOR3 to = on_ring(p, 1.25f * r, theta, (3.2f + 0.8f * effect_r()) * b);
    set_position_to(*streak, ease::linear, to);
    // The quad's axis follows the line of flight, so its long side, 4w against 0.3w, points the
    // way it moves.
    const D3DXVECTOR3 flight = to - from;
    D3DXVec3Normalize(&streak->axis, &flight);
    streak->orient = true;
    streak->face_camera = true;
    set_fade(*streak, 0.2f, 0.8f);
    set_delay(*streak, delay + 0.6 * (1.0 - effect_frand()));
  }
}

void spawn_arc_spark_whirl(const D3DXVECTOR3& p, float s)
{
  for (int i = 0; i < 3; ++i) {
    const float step = s + 0.1f * float(i);
    spawn_arc_sparks(p + D3DXVECTOR3(0.0f, 0.4f * s * float(i), 0.0f), 0.6f, 1.3f * step, step, 0.6, 0.3 * i);
  }
  const float column = 1.1f * s + 3.3f;
  // Rows start from the bottom up, as h sets both height and delay. For s = 2 the column is 5.5
  // high, so row 10 sits at 2.75 and its two sheets start at 0.5 s and 0.8 s.
  for (int i = 0; i < kSheetRows; ++i) {
    const float h = float(i) / float(kSheetRows);
    const float w = (0.6f + 0.3f * effect_r()) * s;
    for (int j = 0; j < 2; ++j) {
      CPrimitive* sheet = flat_primitive(u"wind_00", 0.5, p + D3DXVECTOR3(0.0f, h * column, 0.0f), w, w, angle(),
                                         0x3CFFFFFFu, D3DXVECTOR3(0.0f, 1.0f, 0.0f), true);
      if (sheet == nullptr) continue;
      set_size_to(*sheet, ease::sqrt, 4.0f * w, 4.0f * w);
      const float speed = 0.5f + 0.5f * effect_r();
      set_spin(*sheet, (xorshift128_next() & 1u) != 0 ? speed : -speed);
      set_fade(*sheet, 0.2f, 0.6f);
      set_delay(*sheet, h + 0.3 * j);
    }
  }
  spawn_whirlwind(p, s, column, 0.2);
  for (const char16_t* name : {u"ef073", u"ef810", u"ef098", u"ef703"}) play_after(name, 0.2);
}

}  // namespace efEffect
