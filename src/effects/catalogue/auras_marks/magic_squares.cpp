/*
 * Two controllers that follow a unit and keep releasing short-lived ground circles, light streaks
 * and cylinders. The holder moves them and lets them go through setters; Update reads that state,
 * asks its periodic emissions how many items are due and spawns them at the current position.
 * Items already released stay where they were born and run out on their own.
 */
#include "effects/catalogue/auras_marks/magic_squares.h"

#include <cmath>

#include "effects/catalogue/common/cylinder_pulse.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_random.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);
// Raises the flat pieces a little, so they do not lie in the same plane as ground at the unit's
// height.
const D3DXVECTOR3 kLift(0.0f, 0.3f, 0.0f);

}  // namespace

CMagicSquare::CMagicSquare(const D3DXVECTOR3& position_, uint32_t colour_, float spin_, double duration_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      duration(duration_),
      position(position_),
      size(size_),
      colour(colour_),
      spin(spin_)
{
}

bool CMagicSquare::Update(double dt)
{
  // Tested before the emission, so the ending update adds no circle. When let go early, the square
  // still runs on to its duration.
  if (ends_at_duration && time >= duration) return false;
  for (int n = circles_.due(time, dt, 0.1, kNoEnd); n > 0; --n) put_circle();
  return true;
}

void CMagicSquare::put_circle()
{
  // With a spin of 2, a circle born at 1 s starts at 2 rad and turns to 2.4 during its life. Since
  // each lives five emission periods, about five overlap.
  const float roll = float(time) * spin;
  BillboardParam param;
  make_billboard_param(param, position + kLift, size, size, colour, uv_rect_t{}, roll);
  CBillboard* circle = emit_billboard(new CPrimitive(0.5, param, kWorldLayer, kUp, false), u"s_ring0");
  if (circle == nullptr) return;
  set_roll_to(*circle, ease::linear, roll + 0.2f * spin);
  set_fade(*circle, 0.1f, 0.7f);
}

CSkill::CSkill(const D3DXVECTOR3& position_, uint32_t colour_, float size_, float height_, double speed_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      height(height_),
      colour(colour_),
      speed(speed_)
{
}

bool CSkill::Update(double dt)
{
  // Leaves before anything is released, unlike the normal end, where the streaks of the last step
  // still come out.
  if (stopped) return false;
  // No streak after the time the last ring is due.
  for (int n = streaks_.due(time, dt, 0.02 / speed, 0.1 * kRings / speed); n > 0; --n) put_streak();
  // The speed divides every period, so it must be positive: speed 2 puts a ring every 0.05 s.
  // Ticks left over after the fourth ring are dropped.
  for (int n = rings_.due(time, dt, 0.1 / speed, kNoEnd); n > 0 && rings < kRings; --n) {
    put_ring();
    if (++rings == kRings) return false;
  }
  return rings < kRings;
}

void CSkill::put_streak()
{
  const double lifetime = (0.4 + 0.2 * effect_frand()) * 0.3 / speed;
  const float width = (0.02f + 0.04f * effect_r()) * size;
  const float length = (0.8f + 0.8f * effect_r()) * size;
  const float k = 0.7f + 0.2f * effect_r();
  const float theta = kTwoPi * effect_r();
  const float c = std::cos(theta), s = std::sin(theta);
  const D3DXVECTOR3 from = position + D3DXVECTOR3(c * k * size, 0.0f, s * k * size);
  // The end point lies 1.25 times further out and 2 to 3 sizes up, so the streaks lean outwards: k
  // = 0.8 starts at 0.8 and ends at 1.0 times the size.
  const D3DXVECTOR3 to = position + D3DXVECTOR3(c * 1.25f * k * size, (2.0f + effect_r()) * size, s * 1.25f * k * size);
  // The quad's axis runs along its path, so the streak points the way it travels.
  D3DXVECTOR3 axis = to - from;
  D3DXVec3Normalize(&axis, &axis);
  BillboardParam param;
  make_billboard_param(param, from, width, length, with_alpha(colour, 120), uv_rect_t{}, 0.0f);
  auto* streak = new CPrimitive(lifetime, param, kWorldLayer, axis, true);
  streak->face_camera = true;
  if (emit_billboard(streak, u"effect06") == nullptr) return;
  set_position_to(*streak, ease::linear, to);
  set_fade(*streak, 0.2f, 0.8f);
}

void CSkill::put_ring()
{
  const D3DXVECTOR3 ground = position + kLift;
  spawn_primitive_root4(u"circle_18", ground, 0.3 / speed, 1.6f * size, with_alpha(colour, 120), kWorldLayer);
  cylinder_pulse pulse;
  pulse.position = ground;
  pulse.scale = D3DXVECTOR3(0.7f * size, height, 0.7f * size);
  // The cylinder collapses to zero height while widening from 0.7 to 1.0 times the size, over the
  // same time as its ring.
  pulse.target_scale = D3DXVECTOR3(size, 0.0f, size);
  pulse.argb = with_alpha(colour, 100);
  pulse.lifetime = 0.3 / speed;
  spawn_cylinder_pulse(pulse);
}

}  // namespace efEffect
