/*
 * Fires a beam along x together with the arcs and flares around its muzzle. spawn_railgun creates
 * all the arcs at once with staggered start times and returns the CRailgun, which carries the
 * beam. That object owns a billboard used as its clock: Update advances it, takes the ring and
 * cone ticks from its time, and ends when it ends. The clock grows and shrinks by the same pulse
 * as the visible beam, so the reported screen rectangle follows the beam.
 */
#include "effects/catalogue/lightning/rail_gun.h"

#include <algorithm>
#include <cmath>

#include "effects/billboard.h"
#include "effects/catalogue/common/blade_parts.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/particle_bursts.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/thunder_strikes.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/spawn_point.h"
#include "effects/world_quad.h"

using tobiro::effects::CLightningRun;
using tobiro::effects::new_lightning_run;

namespace efEffect {

// Expects t in 0..1 and gives a factor for the full size: 0.025 and 0.95 both give about 0.5, and
// 1 gives 0.
float ease_beam_pulse(double t)
{
  if (t < 0.05) return float(t / 0.05);
  if (t > 0.9) return float((1.0 - t) / 0.1);
  return 1.0f;
}

namespace {

constexpr double kTick = 0.05;
constexpr float kBeamLength = 150.0f;
// A volley every 0.2 s: enough for a 50 s beam, and a bound for a wild duration.
constexpr int kMostVolleys = 256;

}  // namespace

CRailgun::CRailgun(const D3DXVECTOR3& position_, float direction_, float length_, float width_, bool blue_,
                   double lifetime_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      lifetime(lifetime_),
      position(position_),
      direction(direction_),
      length(length_),
      width(width_),
      blue(blue_)
{
  BillboardParam param;
  make_billboard_param(param, position, length, 0.0f, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
  // The anchor has the sign opposite to the direction, so the rectangle reaches out from the
  // muzzle to one side instead of being centred on it.
  param.anchor_x = direction < 0.0f ? 1.0f : -1.0f;
  clock = std::make_unique<CBillboard>(lifetime, param, kWorldLayer);
  set_size_to(*clock, ease_beam_pulse, length, 0.35f * width);

  // The beam is built upright, with its length as the height, and rolled a quarter turn onto the x
  // axis; the sign picks the side.
  const float roll = (direction < 0.0f ? 1.0f : -1.0f) * kPi / 2.0f;
  // The texture repeats with the length: 150 long and 3 wide gives 150 / 12 = 12.5 repeats. The
  // width must not be zero.
  const uv_rect_t uv{0.75f, 0.0f, 1.0f, length / (4.0f * width)};
  if (CBillboard* beam = flash_billboard(blue ? u"beam_00" : u"beam_02", lifetime, kWorldLayer, position, 0.0f, length,
                                         roll, 0xFFFFFFFFu, uv)) {
    // Both states are set because the billboard already exists; the clock got its anchor through
    // the parameters before it was built.
    beam->initial.anchor_y = beam->current.anchor_y = -1.0f;
    set_size_to(*beam, ease_beam_pulse, width / 2.0f, length);
    beam->uv.callback = tween_float4_add;
    beam->uv.ease = ease_fn(ease::linear);
    beam->uv.p1[1] = -5.0f;
    beam->uv.p1[3] = -5.0f;
    beam->depth_test = 0;
  }
}

// Defined here because the header only forward-declares CBillboard, and unique_ptr needs the
// complete type to delete it.
CRailgun::~CRailgun() = default;

void CRailgun::make_ring_and_cone() const
{
  const float s = 0.8f * width;
  // The size of direction counts here, not only its sign: 1 leans the axis 45 degrees from
  // upright, 2 about 63.
  const D3DXVECTOR3 tilt(direction, 1.0f, 0.0f);
  if (CPrimitive* ring =
          flat_primitive(u"circle_02", 0.3, position, 0.0f, 0.0f, 0.0f, blue ? 0x78643296u : 0x78C86432u, tilt, true)) {
    set_size_to(*ring, ease::root4, 1.1f * s, 1.1f * s);
    set_fade(*ring, 0.0f, 0.7f);
    ring->depth_test = 0;
  }
  const float phi = kTwoPi * effect_r();
  CEffectModel* cone = spawn_open_cylinder(0.3, position, D3DXVECTOR3(0.7f * s, 4.0f * s, 0.7f * s), phi,
                                           blue ? 0x64643296u : 0x64C86432u, {0.0f, 0.0f, 3.0f, 1.0f}, 1.5f, 1.0f);
  if (cone == nullptr) return;
  cone->scale_track.callback = tween_float3;
  cone->scale_track.ease = ease_fn(ease::linear);
  cone->scale_track.p1[0] = s;
  cone->scale_track.p1[2] = s;
  cone->angle_track.callback = tween_float;
  cone->angle_track.ease = ease_fn(ease::linear);
  cone->angle_track.p1[0] = phi + kPi / 20.0f;
  cone->alpha_track.callback = tween_fade;
  cone->alpha_track.ease = ease_fn(ease::square);
  cone->alpha_track.p1[0] = 0.2f;
  cone->alpha_track.p2[0] = 0.6f;
  cone->align_to_axis = true;
  cone->axis = tilt;
  cone->depth_test = 0;
}

bool CRailgun::Update(double dt)
{
  if (!clock) return false;
  const double step = group_step(*this, dt);
  clock->time += step;
  if (!clock->Update(step)) return false;
  const double now = clock->time, before = now - step, last = 0.9 * lifetime;
  // New rings stop at 90 % of the lifetime, where the pulse starts to fall.
  if (before < last) {
    // Counts the tick boundaries passed in this step, so a slow frame catches up: going from 0.04
    // to 0.12 passes 0.05 and 0.10 and gives 2.
    const int ticks = int(std::floor(now / kTick) - std::floor(before / kTick));
    for (int i = 0; i < ticks && before + kTick * i <= last; ++i) make_ring_and_cone();
  }
  return true;
}

void CRailgun::CollectScreenRects(std::vector<screen_rect_t>& out)
{
  if (clock) push_widened_rect(*clock, true, out);
}

CRailgun* spawn_railgun(const tobiro::effects::EffectSpawnParam& param)
{
  const bool blue = param.value2() != 0.0f;
  const D3DXVECTOR3 p = point_of(param.position);
  const float s = param.scale, d = param.mirror;
  const double duration = param.value();
  play_all(
      {blue ? u"ef925c" : u"ef925b", blue ? u"ef077d" : u"ef077c", u"ef048", u"ef082", u"ef153", u"ef810", u"ef931"});
  for (int i = 0; i < 2; ++i)
    spawn_shine(p, blue ? 0x643296u : 0xC86432u, 3.0f * s, blue ? 0x003232C8u : 0x00C83232u, 1.5 * duration, 0.0);
  // One volley for each 0.2 s of the first 90 %: a duration of 2 gives 9. Even a very short beam
  // gets one.
  const int volleys = std::max(1, clamp_count(0.9 * duration / 0.2, kMostVolleys));
  for (int k = 0; k < volleys; ++k)
    for (int a = 1; a <= 4; ++a)
      for (const float side : {-1.0f, 1.0f}) {
        const float phi = float(a) * kPi / 8.0f;
        // The angles are 22.5, 45, 67.5 and 90 degrees to either side. The added 0.7 pushes the
        // arcs along the beam, so even the 90 degree pair moves forward.
        const D3DXVECTOR3 v =
            D3DXVECTOR3(d * (std::cos(phi) + 0.7f), side * std::sin(phi), 0.0f) * ((4.0f + 2.0f * effect_r()) * s);
        CLightningRun* arc = new_lightning_run(blue ? u"thunder_00" : u"thunder_04", p, 0.7f * s, p + v * 0.5f, p + v,
                                               0.2f * s, 0.8f * s, clamp_count(3.0 * s, 1 << 16), 0.3);
        arc->depth_test = 0;
        // A negative time holds the arc back: volley k = 1 with a = 3 starts after 0.24 s.
        arc->time = -(0.2 * k + 0.02 * (a - 1));
      }
  return new CRailgun(D3DXVECTOR3(p.x, p.y, p.z - 1.0f), d, kBeamLength, s, blue, duration);
}

}  // namespace efEffect
