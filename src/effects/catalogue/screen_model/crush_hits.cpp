/*
 * Runs two timed effects that spawn short-lived billboards, rings and walls and keep just enough
 * state to know what is still to come. CCrush starts its ring and walls in the constructor, but
 * its rubble has to be supplied by load_crush_model before the first Update. Update then keeps the
 * timeline through the burst flags and model_time, and Draw derives the rubble's height, pose and
 * alpha from these and the effect time. CCriticalHit draws nothing itself: its Update calls strike
 * at two moments, and strike emits the slashes, the flashes and a sphere of sparks.
 */
#include "effects/catalogue/screen_model/crush_hits.h"

#include <algorithm>
#include <cmath>

#include "backends/state_scope.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"

using tobiro::effects::load_effect_model;
using tobiro::effects::model_ref;

namespace efEffect {
namespace {

// Counted from the end of the rise, so with rise_time at 0.15 the second burst comes at 0.95 s.
constexpr double kBurstGap = 0.8;
constexpr double kFadeStart = 1.95;
// The factor 2.0 in crush_rubble_alpha is 1 / (2.45 - 1.95). Moving either end of the fade means
// changing that factor too, or the rubble is cut off while still visible or lingers unseen.
constexpr double kRubbleEnd = 2.45;
const D3DXVECTOR3 kLift(0.0f, 1.0f, 0.0f);

// A cylindrical shock wall turning a little while it widens and fades. A
// wall whose mesh cannot be built is not kept.
void put_shock_wall(const D3DXVECTOR3& base, float sx, int h)
{
  // For sx = 1 the walls get w = 9, 7.2 and 5.4 as h goes 0, 1, 2. Each sinks to half its w while
  // it widens from nothing to the same 3 * sx.
  const float w = 9.0f * sx * float(5 - h) / 5.0f;
  ModelParam param;
  param.position = base;
  param.scale = {0.0f, w, 0.0f};
  param.angle = kTwoPi * effect_r();
  param.colour = 0x00C85032u;
  param.colour2 = 0x64C85032u;
  param.uv_rect = {0.0f, 0.0f, 4.0f, 1.0f};
  auto* wall = textured_cylinder(1.5, param, kWorldLayer, 12, 1.3f + float(h) / 15.0f, 1.0f, u"effect09");
  if (wall == nullptr) return;
  wall->cull = false;
  scale_to(*wall, ease::root4, D3DXVECTOR3(3.0f * sx, w / 2.0f, 3.0f * sx));
  wall->angle_track.callback = tween_float;
  wall->angle_track.ease = ease_fn(ease::linear);
  wall->angle_track.p1[0] = param.angle + 0.15707964f;
  wall->alpha_track.callback = tween_fade;
  wall->alpha_track.ease = ease_fn(ease::square);
  wall->alpha_track.p1[0] = 0.2f;
  wall->alpha_track.p2[0] = 0.6f;
}

}  // namespace

// rise_depth is worked out once here, so changing size.y later would move the resting height but
// not the extra depth the rubble rises from.
CCrush::CCrush(const D3DXVECTOR3& position_, const D3DXVECTOR3& size_)
    : CEffect(0, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      yaw(kTwoPi * effect_r()),
      rise_depth(-2.0f * size_.y)
{
  spawn_primitive_root4(u"circle_18", position + kLift, 1.5, 5.0f * size.x, 0xF0C86432u, kWorldLayer);
  for (int h = 0; h < 3; ++h) put_shock_wall(position + kLift, size.x, h);
}

int crush_rubble_alpha(double t)
{
  // At t = 2.2 the remaining share is 1 - 2 * 0.25 = 0.5, and 127.5 is floored to 127. The clamp
  // holds later times at 0.
  if (t < kFadeStart) return 255;
  const double alpha = std::clamp(1.0 - 2.0 * (t - kFadeStart), 0.0, 1.0);
  return int(std::floor(alpha * 255.0));
}

bool CCrush::Update(double dt)
{
  if (sound_flag != 0 && threshold_crossed(time, dt, 0.01)) play_all({u"ef073", u"ef060"});
  if (!rubble) return false;
  if (time >= kRubbleEnd) {
    rubble = model_ref();
    return false;
  }
  // Advanced before the second burst is tested, so the model is still at 0 on the frame of that
  // burst and starts moving with the next one.
  if (second_burst_done) model_time += dt;
  // The flags make the bursts one-shot. The two tests are independent, so a single long frame can
  // emit both, in order.
  if (!first_burst_done && time >= rise_time) {
    first_burst_done = true;
    put_debris(24, 6.0f);
  }
  if (!second_burst_done && time >= rise_time + kBurstGap) {
    second_burst_done = true;
    spawn_primitive_root4(u"circle_11", position + kLift, 0.7, 8.0f * size.x, 0xC8C86432u, kWorldLayer);
    put_debris(12, 8.0f);
    if (sound_flag != 0) play_all({u"ef060", u"ef061"});
  }
  return true;
}

bool CCrush::Draw()
{
  D3DObject* model = rubble.get();
  if (model == nullptr) return true;
  // With size.y = 2, rise_depth is -4: the rubble stands 5.2 below the position at time 0, 4.2 at
  // half of rise_time and 1.2 from rise_time on. Squaring u makes the rise start slowly and end
  // fast.
  const float u = float(std::min(1.0, time / rise_time));
  model->position = {position.x, position.y + (1.0f - u * u) * rise_depth - 0.6f * size.y, position.z};
  model->scale = size * 1.2f;
  model->rotation = {0.0f, yaw, 0.0f};
  model->flags |= D3DObject::FLAG_PLACEMENT_CHANGED;
  // The model is shared between crushes, so placement, pose and alpha are set again for each draw.
  // Rewinding to 0 and advancing by the whole model_time gives the pose directly, with no
  // dependence on earlier draws.
  model->SetAnimation(0, 0.0);
  model->Update(second_burst_done ? model_time : 0.0);
  const int alpha = crush_rubble_alpha(time);
  model->SetAlpha(alpha);
  if (alpha < 255) {
    state_scope_t states;
    states.render(D3DRS_ALPHABLENDENABLE, TRUE);
    states.render(D3DRS_ALPHATESTENABLE, FALSE);
    states.render(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    states.render(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Half-transparent rubble must not fill the depth buffer, or it would hide things drawn behind
    // it later.
    states.render(D3DRS_ZWRITEENABLE, FALSE);
    model->Render();
  } else {
    model->Render();
  }
  return true;
}

void CCrush::put_debris(int count, float vertical_base)
{
  const float sx = size.x;
  for (int i = 0; i < count; ++i) {
    const float a = kTwoPi * effect_r();
    const float d = effect_r() * sx;
    // Two offsets add up: at most sx from the centre here, then 1.6 * sx in a second random
    // direction below, so a piece starts 0.6 to 2.6 sx out.
    const D3DXVECTOR3 p = position + kLift + D3DXVECTOR3(d * std::cos(a), 0.0f, d * std::sin(a));
    const float w = (0.15f + 0.35f * effect_r()) * sx;
    const uint32_t colour = with_alpha(0xC86432u, 140u + effect_u32() % 115u);
    const double lifetime = 0.8 + 0.4 * effect_frand();
    const float b = kTwoPi * effect_r();
    CBillboard* debris =
        flash_billboard(u"ball_02", lifetime, kWorldLayer,
                        p + D3DXVECTOR3(std::cos(b), 0.0f, std::sin(b)) * (1.6f * sx), w, w, 0.0f, colour);
    const float azimuth = kTwoPi * effect_r();
    const float elevation = kTwoPi * effect_r();
    const D3DXVECTOR3 dir = dir_from_angles(elevation, azimuth);
    const float k = 1.8f - 1.4f * effect_r();
    const float m = 1.0f + effect_r();
    const float lift = vertical_base + vertical_base * effect_r();
    // Tested only after the random draws above, so a billboard that could not be made uses up as
    // many of them as one that was.
    if (debris == nullptr) continue;
    set_motion(*debris, ease::linear, D3DXVECTOR3(k * dir.x * m, k * dir.y + lift, k * dir.z * m) * sx,
               D3DXVECTOR3(0.0f, -30.0f, 0.0f));
    set_fade(*debris, 0.0f, 0.7f);
  }
}

void load_crush_model(CCrush& crush)
{
  const effect_mip_scope mips;
  load_effect_model(crush.rubble, u"crush_break", u"crush_break");
}

CCriticalHit::CCriticalHit(const D3DXVECTOR3& position_, float scale_, uint32_t slash_colour_, uint32_t flash_colour_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      scale(scale_),
      slash_colour(slash_colour_),
      flash_colour(flash_colour_)
{
  preload_effect_texture(resources, u"recite_0");
  new CConcentrate(position, 0x786464C8u, kWorldLayer, 0.15, 0.005, 40.0f * scale, 0.2f);
}

bool CCriticalHit::Update(double dt)
{
  // A frame that crosses both moments strikes twice: with one strike per
  // frame a long frame would lose the second and the hit would never end.
  for (const double moment : {0.01, 0.15}) {
    if (!threshold_crossed(time, dt, moment)) continue;
    // strike reads strike_count to tell the first slash from the second, so the count may go up
    // only afterwards.
    strike();
    ++strike_count;
  }
  return strike_count < 2;
}

void CCriticalHit::strike()
{
  const bool first = strike_count == 0;
  D3DXQUATERNION q1, q2, q;
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXQuaternionRotationAxis(&q1, &up, effect_view.yaw);
  // The slash is tilted 25 degrees the first time and 15 the second, with up to 5 degrees of
  // scatter either way, on top of the view's pitch.
  const float tilt = first ? -0.43633232f : -0.2617994f;
  D3DXQuaternionRotationAxis(&q2, &effect_view.right,
                             (2.0f * effect_r() - 1.0f) * 0.08726646f + tilt + effect_view.pitch);
  D3DXQuaternionMultiply(&q, &q1, &q2);
  float roll = 0.0f;
  // The first slash rolls 45 degrees to a random side and the second stays near upright. With up
  // to 15 degrees of scatter that gives 30 to 60 degrees, then 0 to 15.
  if (first) roll = (effect_u32() & 1u) != 0 ? 0.7853982f : -0.7853982f;
  roll += (2.0f * effect_r() - 1.0f) * 0.2617994f;
  D3DXMATRIX rz, rq, m;
  D3DXMatrixRotationZ(&rz, roll);
  D3DXMatrixRotationQuaternion(&rq, &q);
  // With row vectors the left matrix applies first: the axis is rolled about z and then turned
  // with the view. Swapped, the roll would be about the world's z axis and the slash angle would
  // depend on where the camera looks.
  D3DXMatrixMultiply(&m, &rz, &rq);
  D3DXVECTOR3 axis;
  D3DXVec3TransformNormal(&axis, &up, &m);
  const float length = (0.9f + 0.2f * effect_r()) * 45.0f * scale * (first ? 1.0f : 1.2f);

  const struct {
    const char16_t* texture;
    uv_rect_t uv;
    float size;
  } parts[] = {{u"recite_0", {0.6f, 0.1f, 0.9f, 0.4f}, length},
               {u"circle_01", {0.0f, 0.0f, 1.0f, 1.0f}, 0.87f * length}};
  for (const auto& part : parts) {
    BillboardParam param;
    make_billboard_param(param, position, 0.0f, 0.0f, slash_colour, part.uv, 0.0f);
    CBillboard* b = emit_billboard(new CPrimitive(0.5, param, kWorldLayer, axis, true), part.texture);
    if (b == nullptr) continue;
    b->depth_test = 0;
    set_size_to(*b, ease::root4, part.size, part.size);
    set_fade(*b, 0.0f, 0.7f);
  }
  SpawnFlash();
  spawn_spark_sphere(position, 0xC86432u, 8.0f * scale);
}

void CCriticalHit::SpawnFlash()
{
  const struct {
    double lifetime;
    int kind;
    uint32_t colour;
    uv_rect_t uv;
    float size;
  } flashes[] = {
      {0.4, kWorldLayer, flash_colour, {0.5f, 0.5f, 1.0f, 1.0f}, 7.5f * scale},
      {0.28, kWorldLayer, flash_colour, {0.0f, 0.5f, 0.5f, 1.0f}, 12.0f * scale},
      {0.4, 6, 0x3CFFFFFFu, {0.5f, 0.5f, 1.0f, 1.0f}, 12.0f * scale},
  };
  // The flashes start at size 0 and grow to the listed size. As strike calls this, a complete hit
  // emits the set twice.
  for (const auto& f : flashes) {
    CBillboard* b = flash_billboard(u"recite_0", f.lifetime, f.kind, position, 0.0f, 0.0f, 0.0f, f.colour, f.uv);
    if (b == nullptr) continue;
    set_size_to(*b, ease::sqrt, f.size, f.size);
    set_fade(*b, 0.0f, 0.7f);
    b->depth_test = 0;
  }
}

void spawn_spark_sphere(const D3DXVECTOR3& position, uint32_t rgb, float size)
{
  for (int i = 0; i < 24; ++i) {
    const double lifetime = 0.3 + 0.2 * effect_r();
    const float half = (0.3f + 0.4f * effect_r()) * 0.7f;
    const uint32_t colour = with_alpha(rgb, 128u + effect_u32() % 127u);
    CBillboard* spark = flash_billboard(u"ball_03", lifetime, kWorldLayer, position, half, half, 0.0f, colour);
    const float d = (0.6f + 0.6f * effect_r()) * size;
    const float azimuth = kTwoPi * effect_r();
    const float elevation = kTwoPi * effect_r();
    if (spark == nullptr) continue;
    // Only the current alpha is cleared, after the spark was built with its full colour, so it
    // starts invisible and the fade brings it in.
    spark->current.colour = with_alpha(spark->current.colour, 0);
    // With size = 8 the sparks end between 7.2 and 14.4 from the centre, as d is 0.6 to 1.2 times
    // size.
    set_position_to(*spark, ease::sqrt, position + dir_from_angles(elevation, azimuth) * (1.5f * d));
    set_fade(*spark, 0.2f, 0.8f);
    spark->depth_test = 0;
  }
}

}  // namespace efEffect
