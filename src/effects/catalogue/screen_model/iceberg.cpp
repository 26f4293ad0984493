/*
 * Plays a 6.8 s ice spell as a timeline around one animated model. Each Update looks at the span
 * of time since the last one: single marks fire the foot, top and burst steps, and tick counts
 * drive the steady streams in between. The put_ methods create billboards, rings and rays that
 * then run by themselves, so the controller keeps only the model and its measures. The constructor
 * holds the camera track and the destructor releases it, so the two must stay paired.
 */
#include "effects/catalogue/screen_model/iceberg.h"

#include <cmath>

#include "backends/field_model.h"
#include "effects/afterimage_billboard.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_camera.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"
#include "foundation/random.h"

using tobiro::effects::CBBAfter;
using tobiro::effects::effect_camera_track;

namespace efEffect {
namespace {

constexpr int kIceModelKind = 26;
constexpr uint32_t kIceBlue = 0xFF6464C8u;

// True when the mark lies in (t0, t]. As the spans join end to end, a mark fires in one update
// only: 0.5 fires for 0.49 to 0.51 and not again for 0.51 to 0.53.
bool at(double t0, double t, double mark) { return t0 < mark && mark <= t; }

// The remainder is 0 to 79, so the alpha lies between 160 and 239.
uint32_t ice_alpha(uint32_t rgb) { return with_alpha(rgb, 160u + effect_u32() % 80u); }

CBillboard* put(CBillboard* made, const char16_t* texture) { return emit_billboard(made, texture); }

}  // namespace

// The model's scale sets the radius and height over which elements are spread, while `size` sets
// how large most of them are; the two are independent.
CIceberg::CIceberg(const D3DXVECTOR3& position_, const D3DXVECTOR3& model_scale, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      size(size_),
      radius(70.0f * model_scale.x),
      height(60.0f * model_scale.y)
{
  model.load(u"ice04", kIceModelKind, false);
  model.set_alpha(1.0f);
  // Held even when the model did not load, which matches the unconditional release in the
  // destructor.
  effect_camera_track().hold();
  if (model.model != nullptr) {
    D3DXMATRIX scaling, translation, world;
    D3DXMatrixScaling(&scaling, model_scale.x, model_scale.y, model_scale.z);
    D3DXMatrixTranslation(&translation, position.x, position.y, position.z);
    // Scaling comes first in the product, so the model grows about its own origin. The other order
    // would scale the position too.
    D3DXMatrixMultiply(&world, &scaling, &translation);
    model.model->SetMatrix(world);
    if (model.model->object != nullptr) model.model->object->SetAnimation(0, 0.0);
    // Its first pose at once.
    model.model->Update(0.0, nullptr);
  }
  play_se(u"ef077b", 100, 0.0);
}

CIceberg::~CIceberg()
{
  effect_camera_track().release();
  new_field_fade(1.0, 1.0f, 0.0);
}

bool CIceberg::Update(double dt)
{
  const double t = time, t0 = t - dt;
  // Without a model the spell ends at its first update, before any element is made.
  if (model.model == nullptr || t >= 6.8) return false;
  const float big = 30.0f * size;
  const D3DXVECTOR3 top(position.x, position.y + height, position.z);
  // The marks and windows below are in seconds from the start, and a long frame may pass several
  // of them in one call.
  if (at(t0, t, 0.5)) put_foot();
  // Testing t0 instead of t lets the frame that crosses 1.27 still make its ticks. The index k
  // gives each tick its own moment, so a slow frame spreads its elements along the path.
  if (t0 < 1.27)
    for (int k = 0, n = ticks_crossed(t0, t, 0.01); k < n; ++k) put_column(k, t0);
  if (at(t0, t, 2.0)) put_top();
  if (at(t0, t, 2.7)) spawn_billboard_root4(u"circle_11", top, 0.7, 1.5f * big, kIceBlue, kWorldLayer);
  if (t >= 2.7 && t < 3.5)
    for (int n = ticks_crossed(t0, t, 0.05); n > 0; --n) {
      // The distance is drawn evenly along the radius, not over the area, so the flashes crowd
      // towards the middle of the top.
      const float a = kTwoPi * effect_r(), rho = effect_r() * radius;
      const D3DXVECTOR3 p(position.x + rho * std::cos(a), position.y + height, position.z + rho * std::sin(a));
      spawn_billboard_root4(u"circle_11", p, 0.7, (0.9f + 0.6f * effect_r()) * big, kIceBlue, kWorldLayer);
      play_se(u"ef933", 100, 0.0);
    }
  if (at(t0, t, 2.9)) play_se(u"ef806", 100, 0.0);
  if (t >= 2.9 && t < 3.7)
    for (int n = ticks_crossed(t0, t, 0.05); n > 0; --n) play_se(u"ef005", 100, 0.0);
  if (at(t0, t, 4.9)) put_burst();
  if (t >= 4.9 && t0 < 5.5)
    for (int k = 0, n = ticks_crossed(t0, t, 0.01); k < n; ++k) put_spikes(k, t0);
  // The animation stops; the iceberg stays shown until the spell ends.
  if (t >= 6.2) model.model->flags &= ~uint32_t(CModel::FLAG_UPDATED);
  return true;
}

void CIceberg::put_foot()
{
  const float big = 30.0f * size;
  spawn_billboard_root4(u"circle_11", position, 1.0, 0.8f * big, kIceBlue, kWorldLayer);
  spawn_ring_wave(position, 0xA0643296u, 0.7f * big, kIceBlue, 1.0f, 1.2);
  spawn_ring_wave_tinted(position, 0xA0643296u, 1.6f * big, kIceBlue, 1.0f, 1.2);
  // Each row is start width, start height, end width, end height. One bar grows only in height and
  // the other only in width, and the shared roll of 45 degrees makes them a diagonal cross.
  const float bars[2][4] = {{0.4f * big, 0.0f, 0.4f * big, 1.6f * big}, {0.0f, 0.4f * big, 1.6f * big, 0.4f * big}};
  for (const auto& bar : bars) {
    CBillboard* b = put(
        new CBillboard(1.0, billboard_param(position, bar[0], bar[1], kIceBlue, kPi / 4.0f), kWorldLayer), u"cross_01");
    if (b == nullptr) continue;
    set_fade(*b, 0.1f, 0.8f);
    set_size_to(*b, ease::sqrt, bar[2], bar[3]);
    // Without the depth test the ice model standing here cannot hide the bars.
    b->depth_test = 0;
  }
  play_all({u"ef933", u"ef075", u"ef805"});
}

void CIceberg::put_column(int k, double t0)
{
  // The cube makes the climb slow at first and steep at the end. With size 1 and height 60, half
  // the time gives c = 0.125 and y = 1.25 below the position; v = 1 gives 60 above it. The factor
  // a widens the column along with c, here from 1 to 2.
  const float v = float((k * 0.01 + t0) / 1.27);
  const float c = v * v * v;
  const float a = 1.0f + size * c;
  const float y = position.y - 10.0f * size + (height + 10.0f * size) * c;
  const D3DXVECTOR3 base(position.x, y, position.z);
  {
    const double life = 1.0 + 0.2 * effect_frand();
    const float s = (0.5f + 0.5f * effect_r()) * a;
    const float roll = effect_r() * kTwoPi;
    const uint32_t colour = ice_alpha(0x6464C8u);
    D3DXVECTOR3 d;
    random_unit_vector(d);
    const D3DXVECTOR3 p = base + d * (effect_r() * 10.0f * a);
    const float fall = -(4.0f + 2.0f * effect_r()) * size;
    if (CBillboard* b = put(new CBillboard(life, billboard_param(p, s, s, colour, roll), kWorldLayer), u"cross_00")) {
      set_drift(*b, ease::square, D3DXVECTOR3(0.0f, fall, 0.0f));
      set_fade(*b, 0.0f, 1.0f);
      // Set after set_fade, so that the flicker is the ease left on the opacity track.
      b->opacity.ease = ease_flicker;
    }
  }
  // The second pass makes chips twice as large and in the blue tint. Both passes stay closer to
  // the axis than the sparkle, within 6 a instead of 10 a, and have no flicker.
  for (int j = 1; j <= 2; ++j) {
    const double life = 1.0 + 0.2 * effect_frand();
    const float s = (effect_r() + 0.5f) * a * float(j);
    const uint32_t colour = ice_alpha(j == 1 ? 0x643296u : 0x6464C8u);
    D3DXVECTOR3 d;
    random_unit_vector(d);
    const D3DXVECTOR3 p = base + d * (effect_r() * 6.0f * a);
    const float fall = -(4.0f + 2.0f * effect_r()) * size;
    if (CBillboard* b = put(new CBillboard(life, billboard_param(p, s, s, colour), kWorldLayer), u"ball_02"))
      set_drift(*b, ease::square, D3DXVECTOR3(0.0f, fall, 0.0f));
  }
}

void CIceberg::put_top()
{
  const float big = 30.0f * size;
  const D3DXVECTOR3 top(position.x, position.y + height, position.z);
  spawn_ring_wave(top, 0xA0643296u, 3.6f * big, kIceBlue, 1.0f, 0.5);
  spawn_billboard_root4(u"circle_11", top, 0.7, 2.0f * big, kIceBlue, kWorldLayer);
  new CConcentrate(top, 0x786464C8u, kWorldLayer, 0.15000000596046448, 0.004999999888241291, 40.0f * size, 0.3f);
  play_all({u"ef051", u"ef093", u"ef095"});
}

void CIceberg::put_burst()
{
  const D3DXVECTOR3 b(position.x, position.y + 3.0f * size, position.z);
  // A negative time holds a ring back, so the three start 0.05 s apart.
  for (int i = 0; i < 3; ++i)
    if (CEffectModel* ring = spawn_ring_wave(b, 0xC8643296u, 64.0f * size, 0xC86464C8u, 0.3f, 0.5))
      ring->time = -0.05 * i;
  for (const uint32_t colour : {0x78FFFFFFu, 0x786464C8u})
    new CConcentrate(b, colour, kWorldLayer, 0.15000000596046448, 0.004999999888241291, 48.0f * size, 0.2f);
  // Turns the up axis against the view direction, so that "up" in the local frame of `outward`
  // points to the viewer.
  const D3DXMATRIX turn = turn_up_onto(effect_view.direction * -1.0f);
  const auto outward = [&](float distance) {
    D3DXVECTOR3 d;
    random_unit_vector(d);
    // Taking the absolute y folds the random direction into the upper half, which the turn then
    // faces to the viewer. For distance 50, (0, -1, 0) becomes (0, 50, 0) and ends 50 units nearer
    // the viewer.
    const D3DXVECTOR3 local(distance * d.x, std::fabs(distance * d.y), distance * d.z);
    D3DXVECTOR3 turned;
    D3DXVec3TransformNormal(&turned, &local, &turn);
    return position + turned;
  };
  for (int i = 0; i < 64; ++i) {
    const double life = 0.7 + 0.4 * effect_frand();
    const float s = (2.0f + 2.0f * effect_r()) * size;
    // Kept as a CBBAfter pointer because put returns the base type, which would not give access to
    // the copy settings. It is touched only once put has returned non-null.
    auto* spark = new CBBAfter(life, billboard_param(position, s, s, 0x006464C8u), kWorldLayer);
    if (put(spark, u"cross_00") == nullptr) continue;
    spark->interval = 0.10000000149011612;
    // Copies last a third of the spark's own life, so the trail is shorter for sparks that die
    // sooner.
    spark->copy_lifetime = life / 3.0;
    set_position_to(*spark, ease::sqrt, outward((0.7f + 0.6f * effect_r()) * 50.0f * size));
    spark->opacity.callback = tween_float;
    spark->opacity.ease = ease_flicker;
    spark->opacity.p1[0] = 0.7f + 0.2f * effect_r();
  }
  for (int i = 0; i < 64; ++i) {
    const int c = random_int(0, 2147483647) % 2;
    const double life = 0.9 + 0.5 * effect_frand();
    const float s = (4.0f + 4.0f * effect_r()) * size;
    const float distance = (0.7f + 0.6f * effect_r()) * 65.0f * size;
    const float roll = effect_r() * kTwoPi;
    const uint32_t colour = ice_alpha(0x6464C8u);
    BillboardParam param = billboard_param(position, s, s, colour, roll);
    if (c == 0) {
      param.uv = {0.5f, 0.5f, 1.0f, 1.0f};
    } else {
      // Draws 0, 1 or 2 and turns 2 into 3, which leaves out the quarter at u = 0, v = 0.5. For q
      // = 3, u and v are both 0.5.
      int q = int(effect_u32() % 3u);
      if (q == 2) q = 3;
      const float u = 0.5f * float(q & 1), v = 0.5f * float(q >> 1);
      param.uv = {u, v, u + 0.5f, v + 0.5f};
    }
    CBillboard* shard = put(new CBillboard(life, param, kWorldLayer), c == 0 ? u"ice_04" : u"ice_05");
    const D3DXVECTOR3 target = outward(distance);
    if (shard == nullptr) continue;
    set_position_to(*shard, ease::sqrt, target);
    set_spin(*shard, effect_r() * kTwoPi - kPi);
    set_fade(*shard, 0.1f, 0.8f);
  }
  play_all({u"ef093", u"ef095", u"ef376"});
  play_se(u"ef382", 95, 0.0);
  play_se(u"ef806", 100, 0.0);
}

void CIceberg::put_spikes(int k, double t0)
{
  // The frame that crosses 4.9 starts before it, so e can come out negative; the clamp keeps the
  // square root valid.
  const float e = std::max(0.0f, float((k * 0.01 + t0 - 4.9) / 0.6));
  // The root makes the covered area grow evenly with time: a quarter of the way through, rho is
  // already half the radius.
  const float rho = std::sqrt(e) * radius;
  for (int j = 1; j <= 2; ++j) {
    const double life = 0.7 + 0.1 * effect_frand();
    const float z = (2.0f + 2.0f * effect_r()) * float(j);
    D3DXVECTOR3 d;
    random_unit_vector(d);
    const D3DXVECTOR3 p = position + d * (effect_r() * rho);
    CBillboard* spike =
        put(new CBillboard(life, billboard_param(p, 0.4f * z, z, ice_alpha(0x6464C8u)), kWorldLayer), u"ball_02");
    // Drawn before the null test, so a refused spike uses up the same random numbers as one that
    // is shown.
    const float rise = (2.0f + 2.0f * effect_r()) * z;
    if (spike == nullptr) continue;
    set_drift(*spike, ease::linear, D3DXVECTOR3(0.0f, rise, 0.0f));
    // The spike thins while it stretches: z = 2 goes from 0.8 by 2 to 0.2 by 10. These measures
    // follow z alone, not `size`.
    set_size_to(*spike, ease::linear, 0.1f * z, 5.0f * z);
    set_fade(*spike, 0.1f, 0.7f);
  }
}

}  // namespace efEffect
