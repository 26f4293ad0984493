/*
 * Emits lightning volts and sparks at a fixed tick that does not depend on the frame rate. Update
 * works out how many ticks the frame covered and calls throw_volt and throw_spark for each; the
 * ball keeps no pointers to what it throws. It ends by its count of volts, not by its clock.
 */
#include "effects/thunder_ball.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/vertex_mgr.h"
#include "foundation/easing_curves.h"
#include "foundation/random.h"

namespace tobiro::effects {

namespace {

constexpr int kLogicLayer = 16;
constexpr double kVoltInterval = 0.015;
constexpr double kVoltLifetime = double(0.7f);
constexpr double kVoltsPerSecond = 35.0;
constexpr int kSparkKind = 5;
constexpr std::size_t kEaseSqrt = 4;

}  // namespace

CThunderBall::CThunderBall(const D3DXVECTOR3& position_, float size_, float scale_, uint8_t blue_, double lifetime_)
    : CEffect(kLogicLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      size(size_),
      scale(scale_),
      unit(size_ / 18.0f),
      blue(blue_)
{
}

CThunderBall* new_thunder_ball(const D3DXVECTOR3& position, float size, float scale, uint8_t blue, double lifetime)
{
  return new CThunderBall(position, size, scale, blue, lifetime);
}

bool CThunderBall::Update(double dt)
{
  const double before = time - dt;
  // Counts the multiples of the interval passed in this frame: time 0.050 with dt 0.030 gives 3 -
  // 1 = 2. This relies on time already including dt.
  const double ticks = std::trunc(time / kVoltInterval) - std::trunc(before / kVoltInterval);
  for (int k = 0; k < ticks; ++k) {
    // Half the lifetime is the age at which the volts reach the full size.
    throw_volt(lifetime > 0.0 ? (k * 0.03 + before) / (lifetime * 0.5) : 1.0);
    if (sparks != 0) {
      throw_spark();
      throw_spark();
    }
    ++bolt_count;
    // A lifetime of 0.5 ends at trunc(17.5) = 17 volts, which takes about 0.255 s. A lifetime of 0
    // ends with the first volt.
    if (std::trunc(lifetime * kVoltsPerSecond) <= double(bolt_count)) return false;
  }
  return true;
}

void CThunderBall::throw_volt(double age)
{
  const float width = (0.6f + 0.39999998f * effect_r()) * unit * scale;
  const float jitter = (1.8f + 0.40000009f * effect_r()) * unit;
  // Gives 5 to 8 segments.
  const int32_t segments = 5 + random_int(0, 2147483647) % 4;
  // The fourth root makes the reach grow fast at first: an age of 0.0625 already gives half.
  const float reach = float(std::sqrt(std::sqrt(age)));
  D3DXVECTOR3 direction;
  random_unit_vector(direction);
  const D3DXVECTOR3 end = position + direction * (size * unit * reach);
  const D3DXVECTOR3 mid = (position + end) * 0.5f;
  auto* volt = new CLightningVolt(position, mid, end, width, kVoltLifetime, jitter, segments);
  volt->pinch_ends = 1;
  volt->depth_test = 0;
  // A blue volt takes its own picture on its first update.
  if (blue == 0) load_effect_texture(volt->texture, u"thunder_04");
}

// Flies 1 to 17 units out, in multiples of unit, and lives 0.5 to 0.8 s.
void CThunderBall::throw_spark()
{
  const double seconds = 0.5 + 0.3 * effect_frand();
  const float half = (0.8f + 1.6000001f * effect_r()) * unit;
  BillboardParam param;
  make_billboard_param(param, position, half, half, blue != 0 ? 0xFF6464C8u : 0xFFC86432u, uv_rect_t{}, 0.0f);
  CBillboard* spark = vertex_mgr_add_textured(u"ball_02", new CBillboard(seconds, param, kSparkKind));
  D3DXVECTOR3 direction;
  random_unit_vector(direction);
  const D3DXVECTOR3 target = position + direction * ((1.0f + 16.0f * effect_r()) * unit);
  spark->position.callback = tween_float3;
  spark->position.ease = easing_table[kEaseSqrt];
  spark->position.p1[0] = target.x;
  spark->position.p1[1] = target.y;
  spark->position.p1[2] = target.z;
  spark->opacity.callback = tween_fade;
  spark->opacity.ease = ease_flicker;
  // Limits of 0 and 1 leave no ramps: during the life tween_fade hands the easing a constant 1.
  spark->opacity.p1[0] = 0.0f;
  spark->opacity.p2[0] = 1.0f;
  spark->depth_test = 0;
}

}  // namespace tobiro::effects
