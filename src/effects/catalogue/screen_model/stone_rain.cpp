/*
 * Two timed controllers turn elapsed time into short-lived elements: Update asks its periodic
 * emitters how many boundaries the frame passed and makes that many rocks, impacts or bolts. Those
 * elements are made with `new` or by spawn helpers and not tracked here, so they can outlast their
 * controller. Both controllers hold the camera track in the constructor and release it in the
 * destructor, and that pairing must survive early exits. Rocks from both go through
 * throw_catas_stone, which adds the random model, spin and sound.
 */
#include "effects/catalogue/screen_model/stone_rain.h"

#include <cmath>

#include "effects/catalogue/screen_model/catas_stone.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/screen_model/rock_impact.h"
#include "effects/catalogue/common/screen_fades.h"
#include "effects/effect_camera.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/lightning.h"

using tobiro::effects::effect_camera_track;

namespace efEffect {
namespace {

constexpr int kTornadoModelKind = 26;

bool random_bit() { return (effect_u32() & 1u) != 0; }

// A point at angle 2 pi r from the centre, on its ground, at `unit` times a
// second draw (its square root with `root`).
D3DXVECTOR3 around(const D3DXVECTOR3& centre, float unit, bool root)
{
  // The square root spreads points evenly over the disc, while the plain draw crowds them towards
  // the centre. A second draw of 0.25 lands at half of `unit` with the root and at a quarter
  // without it.
  const float a = kTwoPi * effect_r();
  const float r = effect_r();
  const float reach = unit * (root ? std::sqrt(r) : r);
  return D3DXVECTOR3(centre.x + reach * std::cos(a), centre.y, centre.z + reach * std::sin(a));
}

}  // namespace

void throw_catas_stone(double lifetime, const D3DXVECTOR3& scale, const D3DXVECTOR3& start, float rise)
{
  // The spin is centred on zero, from -1.2 pi to 1.2 pi, so rocks turn either way.
  const float spin = 7.539823f * effect_r() - 3.7699115f;
  const char16_t* model = random_bit() ? u"effect\\space_stone02" : u"effect\\space_stone01";
  new CCatasStone(lifetime, model, scale, start, rise, spin);
  play_se(random_bit() ? u"ef060" : u"ef073", 100, 0.0);
}

CCatastrophe::CCatastrophe(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(size_)
{
  preload_effect_texture(resources, u"explo_16");
  effect_camera_track().hold();
}

CCatastrophe::~CCatastrophe()
{
  effect_camera_track().release();
  new_field_fade(1.0, 1.0f, 0.0);
}

bool CCatastrophe::Update(double dt)
{
  const double t = time;
  if (t < 4.4)
    for (int n = rocks_.due(t, dt, 0.03, 4.4); n > 0; --n) {
      const double lifetime = 3.0 * (0.8 + 0.4 * effect_frand());
      const float s = (1.2f + 0.5999999f * effect_r()) * size;
      const float s2 = (0.7f + 0.7f * effect_r()) * s;
      // The rock starts `h` below the ground and rises `h` + 112.5, so its top is 112.5 above the
      // ground whatever its size. With s2 at 1 it starts 22.5 down and rises 135.
      const float h = 22.5f * s2;
      const D3DXVECTOR3 start = around(position, 45.0f * size, true) - D3DXVECTOR3(0.0f, h, 0.0f);
      throw_catas_stone(lifetime, D3DXVECTOR3(s, s2, s), start, h + 112.5f);
    }
  if (t >= 0.55 && t < 6.0)
    for (int n = impacts_.due(t, dt, 0.1, 6.0); n > 0; --n) put_impact();
  // This gate tests the start of the frame, unlike the two above. With a period of 2.0 it lets the
  // chord at 4.0 through and stops the stream before 6.0 at ordinary frame rates.
  if (t - dt < 4.5)
    for (int n = chords_.due(t, dt, 2.0, kNoEnd); n > 0; --n) play_all({u"ef077b", u"ef147", u"ef148"});
  return t < 7.5;
}

void CCatastrophe::put_impact()
{
  const double lifetime = 0.5 + 0.4 * effect_frand();
  const float unit = 45.0f * size;
  const float glow = unit * (0.2f + 0.2f * effect_r());
  const float ring = unit * (0.4f + 0.4f * effect_r());
  // The count is raised only at the end, so the first impact has an even count and sparks, the
  // second has debris, and they alternate from there.
  spawn_rock_impact(around(position, unit, false), (impact_count & 1) != 0, lifetime, glow, ring, true);
  for (int i = 0; i < 3; ++i) {
    // The result is dropped, but the draw still moves the random sequence on; removing it would
    // change the values drawn after it.
    effect_frand();
    const D3DXVECTOR3 at = around(position, 54.000004f * size, true);
    spawn_explosion_sprite(at, true, 1.0, unit * (0.2f + 0.2f * effect_r()), 0.0);
  }
  ++impact_count;
  play_se(random_bit() ? u"ef803" : u"ef061", 100, 0.0);
}

CTempest::CTempest(const D3DXVECTOR3& position_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse), position(position_), size(size_)
{
  model.load(u"eftest_tornad", kTornadoModelKind, false);
  effect_camera_track().hold();
  // Leaving here keeps radius and height at 0 and lets Update end the effect. The camera track is
  // already held by now, which matches the release in the destructor.
  if (model.model == nullptr) return;
  // Hidden until Update starts the gradient at 0.8 s.
  model.set_alpha(0.0f);
  D3DXMATRIX scaling, translation, world;
  D3DXMatrixScaling(&scaling, size, size, size);
  D3DXMatrixTranslation(&translation, position.x, position.y, position.z);
  // Scaling comes first, so `size` does not also multiply the position.
  D3DXMatrixMultiply(&world, &scaling, &translation);
  model.model->SetMatrix(world);
  if (model.model->object != nullptr) model.model->object->SetAnimation(0, 0.0);
  const D3DXVECTOR3 extent = model.box_max - model.box_min;
  // A box 6 by 8 across has a diagonal of 10, which gives a radius of 5 times `size`.
  radius = 0.5f * std::sqrt(extent.x * extent.x + extent.z * extent.z) * size;
  height = extent.y * size;
  play_se(u"ef077b", 100, 0.0);
}

CTempest::~CTempest()
{
  effect_camera_track().release();
  new_field_fade(1.0, 1.0f, 0.0);
}

bool CTempest::Update(double dt)
{
  const double t = time;
  if (model.model == nullptr || t >= 7.0) return false;
  if (t < 0.8) return true;
  if (threshold_crossed(t, dt, 0.8)) play_all({u"ef117b", u"ef940b"});
  if (threshold_crossed(t, dt, 3.1333333) || threshold_crossed(t, dt, 5.4666667)) play_se(u"ef077b", 100, 0.0);
  if (threshold_crossed(t, dt, 4.3)) play_se(u"ef940b", 100, 0.0);
  // The tornado shows from its top down and later fades from its foot up.
  const float u = float(t - 0.8);
  // The two gradient ends move together, 2 apart. They run from -2 and 0 at u = 0, fully hidden,
  // to 1 and 3 at u = 2, fully shown. The last branch starts from 1 and 3 again at u = 5, so
  // neither change of branch makes a jump.
  if (u < 2.0f)
    model.set_alpha_gradient(1.5f * u - 2.0f, 1.5f * u);
  else if (u < 5.0f)
    model.set_alpha(1.0f);
  else
    model.set_alpha_gradient(1.5f * (7.0f - u) - 2.0f, 1.5f * (7.0f - u));
  if (threshold_crossed(t, dt, 1.5)) new_field_fade(1.0, 0.0f, 0.0);
  if (u >= 1.4f) {
    if (u < 4.9f)
      for (int n = bolts_.due(t - 0.8, dt, 0.2, 4.9); n > 0; --n) put_bolts();
    // This stream runs on `t`, so its end of 4.3 is the same moment as u = 3.5; the bolts above
    // run on the clock that starts at 0.8.
    if (u < 3.5f)
      for (int n = rocks_.due(t, dt, 0.1, 4.3); n > 0; --n) {
        const double lifetime = 3.0 * (0.8 + 0.4 * effect_frand());
        const float s = 0.6f + 0.2999999f * effect_r();
        const float s2 = (0.7f + 0.7f * effect_r()) * s;
        const float h = 40.0f * s2;
        const float a = kTwoPi * effect_r();
        // The outer limit is itself drawn between 48 and 80, which thins the rocks out towards the
        // edge. None of these distances follow `size`.
        const float distance = 80.0f - 32.0f * effect_r();
        const float reach = distance * std::sqrt(effect_r());
        const D3DXVECTOR3 start(position.x + reach * std::cos(a), position.y - h, position.z + reach * std::sin(a));
        throw_catas_stone(lifetime, D3DXVECTOR3(s, s2, s), start, h + 120.0f);
      }
  }
  return true;
}

void CTempest::put_bolts()
{
  const float a = kTwoPi * effect_r();
  // Bolts stand between 0.1 and 0.7 of the radius, inside the tornado and off its axis. A radius
  // of 50 gives 5 to 35.
  const float reach = 0.7f * radius - 0.6f * radius * effect_r();
  const D3DXVECTOR3 foot(position.x + reach * std::cos(a), position.y, position.z + reach * std::sin(a));
  const D3DXVECTOR3 top(foot.x, foot.y + height, foot.z);
  const D3DXVECTOR3 mid(foot.x, foot.y + 0.5f * height, foot.z);
  // Both bolts share the same three points and differ only in the fourth argument.
  new tobiro::effects::CLightningVolt(top, mid, foot, 1.0f, 0.7, 0.0f, 0);
  new tobiro::effects::CLightningVolt(top, mid, foot, 0.5f, 0.7, 0.0f, 0);
}

}  // namespace efEffect
