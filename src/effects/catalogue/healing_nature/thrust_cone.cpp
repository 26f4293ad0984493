/*
 * Shows a thrust as a short-lived controller plus pieces that run on their own lifetimes. The
 * spawn call lays down rings, motes and smoke with staggered delays, then creates the controller
 * with five times its scale as length. The controller's constructor fixes the rotation that later
 * updates share and puts the long cone. Its updates emit streaks and pairs of cone rings until the
 * step count runs out.
 */
#include "effects/catalogue/healing_nature/thrust_cone.h"

#include <cmath>

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/proj_spears.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/world_quad.h"

namespace efEffect {
namespace {

constexpr uint32_t kFlame = 0xFFFF6446u;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

// A cone along the direction, transparent at its wide first ring and at
// alpha 150 at its tip. Null (and nothing left) when its mesh fails.
CEffectModel* put_cone(double lifetime, const D3DXVECTOR3& at, const D3DXVECTOR3& scale, float tip_radius,
                       const D3DXVECTOR3& direction)
{
  ModelParam look;
  look.position = at;
  look.scale = scale;
  look.colour = with_alpha(kFlame, 0);
  look.colour2 = with_alpha(kFlame, 150);
  look.uv_rect = {0.0f, 0.0f, 3.0f, 1.0f};
  auto* cone = textured_cylinder(lifetime, look, kWorldLayer, 32, 1.2f, tip_radius, u"effect06");
  if (cone == nullptr) return nullptr;
  model_fade(*cone, 0.1f, 0.7f);
  cone->axis = direction;
  cone->align_to_axis = true;
  cone->depth_test = 0;
  return cone;
}

}  // namespace

CAzusaSkill7::CAzusaSkill7(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, float length_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), direction(direction_), length(length_)
{
  D3DXVECTOR3 axis;
  // The cross product gives the axis and the dot product the angle of the turn from up to the
  // direction. A level direction has dot 0, so the turn is a quarter circle. The clamp keeps
  // rounding from pushing the dot past 1, where acos gives NaN. The direction must not be
  // vertical, as the cross product would then have no length.
  D3DXVec3Cross(&axis, &kUp, &direction);
  const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, D3DXVec3Dot(&kUp, &direction))));
  D3DXMatrixRotationAxis(&frame, &axis, angle);
  const float l = length;
  // At length 30 the cone starts 15 ahead with height 15 and ends 60 ahead with height 60 and no
  // width. Both heights are negative, so the cone keeps its flip while it stretches.
  if (CEffectModel* cone =
          put_cone(0.56, position + direction * (0.5f * l), {0.3f * l, -0.5f * l, 0.3f * l}, 0.0f, direction)) {
    move_to(*cone, ease::sqrt, position + direction * (2.0f * l));
    scale_to(*cone, ease::sqrt, {0.0f, -2.0f * l, 0.0f});
  }
  play_all({u"ef073", u"ef044", u"ef082", u"ef703", u"ef810", u"ef933"});
}

bool CAzusaSkill7::Update(double)
{
  step_.advance(time);
  const float reach = 0.3f * length;
  D3DXVECTOR3 along;
  D3DXVec3TransformNormal(&along, &kUp, &frame);
  for (int n = step_.ticks(0.01); n > 0; --n) {
    const double lifetime = 0.3 * (0.4 + 0.2 * effect_frand());
    const float width = (0.02f + 0.04f * effect_r()) * reach;
    const float height = (0.8f + 0.8f * effect_r()) * reach;
    const float r = 1.0f + 0.2f * effect_r();
    const float a = kTwoPi * effect_r();
    // A point on the level unit circle; the frame tilts that circle until it stands square to the
    // direction. The start then lies 0.3 to 0.36 lengths from the axis.
    const D3DXVECTOR3 flat(std::cos(a), 0.0f, std::sin(a));
    D3DXVECTOR3 ring;
    D3DXVec3TransformNormal(&ring, &flat, &frame);
    const D3DXVECTOR3 start = position + ring * (r * reach);
    const D3DXVECTOR3 motion = along * reach * ((4.0f + 2.0f * effect_r()) / 2.0f);
    D3DXVECTOR3 axis;
    D3DXVec3Normalize(&axis, &motion);
    BillboardParam param;
    make_billboard_param(param, start, width, height, 0x78C86432u, uv_rect_t{}, 0.0f);
    auto* streak = new CPrimitive(lifetime, param, kWorldLayer, axis, true);
    streak->face_camera = true;
    // A streak that could not be emitted is skipped by itself, and must not be touched after this
    // call.
    if (emit_billboard(streak, u"effect06") == nullptr) continue;
    set_position_to(*streak, ease::linear, start + motion);
    set_fade(*streak, 0.2f, 0.8f);
  }
  for (int n = step_.ticks(0.02); n > 0; --n) {
    // The places run from 0.2 to 1.1 lengths: at length 30 the first pair closes on 6 and the
    // tenth on 33.
    const D3DXVECTOR3 ring_at = position + direction * (float(ring_step + 2) * length / 10.0f);
    for (const float f : {0.7f, 0.35f}) {
      // Starts 0.4 lengths ahead of its place and falls back to it while it widens sixfold and
      // flattens to a quarter. The height does not depend on the length.
      CEffectModel* cone = put_cone(0.4, ring_at + direction * (0.4f * length),
                                    {0.2f * length * f, -8.0f * f, 0.2f * length * f}, 0.6f, direction);
      if (cone == nullptr) return false;
      move_to(*cone, ease::sqrt, ring_at);
      scale_to(*cone, ease::sqrt, {1.2f * length * f, -2.0f * f, 1.2f * length * f});
    }
    // The count carries over between updates, so a long update that owes more ticks than remain
    // still stops at the tenth pair.
    if (++ring_step >= kRingSteps) return false;
  }
  return true;
}

void spawn_azusa_skill7(const D3DXVECTOR3& position, float angle, float scale, bool smoke)
{
  const float s = scale == 0.0f ? 6.0f : scale;
  const D3DXVECTOR3 direction(std::sin(angle), 0.0f, std::cos(angle));
  for (const double delay : {0.0, 0.08})
    if (CPrimitive* ring = spawn_primitive(u"circle_11", position, 0.4, 3.0f * s, 0x64FF6446u, &direction))
      set_delay(*ring, delay);
  spawn_primitive(u"circle_04", position, 0.4, 6.0f * s, 0x64FFFFFFu, &direction);
  for (int i = 0; i < 256; ++i) {
    const float t = float(i) / 256.0f;
    const D3DXVECTOR3 on_line = position + direction * (5.0f * s * t);
    D3DXVECTOR3 offset;
    random_unit_vector(offset);
    // The square root moves motes outward: a draw of 0.25 lands at half the greatest distance, not
    // a quarter.
    const D3DXVECTOR3 at = on_line + offset * (std::sqrt(effect_r()) * 1.7f * s);
    const float k = 0.5f + 1.5f * effect_r();
    CBillboard* mote = flash_billboard(u"ball_02", 0.3, kWorldLayer, at, 0.5f * k, 0.5f * k, 0.0f, 0xC8C83232u);
    if (mote != nullptr) {
      const float m = (0.6f + 1.8f * effect_r()) * k;
      const float b = kTwoPi * effect_r();
      const float v = 2.0f * effect_r();
      set_position_to(*mote, ease::linear, at + D3DXVECTOR3(v * std::cos(b), m, v * std::sin(b)));
      set_size_to(*mote, ease::sqrt, k, k);
      set_fade(*mote, 0.1f, 0.7f);
      mote->depth_test = 0;
      // The delay grows along the line to nearly 0.2 s, the time the ring steps take, so the motes
      // light up in the wake of the thrust.
      set_delay(*mote, 0.2 * t + effect_rand_range(0.0, 0.1));
    }
    if (smoke && i % 8 == 0)
      if (CBillboard* puff = spawn_smoke_particle(at, 0xC8C85032u, 0.4, s, 0, 0.0, 5.0f, kWorldLayer))
        set_delay(*puff, 0.2 * t);
  }
  new CAzusaSkill7(position, direction, 5.0f * s);
}

}  // namespace efEffect
