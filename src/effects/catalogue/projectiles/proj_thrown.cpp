/*
 * Flies arrows, blades, rocks and thrown sprites along a two-part curve and gives some of them a
 * special landing. The kind picks a row of the look table, from which the constructor loads a
 * model or builds a sprite. Update turns the time into a point and heading and stores the
 * resulting matrix in world; Draw reads it for the model and for the billboard that follows it.
 */
#include "effects/catalogue/projectiles/proj_thrown.h"

#include <cmath>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/projectiles/proj_arrows.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "foundation/log.h"

using tobiro::effects::load_effect_model;

namespace efEffect {
namespace {

struct kind_look {
  const char16_t* model;  // null: a sprite
  float pivot;
  // The sprite's pixel corners on the 128 x 128 sheet and its width factor.
  float u0, v0, u1, v1, width;
};

// The kind is the row index, so the rows must keep the order of the kinds and their number must
// match the 0..9 accepted by checked_kind.
constexpr kind_look kLooks[] = {
    {u"arrow01", 3.0f, 0, 0, 0, 0, 0},      {u"arrow01", 3.0f, 0, 0, 0, 0, 0},    {u"arrow01", 3.0f, 0, 0, 0, 0, 0},
    {u"kunai", 3.0f, 0, 0, 0, 0, 0},        {u"syuriken", 0.0f, 0, 0, 0, 0, 0},   {u"rock01", 2.5f, 0, 0, 0, 0, 0},
    {nullptr, 0.0f, 4, 6, 28, 33, 0.6f},    {nullptr, 0.0f, 36, 4, 61, 37, 0.8f}, {nullptr, 0.0f, 3, 55, 54, 93, 1.4f},
    {nullptr, 0.0f, 60, 44, 100, 95, 0.8f},
};

int checked_kind(int kind)
{
  if (kind >= 0 && kind <= 9) return kind;
  debug_log("CProjectile: kind %d is not one of 0..9; it flies as the plain arrow", kind);
  return CProjectile::arrow;
}

void play_named(std::initializer_list<const char16_t*> names)
{
  for (const char16_t* name : names) play_se(name, 100, 0.0);
}

}  // namespace

CProjectile::CProjectile(int kind_, const D3DXVECTOR3& start, const D3DXVECTOR3& middle, const D3DXVECTOR3& end,
                         float size_, double flight_time_)
    : CEffect(kind_ == glowing_arrow ? kWorldLayer : 0),
      kind(checked_kind(kind_)),
      flight_time(checked_flight_time(flight_time_, "CProjectile")),
      path{start, middle, end},
      size(size_)
{
  // Gives Draw a valid matrix even before the first Update.
  D3DXMatrixIdentity(&world);
  const kind_look& look = kLooks[kind];
  pivot = look.pivot;
  BillboardParam param;
  if (look.model != nullptr) {
    load_effect_model(model, look.model, look.model);
    if (kind == glowing_arrow) {
      make_billboard_param(param, start, 1.5f * size, 1.5f * size, 0xFF6464C8u, uv_rect_t{}, 0.0f);
      own = std::make_unique<CBillboard>(flight_time, param, 5);
      load_effect_texture(own->texture, u"ball_02");
    }
    return;
  }
  const float width = look.width * size;
  // Keeps the proportions of the pixel rectangle: the first sprite is 24 by 27 pixels, so at width
  // 0.6 * size it is 0.675 * size high.
  const float height = width * (look.v1 - look.v0) / (look.u1 - look.u0);
  const uv_rect_t uv{look.u0 / 128.0f, look.v0 / 128.0f, look.u1 / 128.0f, look.v1 / 128.0f};
  make_billboard_param(param, start, width, height, 0xFFFFFFFFu, uv, 0.0f);
  param.anchor_y = 0.8f;
  own = std::make_unique<CBillboard>(flight_time, param, 5);
  load_effect_texture(own->texture, u"throw");
}

CProjectile::~CProjectile() = default;

bool CProjectile::Update(double dt)
{
  const double t = time;
  const double landed = flight_time;
  if (threshold_crossed(t, dt, 0.01) && (kind == glowing_arrow || kind == burst_arrow)) {
    play_named({kind == glowing_arrow ? u"ef933" : u"ef044", u"ef037"});
  }
  // The bomb and the burst arrow end in this update, before the matrix is touched. Other kinds
  // rest at the end point for 0.2 s, as flight_progress stays at 1.
  if (t >= landed) {
    const D3DXVECTOR3& e = path.end;
    const D3DXVECTOR3 above = e + D3DXVECTOR3(0.0f, size, 0.0f);
    if (kind == sprite_bomb) {
      new CExplode(above, {.size = 2.0f * size,
                           .start_radius = 1.6f * size,
                           .end_radius = 4.4f * size,
                           .argb = 0x00C85032u,
                           .draw_group = 0xFFFFFFFFu,
                           .depth_test = true,
                           .duration = 0.8});
      play_named({u"ef060", u"ef061"});
      return false;
    }
    if (kind == burst_arrow) {
      spawn_spark_burst_24(e, 0xC8C86432u, 4.0f * size);
      new CExplode(above,
                   {.size = 2.5f * size, .end_radius = 0.0f, .argb = 0xC8C85032u, .depth_test = true, .duration = 0.1});
      spawn_primitive_root4(u"circle_04", e, 0.6, 15.0f * size, 0xC86464C8u, kWorldLayer);
      play_named({u"ef803"});
      return false;
    }
    if (t >= landed + 0.2) return false;
  }

  const float u = flight_progress(t, flight_time);
  const D3DXVECTOR3 at = path.point(u);
  const D3DXVECTOR3 d = path.heading(u);
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  D3DXQUATERNION q;
  if (kind == shuriken) {
    const D3DXQUATERNION r1 = turn_onto(D3DXVECTOR3(0.0f, 0.0f, 1.0f), d);
    D3DXMATRIX m1;
    D3DXMatrixRotationQuaternion(&m1, &r1);
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &up, &m1);
    // r1 points the model's +Z along the heading but can leave its +Y tilted; r2 turns that +Y to
    // the upright direction perpendicular to the heading.
    const D3DXQUATERNION r2 = turn_onto(w, perpendicular_unit(d, up));
    D3DXQUATERNION spin, first;
    // Truncating gives a whole number of half turns by landing: a 0.3 s flight gives 4, or two
    // full turns. The spin is applied first, about the model's own +Y.
    D3DXQuaternionRotationAxis(&spin, &up, float(std::trunc(16.0 * flight_time)) * kPi * u);
    D3DXQuaternionMultiply(&first, &spin, &r1);
    D3DXQuaternionMultiply(&q, &first, &r2);
  } else {
    q = spin_along(float(std::trunc(64.0 * flight_time)) * kPi * u, d);
  }
  // The lift shrinks to a fifth during the flight, for the arrow model from 3 model units to 0.6.
  world = flight_world((1.0f - 0.8f * u) * pivot, size, q, at);

  // True when the step crosses a multiple of 0.02 s. At t = 0.041 with a step of 1/60 s the counts
  // are 2 and 1, so sparks appear; a long step still gives one batch.
  if (kind == glowing_arrow && std::trunc(t / 0.02) != std::trunc((t - dt) / 0.02)) {
    D3DXVECTOR3 p;
    const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
    D3DXVec3TransformCoord(&p, &zero, &world);
    spawn_flight_sparks(p, d, size);
  }
  return true;
}

bool CProjectile::Draw()
{
  if (D3DObject* m = model.get()) draw_flight_model(*m, world);
  if (own != nullptr) {
    const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
    // The model's origin taken through world, lift included, so the billboard stays on the model.
    D3DXVec3TransformCoord(&own->current.position, &zero, &world);
    if (own->kind == 0) {
      own->Draw();
    } else {
      const ScopedRenderState depth(D3DRS_ZENABLE, FALSE);
      own->Draw();
    }
  }
  return true;
}

void spawn_glowing_arrow(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float scale, double flight_time)
{
  // With the midpoint as middle the path is straight and is covered at an even rate.
  new CProjectile(CProjectile::glowing_arrow, start, (start + end) * 0.5f, end, 1.5f * scale, flight_time);
}

}  // namespace efEffect
