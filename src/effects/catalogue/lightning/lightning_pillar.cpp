/*
 * Plays a column of lightning by spawning many short effects and then keeping only a schedule. The
 * constructor puts up everything that stands from the start; Update asks two periodic emitters how
 * many funnels and bolt steps the frame owes and builds them. The spawned parts are not held here,
 * so they run out on their own lifetimes after the controller has ended. Only the emitters and the
 * step count change from frame to frame, and that count alone decides the end.
 */
#include "effects/catalogue/lightning/lightning_pillar.h"

#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/world_quad.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/lightning/flying_ball.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_view.h"
#include "effects/lightning.h"
#include "effects/tweens.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

constexpr float kBoltHeight = 40.0f;
constexpr double kFunnelPeriod = 0.08;
constexpr double kBoltPeriod = 0.02;

// The upper bound is the largest float below 1. This keeps out a draw of exactly 1, which as an
// angle would repeat the heading that 0 gives.
float u_below_one() { return random_float_range(0.0f, std::nextafter(1.0f, 0.0f)); }

tobiro::effects::CLightningVolt* bolt(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float width, double lifetime)
{
  auto* volt = new tobiro::effects::CLightningVolt(from, (from + to) * 0.5f, to, width, lifetime, 0.0f, 0);
  volt->pinch_ends = 1;
  return volt;
}

}  // namespace

CHoumeizan::CHoumeizan(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(size_)
{
  BillboardParam param;
  // The v range follows the ratio of height to size, so a thicker beam repeats the texture less:
  // size 10 gives 40 / 10 * 0.25 = 1. The division needs a size other than zero.
  make_billboard_param(param, position, 0.0f, kBoltHeight, 0xA0FFFFFFu, {0.25f, 0.0f, 0.5f, kBoltHeight / size * 0.25f},
                       0.0f);
  param.anchor_y = 1.0f;
  auto* beam = new CPrimitive(duration, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false);
  beam->face_camera = true;
  if (emit_billboard(beam, u"beam_00") != nullptr) {
    set_size_to(*beam, ease_cut_in_out, 0.5f * size, kBoltHeight);
    beam->uv.callback = tween_float4_add;
    beam->uv.ease = ease_fn(ease::linear);
    // Both v edges move by the same amount, so the texture scrolls along the beam without
    // stretching.
    beam->uv.p1[1] = -5.0f;
    beam->uv.p1[3] = -5.0f;
  }
  float r = size;
  for (int k = 0; k < 3; ++k, r *= 1.4f)
    if (CPrimitive* glow = flat_primitive(u"ball_02", duration, position, 0.0f, 0.0f, 0.0f, 0xA06464C8u))
      set_size_to(*glow, ease_cut_in_out, r, r);
  const float d = 0.4f * size, w = 0.5f * size * 0.35f;
  for (const D3DXVECTOR3& offset :
       {D3DXVECTOR3(d, 0, 0), D3DXVECTOR3(-d, 0, 0), D3DXVECTOR3(0, 0, d), D3DXVECTOR3(0, 0, -d)}) {
    const D3DXVECTOR3 foot = position + offset;
    bolt(foot + D3DXVECTOR3(0.0f, kBoltHeight, 0.0f), foot, w, duration);
  }
  spawn_billboard(u"circle_11", position, 0.4, 30.0f, 0x646464C8u, kWorldLayer);
  if (CBillboard* second = spawn_billboard(u"circle_11", position, 0.4, 30.0f, 0x646464C8u, kWorldLayer))
    set_delay(*second, 0.05);
  spawn_billboard(u"circle_04", position, 0.4, 60.0f, 0x64FFFFFFu, kWorldLayer);
  play_all({u"ef077", u"ef078b", u"ef153", u"ef933", u"ef931", u"ef930", u"ef803"});
}

void CHoumeizan::make_funnel() const
{
  // Size 2 gives a = 3 and b = 0.9: the tube starts narrow and tall at (0.9, 3.6, 0.9) and ends
  // wide and low at (3, 0.9, 3).
  const float a = 1.5f * size, b = 0.3f * a;
  const float theta = kTwoPi * effect_r();
  // The open tube: transparent at its top ring, 0x78 at its foot.
  if (CEffectModel* funnel = spawn_open_cylinder(0.4, position, D3DXVECTOR3(b, 1.2f * a, b), theta, 0x786464C8u,
                                                 {0.0f, 0.0f, 2.0f, 1.0f}, 1.5f, 1.0f)) {
    scale_to(*funnel, ease::linear, D3DXVECTOR3(a, b, a));
    funnel->angle_track.callback = tween_float;
    funnel->angle_track.ease = ease_fn(ease::linear);
    funnel->angle_track.p1[0] = theta + 0.31415927f;
    model_fade(*funnel, 0.2f, 0.8f);
  }
  // One factor on both b and a keeps the ground ring in proportion to the tube, since both widen
  // linearly over the same 0.4 s.
  const float ring = 1.37f * b;
  if (CPrimitive* foot = flat_primitive(u"circle_19", 0.4, position, ring, ring, 0.0f, 0x646464C8u))
    set_size_to(*foot, ease::linear, 1.37f * a, 1.37f * a);
}

void CHoumeizan::make_bolt_step(const D3DXMATRIX& across_screen) const
{
  const float h = kBoltHeight + 20.0f * effect_r();
  const float phi = kTwoPi * u_below_one();
  const D3DXVECTOR3 flat(std::cos(phi) * h, 0.0f, std::sin(phi) * h);
  D3DXVECTOR3 o;
  D3DXVec3TransformNormal(&o, &flat, &across_screen);
  // A thin and a thick bolt share the same end points; each draws its own width, so the thick one
  // is not exactly three times the thin one.
  for (const float thickness : {1.0f, 3.0f}) {
    tobiro::effects::CLightningVolt* volt =
        bolt(position, position + o, (0.1f + 0.05f * effect_r()) * thickness * size, 0.7);
    volt->depth_test = 0;
  }
  for (int k = 0; k < 6; ++k) {
    const float s = (0.8f + 0.8f * effect_r()) * size * (k % 2 == 0 ? 0.5f : 1.0f);
    const float reach = (0.6f + 0.29999995f * effect_r()) * h;
    // The sparks reuse the bolts' heading phi but without the turn towards the screen, so they fly
    // level over the ground.
    const D3DXVECTOR3 target = position + D3DXVECTOR3(std::cos(phi) * reach, 0.0f, std::sin(phi) * reach);
    if (CBillboard* spark = spawn_flying_ball(position, target, k < 2 ? 0xFF643296u : 0xFF6464C8u, s, 0.7))
      spark->depth_test = 0;
  }
}

bool CHoumeizan::Update(double dt)
{
  for (int n = funnels_.due(time, dt, kFunnelPeriod, kNoEnd); n > 0; --n) make_funnel();
  int m = bolt_steps_.due(time, dt, kBoltPeriod, kNoEnd);
  if (m == 0) return true;
  // Up onto the view direction: a direction on the ground comes out lying
  // across the screen.
  const D3DXMATRIX across_screen = turn_up_onto(effect_view.direction);
  for (; m > 0; --m) {
    make_bolt_step(across_screen);
    // Counted for each step, not for each frame: a long frame can owe several steps, and those
    // past the limit are dropped.
    if (++step_count >= kBoltSteps) return false;
  }
  return true;
}

}  // namespace efEffect
