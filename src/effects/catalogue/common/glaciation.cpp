/*
 * Two timed controllers plant ice crystals, glows, flashes and wind streaks, which then live as
 * effects of their own. Both count the steps due in each frame and give each crystal only the time
 * left until a common end, so that crystals planted at different moments finish together.
 * `CGlaciation` walks a fixed table of directions and also keeps a rectangle for the screen area
 * it covers. `CIce` moves forward along a line and plants clusters. Each preloads its textures on
 * construction and releases them in its destructor.
 */
#include "effects/catalogue/common/glaciation.h"

#include <array>
#include <cmath>
#include <limits>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/ice_crystals.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/wind_streak.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"

using tobiro::effects::EffectResources;
using tobiro::effects::release_effect_resources;

namespace efEffect {
namespace {

uint32_t shard_size_of(float unit)
{
  // The fraction is dropped: a size of 1 gives 17 and a size of 0.13 gives 2.
  return uint32_t(clamp_count(17.0 * double(unit), std::numeric_limits<int>::max()));
}

// The fan the glaciation's crystals spring along: straight up, then rings
// of 3, 6, 9 and 6 directions ever lower down to the horizontal.
const std::array<D3DXVECTOR3, kGlaciationCrystals>& glaciation_fan()
{
  static const std::array<D3DXVECTOR3, kGlaciationCrystals> fan = [] {
    std::array<D3DXVECTOR3, kGlaciationCrystals> out{};
    out[0] = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    struct ring {
      int count;
      float offset, elevation;
    };
    // Elevations are 67.5, 45, 22.5 and 0 degrees, and the offsets stagger the rings. The counts
    // plus the vertical one must add up to `kGlaciationCrystals`, or the loop below would overrun
    // the array or leave zero directions.
    const ring rings[] = {
        {3, 0.0f, 3.0f * kPi / 8.0f}, {6, kPi / 3.0f, kPi / 4.0f}, {9, kPi / 6.0f, kPi / 8.0f}, {6, kPi / 9.0f, 0.0f}};
    std::size_t k = 1;
    for (const ring& r : rings)
      for (int i = 0; i < r.count; ++i)
        out[k++] = dir_from_angles(r.elevation, kTwoPi * float(i) / float(r.count) + r.offset);
    return out;
  }();
  return fan;
}

void streak_pair(const D3DXVECTOR3& at, uint32_t argb, double lifetime, float k)
{
  spawn_wind_streak(at, argb, lifetime, 0.4f * k, k, 2);
  spawn_wind_streak(at, argb, lifetime, 0.2f * k, 0.7f * k, 2);
}

void preload_ice(EffectResources& resources)
{
  preload_effect_texture(resources, u"ice_00");
  preload_effect_texture(resources, u"cross_00");
  preload_effect_texture(resources, u"wind_00");
}

}  // namespace

CGlaciation::CGlaciation(const D3DXVECTOR3& position_, float size_, double duration_, double delay)
    : CEffect(kWorldLayer, 1, 1, -delay, kRegisterReuse), duration(duration_), position(position_), size(size_)
{
  // From size 1 upwards the rectangle is a constant 100 by 100. Below that it grows from nothing
  // to 12 times the size, so 0.5 ends at 6.
  const bool fixed = size >= 1.0f;
  BillboardParam param;
  make_billboard_param(param, position, fixed ? 100.0f : 0.0f, fixed ? 100.0f : 0.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  if (!fixed) param.anchor_y = 1.0f;
  // This billboard is never emitted; the effect owns it and must advance it by hand in `Update`.
  rectangle = std::make_unique<CBillboard>(duration, param, kWorldLayer);
  if (!fixed) {
    set_size_to(*rectangle, ease_sqrt_until<15>, 12.0f * size, 12.0f * size);
  }
  preload_ice(resources);
  play_se(u"ef376", 100, delay);
  play_se(u"ef051", 100, delay);
}

CGlaciation::~CGlaciation() { release_effect_resources(resources); }

void CGlaciation::spring(uint32_t c)
{
  const D3DXVECTOR3& e = glaciation_fan()[c];
  const float s = size;
  const float width = 3.0f * s * (0.8f + 0.4f * effect_r());
  // The steeper the crystal, the longer: 12 sizes when horizontal, 18 at 45 degrees and 24 when
  // vertical.
  const float height = (std::asin(e.y) / (kPi / 2.0f) + 1.0f) * 12.0f * s;
  // A crystal planted 0.1 s into a duration of 1.3 lives 1.2 s, so all of them break at the same
  // moment.
  const double life = duration - time;
  ice_crystal_spec spec;
  spec.base = position;
  spec.lifetime = life;
  spec.width = width;
  spec.height = height;
  spec.axis = &e;
  spec.shard_size = shard_size_of(s);
  if (plant_ice_crystal(spec) != nullptr) {
    spawn_ice_glow(position + e * (std::sqrt(effect_r()) * height), life, 0.8f * width, 0xA0643296u);
    spawn_ice_glow(position + e * (std::sqrt(effect_r()) * height), life, 0.8f * width, 0xA06464C8u);
  }
  const D3DXVECTOR3 centre = position + D3DXVECTOR3(0.0f, 8.5f * s, 0.0f);
  // The square root favours the outer part of the sphere, and the last factor lets flashes land up
  // to 12.75 sizes from its centre.
  const float reach = std::sqrt(effect_r()) * 8.5f * s * (1.0f + 0.5f * effect_r());
  const float azimuth = kTwoPi * effect_r();
  const float elevation = kTwoPi * effect_r();
  spawn_cross_flash(centre + dir_from_angles(elevation, azimuth) * reach, 0xFF6464C8u, 1.5 + 0.7 * effect_r(),
                    (2.0f + 2.0f * effect_r()) * s, kPi / 4.0f, 0.0);
}

bool CGlaciation::Update(double dt)
{
  if (!rectangle) return false;
  rectangle->time += dt;
  rectangle->Update(dt);
  // Testing the time at the start of the frame lets the frame that crosses 0.6 s still emit its
  // streaks.
  if (time - dt < 0.6) {
    const int n = streak_steps_.due(time, dt, 0.1, kNoEnd);
    for (int i = 0; i < n; ++i) {
      const double life = 0.7 + 0.2 * effect_r();
      streak_pair(position, 0xC8FFFFFFu, life, 23.8f * size * (0.8f + 0.4f * effect_r()));
    }
  }
  if (crystals_made < kGlaciationCrystals) {
    const int n = crystal_steps_.due(time, dt, 0.01, kNoEnd);
    // A slow frame can owe more crystals than remain, so the second condition keeps the index
    // inside the fan.
    for (int i = 0; i < n && crystals_made < kGlaciationCrystals; ++i) spring(crystals_made++);
  }
  // The crossing test is true only in the frame that passes `duration`, so the shattering is heard
  // once although the effect lives on for another 1.9 s.
  if (crystals_made == kGlaciationCrystals && threshold_crossed(time, dt, duration))
    play_all({u"ef095", u"ef376", u"ef806", u"ef803"});
  return time < duration + 1.9;
}

void CGlaciation::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (!rectangle || time >= duration) return;
  float rect[4];
  rectangle->GetScreenRect(rect);
  out.push_back(screen_rect_t{rect[0], rect[1], rect[2], rect[3]});
}

CIce::CIce(const D3DXVECTOR3& position_, const D3DXVECTOR3& direction_, float step_length_, float size_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      position(position_),
      direction(direction_),
      side(direction_.z, direction_.y, -direction_.x),
      size(size_),
      step_length(step_length_)
{
  preload_ice(resources);
  play_all({u"ef376", u"ef051"});
}

CIce::~CIce() { release_effect_resources(resources); }

void CIce::cluster(const D3DXVECTOR3& base)
{
  static const D3DXVECTOR3 kTilts[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
  const float s = size;
  // The whole row ends at 0.8 s, so later clusters live shorter.
  const double life = 0.8 - time;
  const float width = 4.0f * s * (0.9f + 0.2f * effect_r());
  const float height = 24.0f * s;
  for (int j = 0; j < 4; ++j) {
    D3DXVECTOR3 axis(0.0f, 1.0f, 0.0f);
    D3DXVECTOR3 at = base;
    if (j > 0) {
      // The counter carries on between clusters. The first cluster leans towards +z, -z and +x,
      // the second towards -x, +z and -z, so neighbours differ.
      const D3DXVECTOR3& f = kTilts[tilts++ % 4];
      at = base + f * 0.7f;
      // Two sideways to five up leans the crystal about 22 degrees from the vertical.
      axis = f * 2.0f + D3DXVECTOR3(0.0f, 5.0f, 0.0f);
      D3DXVec3Normalize(&axis, &axis);
    }
    ice_crystal_spec spec;
    spec.base = at;
    spec.lifetime = life;
    spec.width = width;
    spec.height = height;
    spec.axis = &axis;
    spec.shard_size = shard_size_of(s);
    plant_ice_crystal(spec);
    for (int pair = 0; pair < 2; ++pair) {
      const double streak_life = 0.7 + 0.2 * effect_frand();
      streak_pair(at, 0xA0FFFFFFu, streak_life, 7.0f * s * (0.8f + 0.4f * effect_r()));
    }
  }
  spawn_ice_glow(base, life, 1.2f * width, 0x406464C8u);
  for (const uint32_t colour : {0xA0643296u, 0xA03232C8u})
    spawn_ice_glow(base + D3DXVECTOR3(0.0f, effect_r() * height, 0.0f), life, 0.8f * width, colour);
  spawn_cross_flash(base + D3DXVECTOR3(0.0f, effect_r() * height, 0.0f), 0xFF6464C8u, 1.5 + 0.7 * effect_frand(),
                    (4.0f + 4.0f * effect_r()) * s, kPi / 4.0f, 0.0);
}

bool CIce::Update(double dt)
{
  if (steps_made < kIceRowSteps) {
    const int n = steps_.due(time, dt, 0.01, kNoEnd);
    for (int i = 0; i < n && steps_made < kIceRowSteps; ++i) {
      // Counting before use puts the first clusters one step ahead of the position and the last
      // ones six steps ahead.
      const float k = float(++steps_made);
      const D3DXVECTOR3 ahead = position + direction * (k * step_length);
      for (const float sigma : {0.0f, 1.0f, -1.0f}) cluster(ahead + side * (sigma * step_length));
    }
  }
  if (steps_made < kIceRowSteps || time < 0.8) return true;
  // Reached once, in the frame that ends the effect. Larger ice adds more sounds: a size of 0.6
  // plays the third but not the fourth.
  play_all({u"ef095", u"ef376"});
  if (size >= 0.5f) play_se(u"ef806", 100, 0.0);
  if (size >= 0.7f) play_se(u"ef803", 100, 0.0);
  return false;
}

CGlaciation* spawn_glaciation(const tobiro::effects::EffectSpawnParam& param)
{
  const D3DXVECTOR3 at(param.position.x, param.position.y, param.position.z - 1.0f);
  return new CGlaciation(at, param.scale, 1.3, 0.0);
}

CGlaciation* spawn_glaciation_at_view(const tobiro::effects::EffectSpawnParam& param)
{
  // Without an application object the view centre falls back to the origin. Only x and y come from
  // the view.
  const D3DXVECTOR3 look_at = g_d3d_app != nullptr ? g_d3d_app->look_at : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  const D3DXVECTOR3 at(look_at.x, look_at.y - 8.0f, param.position.z - 1.0f);
  return new CGlaciation(at, 0.13f * param.scale, 1.3, 0.0);
}

CIce* spawn_ice_row(const D3DXVECTOR3& position, float angle, float size, float step_length)
{
  // The angle is in radians and turns from +z towards +x.
  return new CIce(position, D3DXVECTOR3(std::sin(angle), 0.0f, std::cos(angle)), step_length, size);
}

}  // namespace efEffect
