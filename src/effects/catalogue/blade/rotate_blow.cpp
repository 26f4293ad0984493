/*
 * Builds three kinds of hit: a whirl that keeps emitting wind discs and sparks as it rises, a cone
 * blast emitted in one update, and a gun shot with a moving bullet. The whirl and the shot are
 * controllers that live over many frames, and their constructors already emit part of the picture,
 * so creating one has visible effect at once. The whirl paces itself by emission counters against
 * its clock. The shot also owns a tracer billboard that it advances itself and from which it
 * derives a screen rectangle.
 */
#include "effects/catalogue/blade/rotate_blow.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/wind_disc.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/spawn_point.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"

namespace efEffect {

CRotateBlow::CRotateBlow(const D3DXVECTOR3& position_, bool blue_, double duration_, float first_size_,
                         float second_size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      duration(duration_),
      position(position_),
      first_size(first_size_),
      second_size(second_size_),
      color(blue_ ? 0xC83232C8u : 0xC8C83232u),
      blue(blue_)
{
  // Two bands tilted 54 degrees (0.3 pi) to either side, so that they cross.
  spawn_turning_band(position, second_size, color, 1.2f, 0.9424778f);
  spawn_turning_band(position, second_size, color, 1.2f, -0.9424778f);
  const uint32_t a = blue ? 0x644B4BDCu : 0x64DC4B4Bu, b = blue ? 0x64644B96u : 0x64964B64u;
  for (int i = 0; i < 2; ++i) {
    CEffectModel* wave =
        spawn_ring_wave_tinted(position + D3DXVECTOR3(0.0f, 0.1f, 0.0f), a, 8.0f * first_size, b, 0.3f, 0.5);
    // Only the second wave is held back, so it follows the first by 0.05 s.
    if (wave != nullptr && i == 1) wave->time = -0.05;
  }
  auto* smoke = new CSmoke(position + D3DXVECTOR3(0.0f, 0.8f * first_size, 0.0f), 4.0f * first_size, 0x50DCDCDCu,
                           nullptr, 0.012, 1.0f, 0.0f);
  // A positive clock has the opposite effect of a delay: the smoke starts 0.2 s into its course.
  smoke->time = 0.2;
}

bool CRotateBlow::Update(double dt)
{
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  if (time != 0.0) {
    const int swirls = swirl_emission.due(time, dt, 0.025, kNoEnd);
    for (int k = 0; k < swirls; ++k) {
      // Spreads the discs of a long frame over the time it covered instead of stacking them at one
      // height. With duration 0.9, time 0.5 and dt 0.05, two discs get 0.45 / 0.9 = 0.5 and 0.475
      // / 0.9 = 0.53. A duration of 0 or less gives 1 and avoids the division.
      const double f = duration > 0.0 ? std::clamp(((time - dt) + 0.025 * k) / duration, 0.0, 1.0) : 1.0;
      const uint32_t r = effect_u32() % 50u;
      const double lifetime = 0.35 + 0.15 * effect_frand();
      const float end_size = (0.8f + 0.90000004f * effect_r()) * second_size;
      const float roll = kTwoPi * effect_r();
      // The height runs from 1 up by two second_size over the full duration; the alpha falls
      // between 100 and 149.
      spawn_wind_disc(position + D3DXVECTOR3(0.0f, 1.0f + 2.0f * second_size * float(f), 0.0f), 1.0f, end_size, roll,
                      ((100u + r) << 24) | 0xFFFFFFu, &up, lifetime);
    }
  }
  // Sparks stop once a frame begins in the second half of the duration, at 0.45 s for 0.9; the
  // discs go on after that.
  if (time - dt < 0.5 * duration) {
    const int sparks = spark_emission.due(time, dt, 0.01, kNoEnd);
    for (int i = 0; i < sparks; ++i) {
      const double lifetime = 0.3 + 0.05 * effect_frand();
      const float k = (1.6f + 0.9999999f * effect_r()) * 1.6f;
      // The product of two draws lies mostly near 0, so most streaks stay close to upright. The
      // same value tilts and shortens: w = 0.5 gives 18 degrees and 0.8 of the length, w near 1
      // almost 36 degrees and 0.6.
      const float w = effect_r() * effect_r();
      const float length = (1.0f - 0.39999998f * w) * k * 0.7f * first_size;
      const float width = (0.002f + 0.018f * effect_r()) * length;
      const uint32_t colour = with_alpha(blue ? 0x4641C8u : 0xC84146u, effect_u32() % 80u + 160u);
      const float roll = (effect_u32() & 1u) != 0 ? -0.6283185f * w : 0.6283185f * w;
      spawn_spark_streak(position, colour, lifetime, length, width, roll, 2.7f + 0.5f * effect_r());
    }
  }
  // Ends 0.3 s early, since the last discs live 0.35 s or longer and outlast the controller. A
  // duration of 0.9 stops at 0.6, so the discs climb about two thirds of the way.
  return time < duration - 0.3;
}

void spawn_rotate_blow(const D3DXVECTOR3& position, float size)
{
  spawn_primitive(u"circle_11", position, 0.4, 3.75f * size, 0x646464C8u, nullptr);
  if (CPrimitive* second = spawn_primitive(u"circle_11", position, 0.4, 3.75f * size, 0x646464C8u, nullptr))
    set_delay(*second, 0.08);
  spawn_primitive(u"circle_04", position, 0.4, 7.5f * size, 0x64FFFFFFu, nullptr);
  // The waves, smoke and sparks are sized by the first size, a third of the second, which the
  // bands and discs use.
  new CRotateBlow(position, true, 0.9, size / 3.0f, size);
  play_all({u"ef909", u"ef933", u"ef044", u"ef703", u"ef061", u"ef810"});
  play_after(u"ef810", 0.3);
}

CSkillHit1::CSkillHit1(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(7.0f * size_)
{
  // Tests and scales by the size as passed in, not by the member, which is already seven times
  // larger.
  if (size_ >= 2.5f) spawn_ring_wave(position, 0xA06464C8u, 30.0f * size_, 0xC8C86432u, 1.0f, 0.7);
}

// Emits the whole blast and ends. If a cone cannot be made it ends there, without the flash, glows
// and rays that follow.
bool CSkillHit1::Update(double)
{
  const float s = size;
  for (int i = 0; i < 2; ++i) {
    ModelParam param;
    param.position = position;
    param.scale = {0.3f * s, 0.0f, 0.3f * s};
    param.angle = kTwoPi * effect_r();
    param.colour = color;
    param.colour2 = with_alpha(color, 0);
    param.uv_rect = {0.0f, 0.0f, 5.0f, 0.75f};
    auto* cone = textured_cylinder(0.25, param, kWorldLayer, 16, 1.0f, 0.3f, u"effect06");
    if (cone == nullptr) return false;
    cone->scale_track.callback = tween_float3;
    cone->scale_track.ease = ease_fn(ease::sqrt);
    cone->scale_track.p1[0] = s;
    cone->scale_track.p1[2] = s;
    cone->angle_track.callback = tween_float_add;
    cone->angle_track.ease = ease_fn(ease::linear);
    // The two cones turn against each other by 0.1 pi, or 18 degrees, from separate random angles.
    cone->angle_track.p1[0] = i == 0 ? -0.31415927f : 0.31415927f;
    model_fade(*cone, 0.2f, 0.6f);
    // Lays the cone along the view direction taken at this moment, so that it is seen end-on as a
    // burst around the point.
    cone->axis = effect_view.direction;
    cone->align_to_axis = true;
    cone->depth_test = 0;
  }
  if (CBillboard* flash = flash_billboard(u"circle_18", 0.25, kWorldLayer, position, 0.0f, 0.0f, 0.0f, color)) {
    set_size_to(*flash, ease::root4, 0.6f * s, 0.6f * s);
    set_fade(*flash, 0.2f, 0.65f);
    flash->depth_test = 0;
  }
  for (int i = 0; i < 10; ++i)
    spawn_drift_glow(position, glow_color, 0.4 + 0.1 * effect_frand(), s, 0.3f + 0.19999999f * effect_r(), 0);
  const float phi = kTwoPi * effect_r();
  for (int k = 0; k < 5; ++k) {
    BillboardParam param;
    // Five rays 72 degrees apart share one random turn, so the star stays even but differs from
    // hit to hit.
    make_billboard_param(param, position, 0.3f, 0.0f, with_alpha(color, 0xFF), uv_rect_t{}, phi + 1.2566371f * k);
    param.anchor_y = 0.8f;
    CBillboard* ray = emit_billboard(new CBillboard(0.3, param, kWorldLayer), u"ball_05");
    if (ray == nullptr) continue;
    set_size_to(*ray, ease::square, 0.3f, 1.1f * s);
    set_anchor_to(*ray, ease::square, 0.0f, 1.2f);
    set_fade(*ray, 0.0f, 0.7f);
    ray->depth_test = 0;
  }
  return false;
}

CMachineGun::CMachineGun(const D3DXVECTOR3& position, float length, double duration_, double start_time,
                         float direction_, float width)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone), duration(duration_), direction(direction_)
{
  BillboardParam param;
  make_billboard_param(param, position, 0.0f, width, 0xC8FFFFFFu, uv_rect_t{}, 0.0f);
  // The anchor follows the direction's sign, so the quad grows to one side of the point rather
  // than around it; CollectScreenRects relies on the same sign.
  param.anchor_x = -direction;
  // Owned here and not passed to emit_billboard like the bullet, so Update has to drive it.
  tracer = std::make_unique<CBillboard>(duration, param, kWorldLayer);
  set_size_to(*tracer, ease::linear, length, width);
  if (CBillboard* bullet =
          flash_billboard(u"ball_03", duration, kWorldLayer, position, width, 0.25f * width, 0.0f, 0xC8C86432u)) {
    set_position_to(*bullet, ease::linear, position + D3DXVECTOR3(direction * length, 0.0f, 0.0f));
    set_fade(*bullet, 0.1f, 0.9f);
    bullet->depth_test = 0;
  }
  play_all({u"ef044"});
}

bool CMachineGun::Update(double dt)
{
  if (!tracer || time >= duration) return false;
  // The clock must move before the tracer's own update, which works from it.
  tracer->time += dt;
  return tracer->Update(dt);
}

void CMachineGun::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!tracer) return;
  float rect[4];
  tracer->GetScreenRect(rect);
  // Takes a fifth of the height off both edges, leaving the middle 60 percent. The signed
  // difference makes this work whichever way y runs: edges 1 and 0 become 0.8 and 0.2, edges 0 and
  // 1 become 0.2 and 0.8.
  const float inset = 0.2f * (rect[1] - rect[3]);
  screen_rect_t kept{rect[0], rect[1] - inset, rect[2], rect[3] + inset};
  const float middle = 0.5f * (kept.left + kept.right);
  // Keeps one half across: from 0 to 4, a negative direction keeps 2 to 4, and a positive or zero
  // one 0 to 2.
  if (direction < 0.0f)
    kept.left = middle;
  else
    kept.right = middle;
  out.push_back(kept);
}

CMachineGun* spawn_machine_gun_shot(const tobiro::effects::EffectSpawnParam& param)
{
  const D3DXVECTOR3 p = point_of(param.position);
  const float s = param.scale;
  for (const char16_t* texture : {u"hit1", u"shine_00"}) {
    CBillboard* b = flash_billboard(texture, 0.25, kWorldLayer, p, 0.0f, 0.0f, kTwoPi * effect_r(), 0xFFFF5032u);
    if (b == nullptr) continue;
    set_size_to(*b, ease::root4, s, s);
    set_fade(*b, 0.2f, 0.65f);
    b->depth_test = 0;
  }
  for (int i = 0; i < 5; ++i)
    spawn_drift_glow(p, 0xC8C85032u, 0.25 + 0.1 * effect_frand(), s, 0.1f + 0.1f * effect_r(), 0);
  if (CBillboard* glow = flash_billboard(u"ball_02", 0.25, kWorldLayer, p, 3.0f * s, 3.0f * s, 0.0f, 0x46C85032u)) {
    set_fade(*glow, 0.05f, 0.7f);
    glow->depth_test = 0;
  }
  // The value becomes the shot's length and the mirror its direction, which also scales the
  // bullet's path along x. The controller is handed back to the caller, unlike the whirl's, which
  // spawn_rotate_blow does not return.
  return new CMachineGun(p, param.value(), 0.25, param.start_time, param.mirror, 0.25f * s);
}

}  // namespace efEffect
