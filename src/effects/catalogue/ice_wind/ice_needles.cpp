/*
 * Grows ice in rows and columns. CIceNeedle::Update plants clusters as they fall due, each with
 * five crystals, glows, wind streaks, a sound and a rectangle. The crystals carry
 * shatter_ice_needle as their end callback, so the row does not start the bursts itself. Each
 * effect owns its rectangles in a rectangle_list, advances them in Update and reports them through
 * CollectScreenRects. CIceSpecial only holds the column's rectangle; spawn_ice_special creates the
 * needles separately.
 */
#include "effects/catalogue/ice_wind/ice_needles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "effects/afterimage_billboard.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/flying_glints.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/wind_effects.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_models.h"
#include "effects/spawn_point.h"

using tobiro::effects::CBBAfter;
using tobiro::effects::release_effect_resources;

namespace efEffect {
namespace {

// Starts at zero height and eases to the target size, so the reported area grows with the ice. The
// caller owns the result.
std::unique_ptr<CBillboard> undrawn_rectangle(double lifetime, const D3DXVECTOR3& at, float width, float anchor_y,
                                              EaseFn curve, float target_width, float target_height)
{
  BillboardParam param;
  make_billboard_param(param, at, width, 0.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  param.anchor_y = anchor_y;
  auto rectangle = std::make_unique<CBillboard>(lifetime, param, kWorldLayer);
  set_size_to(*rectangle, curve, target_width, target_height);
  return rectangle;
}

// The crystal's lean: the needle direction changed by its place j in the
// cluster, turned about z against the row's step; and its height.
D3DXVECTOR3 crystal_axis(const D3DXVECTOR3& d, int j, float step, float h, float& height)
{
  // j indexes both tables, so it must stay within 0 to 4. For step 1, d is about (0.32, 0.95, 0):
  // place 0 gives the axis (0.28, 0.91), place 1 (-0.02, 1.00) and place 2 (0.58, 0.81), a fan
  // tipped towards +x. With step 0 all five stand upright and differ only in height.
  static constexpr float kAxisX[5] = {0.0f, -1.0f, 1.0f, -2.0f, 2.0f};
  static constexpr float kHeight[5] = {2.3f, 1.5f, 1.5f, 1.0f, 1.0f};
  const float x = d.x * kAxisX[j];
  height = kHeight[j] * h;
  const float theta = -0.3f * step;
  return D3DXVECTOR3(x * std::cos(theta) - d.y * std::sin(theta), x * std::sin(theta) + d.y * std::cos(theta), d.z);
}

void plant_crystal(const D3DXVECTOR3& q, float s, float h, int j, float step, const D3DXVECTOR3& d, double lateness)
{
  float height = h;
  const D3DXVECTOR3 axis = crystal_axis(d, j, step, h, height);
  ice_crystal_spec spec;
  spec.base = q;
  spec.width = s;
  spec.height = height;
  // Points at a local, so the spec must not outlive this call.
  spec.axis = &axis;
  spec.shard_size = uint32_t(clamp_count(2.0 * double(s), std::numeric_limits<int>::max()));
  spec.rise = ease_sqrt_until<20>;
  spec.on_end = shatter_ice_needle;
  if (CEffectModel* crystal = plant_ice_crystal(spec)) crystal->time = lateness;
}

}  // namespace

void rectangle_list::add(std::unique_ptr<CBillboard> rectangle) { rectangles_.push_back(std::move(rectangle)); }

// A finished billboard is freed but its slot stays as null, so empty() remains false after the
// first add. CIceSpecial relies on that to add its rectangle once.
void rectangle_list::update(double dt)
{
  for (auto& r : rectangles_) {
    if (!r) continue;
    r->time += dt;
    if (!r->Update(dt)) r.reset();
  }
}

void rectangle_list::collect(std::vector<screen_rect_t>& out) const
{
  for (const auto& r : rectangles_) {
    if (!r) continue;
    float rect[4];
    r->GetScreenRect(rect);
    out.push_back(screen_rect_t{rect[0], rect[1], rect[2], rect[3]});
  }
}

// Holding step_count to at least 1 keeps plant from dividing by zero and step_count - 1 in Update
// from wrapping round.
CIceNeedle::CIceNeedle(const D3DXVECTOR3& position_, int count, bool register_it, double start_time, float step_,
                       float size_)
    : CEffect(kWorldLayer, 1, 1, start_time, register_it ? kRegisterAppendIfLow : kRegisterNone),
      position(position_),
      step(step_),
      size(size_),
      step_count(uint32_t(std::max(count, 1)))
{
  D3DXVECTOR3 d(step, 3.0f, 0.0f);
  D3DXVec3Normalize(&direction, &d);
  preload_effect_texture(resources, u"ice_00");
  preload_effect_texture(resources, u"cross_00");
  preload_effect_texture(resources, u"wind_00");
}

CIceNeedle::~CIceNeedle() { release_effect_resources(resources); }

void CIceNeedle::plant(uint32_t c)
{
  const float n = float(step_count);
  // The last cluster gets the full size: with 4 steps the factors are 0.625, 0.75, 0.875 and 1.
  // The x offset uses the same s, so for size 1 the clusters stand 0, 1.125, 2.625 and 4.5 along
  // the step.
  const float s = size * (n + float(c) + 1.0f) / (2.0f * n);
  const float h = 3.0f * s;
  const D3DXVECTOR3 q(position.x + 1.5f * step * s * float(c), position.y + 0.3f, position.z);
  // Cluster c was due at c * step_interval. For c = 2 that is 0.36, so planting at 0.375 starts
  // its crystals and rectangle 0.015 into their lives.
  const double lateness = time - step_interval * c;
  const bool leaning = step != 0.0f;
  auto rectangle = undrawn_rectangle(crystal_life, q + D3DXVECTOR3(leaning ? 0.8f * step * s : 0.0f, 0.0f, 0.0f), s,
                                     1.0f, ease_sqrt_until<20>, 1.5f * s * (leaning ? 1.4f : 1.0f), 1.15f * h);
  rectangle->time = lateness;
  rectangles.add(std::move(rectangle));
  for (int j = 0; j < 5; ++j) plant_crystal(q, s, h, j, step, direction, lateness);
  for (const uint32_t colour : {0xA0643296u, 0xA06464C8u}) spawn_ice_glow(q, crystal_life, 1.4f * s, colour);
  const float z = 2.8f * s * (0.8f + 0.4f * effect_r());
  spawn_wind_streak(q, 0xB4FFFFFFu, crystal_life, 0.4f * z, z, 2);
  spawn_wind_streak(q, 0xB4FFFFFFu, crystal_life, 0.2f * z, 0.7f * z, 2);
  play_se(u"ef051", 100, 0.0);
}

bool CIceNeedle::Update(double dt)
{
  // Runs before planting, because a new rectangle's lateness already includes this update; the
  // other order would advance it twice.
  rectangles.update(dt);
  if (steps_made < step_count) {
    int k = steps_.due(time, dt, step_interval, kNoEnd);
    // The first update plants a cluster even when no step is due.
    if (steps_made == 0) k = std::max(k, 1);
    for (int i = 0; i < k && steps_made < step_count; ++i) plant(steps_made++);
  }
  if (time >= crystal_life) play_se(u"ef095", 100, 0.0);
  // The last cluster still needs a whole crystal_life: 4 clusters give 3 * 0.18 + 0.8 = 1.34.
  return time < double(step_count - 1) * step_interval + crystal_life;
}

void CIceNeedle::CollectScreenRects(std::vector<screen_rect_t>& out) { rectangles.collect(out); }

CIceSpecial::CIceSpecial(const D3DXVECTOR3& rectangle_position_, float column_height_, float width_unit_,
                         double start_time)
    : CEffect(kWorldLayer, 1, 1, start_time, kRegisterNone),
      rectangle_position(rectangle_position_),
      column_height(column_height_),
      width_unit(width_unit_)
{
}

bool CIceSpecial::Update(double dt)
{
  rectangles.update(dt);
  if (rectangles.empty()) {
    const float b = width_unit;
    rectangles.add(undrawn_rectangle(duration, rectangle_position + D3DXVECTOR3(0.0f, 0.3f, 0.0f), 1.5f * b, -1.0f,
                                     ease_sqrt_until<40>, 3.0f * b, column_height / 2.0f));
  }
  return time < duration;
}

void CIceSpecial::CollectScreenRects(std::vector<screen_rect_t>& out) { rectangles.collect(out); }

CIceNeedle* new_ice_needle(const tobiro::effects::EffectSpawnParam& param)
{
  // The sign picks the direction and the whole part the count: -3.7 gives 3 clusters against
  // mirror. -0.5 truncates to negative zero, which is not below 0, so it keeps mirror's direction;
  // its count of 0 becomes 1 in the constructor, as does NaN's.
  const float first = std::trunc(param.value());
  const int count = std::isnan(first) ? 0 : clamp_count(std::abs(double(first)), 1 << 16);
  const float step = first < 0.0f ? -param.mirror : param.mirror;
  const D3DXVECTOR3 at = point_of(param.position);
  return new CIceNeedle(at, count, false, param.start_time, step, param.scale);
}

CIceSpecial* spawn_ice_special(const tobiro::effects::EffectSpawnParam& param)
{
  const float a = 1.5f * param.scale;
  const float b = 1.5f * a;
  const float column = 20.0f * a;
  const D3DXVECTOR3 p = point_of(param.position);
  for (int i = 0; i < 6; ++i) {
    // Row 0 is the top. For scale 1, column is 30 and the rows lie 30, 24, 18, 12, 6 and 0 above
    // the position.
    const float y = p.y + float(5 - i) / 5.0f * column;
    struct needle {
      float dx, step, size;
    };
    for (const needle n : {needle{b, 1.0f, a}, needle{-b, -1.0f, a}, needle{0.0f, 0.0f, b}}) {
      auto* row = new CIceNeedle(D3DXVECTOR3(p.x + n.dx, y, p.z), 1, true, param.start_time, n.step, n.size);
      // Lower rows start further below zero, down to -0.2, so the ice runs downwards.
      row->time = -0.04 * i;
    }
  }
  return new CIceSpecial(D3DXVECTOR3(p.x, p.y + 15.0f * a + column, p.z), 15.0f * a + column, b, param.start_time);
}

bool shatter_ice_needle(CEffectModel* crystal)
{
  shatter_crystal_mesh(crystal);
  const float z = float(crystal->on_end_arg);
  // Tested after the mesh has burst, so a crystal with no shard size still breaks up.
  if (z == 0.0f) return false;
  const D3DXVECTOR3 at = crystal->position;
  for (int i = 0; i < 2; ++i) {
    const double life = 0.7 + 0.4 * effect_r();
    const float size = 0.6f + 0.6f * effect_r();
    const uint32_t alpha = effect_u32() % 100u + 80u;
    const float k = (0.7f + 0.6f * effect_r()) * z;
    const float azimuth = kTwoPi * effect_r();
    const float elevation = kTwoPi * effect_r();
    const D3DXVECTOR3 dir = dir_from_angles(elevation, azimuth);
    // The cast keeps a null pointer null, so the test below still holds.
    auto* glint = static_cast<CBBAfter*>(
        spawn_flying_glint(at, at + dir * k + D3DXVECTOR3(0.0f, k, 0.0f), (alpha << 24) | 0x6464C8u, life, size));
    if (glint != nullptr) glint->copy_lifetime = life / 3.0;
  }
  for (const float lift : {2.0f, 2.0f, 1.0f, 1.0f}) {
    const double life = 0.4 + 0.1 * effect_frand();
    const float size = (0.1f - 0.06f * effect_r()) * z;
    CBillboard* shard = flash_billboard(u"ice_01", life, kWorldLayer, at, size, size, kTwoPi * effect_r(), 0xC86464C8u);
    if (shard == nullptr) continue;
    const float a = kTwoPi * effect_r();
    const float reach = z * (0.7f + 0.6f * effect_r());
    // The shard ends on a circle of radius reach, at lift times that height: a reach of 2 with
    // lift 2 ends 4 up.
    set_position_to(*shard, ease::sqrt, at + D3DXVECTOR3(std::cos(a) * reach, lift * reach, std::sin(a) * reach));
    set_fade(*shard, 0.1f, 0.7f);
    shard->depth_test = 0;
    set_delay(*shard, 0.15 * effect_frand());
  }
  return false;
}

}  // namespace efEffect
