/*
 * Builds sword skill effects: a light pillar with cones and smoke, a smoke spiral with three
 * angled flashes, and two vortices. Two controllers emit over time, CSwordSkill04 stopping at a
 * cone count and CSwordSkill05 at the end of its lifetime, while the spawn functions set up their
 * pieces at once and spread them with delays or negative start times. The fire and thunder
 * vortices share a rotating attack and a sound sequence and differ in what they add around it.
 */
#include "effects/catalogue/blade/sword_bursts.h"

#include <cmath>

#include "backends/d3d_app.h"
#include "backends/geometry_helpers.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/rising_smoke.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/blade/sword_skills.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/thrust_skills.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/thunder_ball.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

using tobiro::effects::CLightningRun;
using tobiro::effects::new_lightning_run;
using tobiro::effects::new_thunder_ball;

namespace efEffect {
namespace {

// The upper limit just below 1 keeps the angle short of a full turn, which would repeat 0.
float angle_draw() { return kTwoPi * random_float_range(0.0f, 0.99999994f); }

void vortex_sounds(std::initializer_list<const char16_t*> last)
{
  play_all({u"ef060", u"ef073", u"ef704", u"ef810"});
  play_after(u"ef810", 0.3);
  play_after(u"ef810", 0.6);
  play_all(last);
}

}  // namespace

// The pillar, the glows and the sounds start here, once; Update adds just the cones and the smoke.
// A scale of exactly 0 is replaced in the initialiser, before the body divides by it.
CSwordSkill04::CSwordSkill04(const D3DXVECTOR3& position_, float scale_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      scale(scale_ == 0.0f ? kDefaultSwordSize : scale_)
{
  const float s = scale;
  BillboardParam param;
  // The texture's vertical span is 20 / s while the height stays 40: a scale of 10 gives a span of
  // 2, and a larger scale stretches the pattern.
  make_billboard_param(param, position, 0.0f, 40.0f, 0xA0FFFFFFu, {0.25f, 0.0f, 0.5f, 20.0f / s}, 0.0f);
  param.anchor_y = 1.0f;
  auto* pillar = new CPrimitive(1.0, param, kWorldLayer, D3DXVECTOR3(0, 1, 0), false);
  pillar->face_camera = true;
  // The tweens are set only if the pillar was accepted; after a null result the pointer isn't
  // touched again.
  if (emit_billboard(pillar, u"beam_02") != nullptr) {
    set_size_to(*pillar, ease_cut_in_out, 0.25f * s, 40.0f);
    pillar->uv.callback = tween_float4_add;
    pillar->uv.ease = ease_fn(ease::linear);
    // Both vertical texture edges move by the same -5, so the pattern slides along the pillar
    // without being stretched.
    pillar->uv.p1[1] = -5.0f;
    pillar->uv.p1[3] = -5.0f;
  }
  for (const float g : {s, 1.2f * s, 1.44f * s})
    if (CPrimitive* glow = flat_primitive(u"ball_02", 1.0, position, 0.0f, 0.0f, 0.0f, 0xA0C85032u))
      set_size_to(*glow, ease_cut_in_out, g, g);
  play_all({u"ef909", u"ef077", u"ef933", u"ef931", u"ef803", u"ef063", u"ef064", u"ef072"});
}

bool CSwordSkill04::Update(double dt)
{
  const float s = scale;
  for (int n = cones.due(time, dt, 0.1, kNoEnd); n > 0; --n) {
    const float theta = angle_draw();
    if (CEffectModel* cone = spawn_open_cylinder(0.4, position, {0.3f * s, 1.2f * s, 0.3f * s}, theta, 0x78C85032u,
                                                 {0.0f, 0.0f, 2.0f, 1.0f}, 1.5f, 1.0f)) {
      scale_to(*cone, ease::linear, D3DXVECTOR3(s, 0.3f * s, s));
      cone->angle_track.callback = tween_float;
      cone->angle_track.ease = ease_fn(ease::linear);
      // The cone turns by a tenth of pi, 18 degrees, from its random start while it widens and
      // flattens.
      cone->angle_track.p1[0] = theta + 0.31415927f;
      model_fade(*cone, 0.2f, 0.8f);
    }
    // The sixth cone ends the effect at once, so that call emits no smoke. Cones that failed to
    // spawn count too, which guarantees the end.
    if (++cone_count >= 6) return false;
  }
  for (int n = plumes.due(time, dt, 0.01, kNoEnd); n > 0; --n) {
    // For s = 10 the outer limit is 3.2 to 4, and the next draw places the puff between half of it
    // and all of it. That leaves the middle free for the pillar.
    const float r_max = (0.4f + 0.1f * effect_r()) * 0.8f * s;
    const float theta = angle_draw();
    const float r = r_max * (0.5f + 0.5f * effect_r());
    spawn_rising_smoke(position + D3DXVECTOR3(std::cos(theta) * r, 0.0f, std::sin(theta) * r), 0x64C83232u, 0.4,
                       r_max / 3.0f, false, 0.0, 10.0f, kWorldLayer);
  }
  return true;
}

CSwordSkill05::CSwordSkill05(const D3DXVECTOR3& position_, float scale_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), scale(scale_), puff_size(0.2f * scale_)
{
}

bool CSwordSkill05::Update(double dt)
{
  // A frame that runs past the end emits only the pairs of the life itself;
  // no turns (a step of 0) emit none.
  const double step = 0.01 / turns;
  for (int n = pairs.due(time, dt, step, lifetime); n > 0; --n) {
    // Progress comes from the pair count and not from the clock, so several pairs due in one frame
    // still spread along the spiral. With 2 turns and a lifetime of 1 the step is 0.005; pair 100
    // has f = 0.5, a radius of 0.75 scale and one full turn behind it.
    const double f = pair_count * step / lifetime;
    const float r = float(0.5 + 0.5 * f) * scale;
    const float theta = float(turns * kTwoPi * f);
    const D3DXVECTOR3 o(std::sin(theta) * r, 0.0f, std::cos(theta) * r);
    for (const D3DXVECTOR3& at : {position + o, position - o})
      spawn_rising_smoke(at, 0xC8C85032u, 0.5, puff_size, false, 0.0, 5.0f, kWorldLayer);
    ++pair_count;
  }
  return time < lifetime;
}

double spawn_triple_slash(const D3DXVECTOR3& position, uint32_t colour, float size, float angle, uint32_t second_colour)
{
  D3DXVECTOR3 view(0.0f, 0.0f, 1.0f);
  if (g_d3d_app != nullptr) view = g_d3d_app->look_at - g_d3d_app->eye;
  // Dropping the height keeps the slash plane upright when the camera looks up or down; it follows
  // the camera's heading alone.
  view.y = 0.0f;
  D3DXVec3Normalize(&view, &view);
  D3DXVECTOR3 axis;
  float turn = 0.0f;
  AxisAngleBetween(D3DXVECTOR3(0.0f, 0.0f, 1.0f), view, &axis, &turn);
  D3DXMATRIX rotation;
  D3DXMatrixRotationAxis(&rotation, &axis, turn);
  // The line of the three flashes lies 72 degrees off the flash angle: for an angle of 0 it points
  // to about (-0.95, 0.31) before the rotation.
  const D3DXVECTOR3 line(std::sin(angle - 1.2566371f), std::cos(angle - 1.2566371f), 0.0f);
  D3DXVECTOR3 v;
  D3DXVec3TransformNormal(&v, &line, &rotation);
  const float k = 0.6f * size;
  // The flashes step along the line at 0.6 sizes apart, shrinking from 1.1 to 0.8 to 0.6 sizes and
  // starting 0.025 s after one another.
  spawn_hit_flash(position - v * k, colour, second_colour, 1.1f * size, 1.0f, angle, true, 0.0);
  spawn_hit_flash(position, colour, second_colour, 0.8f * size, 1.0f, angle, true, 0.025);
  spawn_hit_flash(position + v * k, colour, second_colour, 0.6f * size, 1.0f, angle, true, 0.05);
  // The middle flash's delay, which lets a caller start its own streaks on that beat.
  return 0.025;
}

void spawn_spiral_slash(const D3DXVECTOR3& position, float size, float angle)
{
  // The winding follows the angle alone, so camera tilt can't flip it: an upward stroke gives -1,
  // a downward one 1.
  const float sign = std::cos(angle) < 0.0f ? 1.0f : -1.0f;
  const D3DXMATRIX facing = camera_facing();
  for (int i = 0; i < 40; ++i) {
    const float f = float(i) / 40.0f;
    for (int j = 0; j < 4; ++j) {
      const float psi = float(j) * 1.5707964f + sign * kPi * f;
      const D3DXVECTOR3 local(std::sin(psi), std::cos(psi), 0.0f);
      D3DXVECTOR3 arm;
      D3DXVec3TransformNormal(&arm, &local, &facing);
      CBillboard* puff = spawn_rising_smoke(position + arm * (2.0f * size * f), 0xC8C85032u, 0.3, 0.3f * size, false,
                                            0.0, 5.0f, kWorldLayer);
      // The puffs wait from 0.1 to about 0.59 s, so the three flashes below, which start within
      // 0.05 s, come before the smoke.
      if (puff != nullptr) set_delay(*puff, 0.1 + 0.5 * f);
    }
  }
  const double d = spawn_triple_slash(position, 0x8CC85032u, size, angle, 0xC8C85032u);
  spawn_ball_streaks(position, 0x8CC86432u, 0.15f, 1.1f * size, 8, 0.6, d);
  spawn_ground_streaks(position, 0xF0C83232u, 12, 0.5f, 1.2f * size, 0.8, d);
  play_all({u"sb020", u"sb023", u"ef063", u"ef064"});
}

void spawn_sword_hit_smoke(const D3DXVECTOR3& position, float size)
{
  spawn_skill_hit10(position, size, 0.0);
  for (int i = 0; i < 2; ++i) {
    auto* smoke =
        new CSmoke(position + D3DXVECTOR3(0.0f, size / 8.0f, 0.0f), size, 0x50F0F0F0u, nullptr, 0.012, 1.0f, 0.0f);
    // A positive start time puts the smoke 0.2 s into its run instead of delaying it. The two
    // clouds share their settings and thicken each other.
    smoke->time = 0.2;
  }
}

void spawn_sword_vortex(const D3DXVECTOR3& position, float scale)
{
  spawn_circle_flash(position, 2.0f * scale, 0x64C86432u);
  new CRotateAttack(position, scale / 3.0f, scale, 0xC8C83232u, 0xC8C84132u, 0xC8C83232u, 1.3);
  new CSwordSkill05(position, scale);
  for (int i = 0; i < 6; ++i) {
    CEffectModel* wave = spawn_ring_wave_tinted(position, 0x64969632u, 4.0f * scale, 0x64C83232u, 1.0f, 0.5);
    // The six waves start 0.2 s apart, the last one a full second after the call.
    if (wave != nullptr) wave->time = -0.2 * i;
  }
  vortex_sounds({u"ef933", u"ef063", u"ef064", u"ef072"});
}

void spawn_thunder_vortex(const D3DXVECTOR3& position, float scale)
{
  spawn_circle_flash(position, 2.0f * scale, 0x646464C8u);
  new CRotateAttack(position, scale / 3.0f, scale, 0xC83232C8u, 0xC83241C8u, 0xC83232C8u, 1.3);
  new_thunder_ball(position, 0.9f * scale, 0.7f, 1, 1.5);
  for (int i = 0; i < 30; ++i) {
    const double lifetime = 0.2 + 0.15 * effect_r();
    const float jitter = (0.1f + 0.1f * effect_r()) * scale;
    const float width = (0.03f + 0.03f * effect_r()) * scale;
    D3DXVECTOR3 out, bend;
    random_unit_vector(out);
    const D3DXVECTOR3 end = position + out * (2.0f * scale);
    random_unit_vector(bend);
    const float k = scale / 3.0f - scale / 12.0f * effect_r();
    CLightningRun* run = new_lightning_run(u"thunder_00", position, 0.4f, (position + end) * 0.5f + bend * k, end,
                                           width, jitter, 20, lifetime);
    if (run == nullptr) continue;
    run->depth_test = 0;
    // A run lives 0.2 to 0.35 s; random waits of up to 0.8 s keep bolts flickering for longer than
    // one lifetime.
    run->time = -0.8 * effect_frand();
  }
  vortex_sounds({u"ef933", u"ef153", u"ef930b"});
}

}  // namespace efEffect
