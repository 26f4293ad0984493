/*
 * Builds smoke from many independent billows and finishes it with a pair of layered poison clouds.
 * The vortex computes its whole spiral in one call and gives each billow a delay, so the winding
 * motion comes from start times and nothing has to be updated later. Dark and coloured smoke are
 * laid over each other on two layers throughout.
 */
#include "effects/catalogue/traps/smoke_vortex.h"

#include <cmath>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/auras_marks/poison_effects.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"
#include "effects/effect_view.h"
#include "foundation/random.h"

namespace efEffect {
namespace {

// The black cloud under the purple one that the vortex and the dark poison
// both end in; the purple one's colour varies.
void dark_clouds(const D3DXVECTOR3& position, float size, uint32_t tint, double delay)
{
  // Both clouds share size and alphas and differ in RGB and layer. The tint's top byte is masked
  // off, so callers need pass only RGB.
  auto* dark = new CBatPoison(position, size, 0.6f, 0xA0000000u, 0x78000000u, 2);
  auto* tinted = new CBatPoison(position, size, 0.6f, 0xA0000000u | (tint & 0x00FFFFFFu),
                                0x78000000u | (tint & 0x00FFFFFFu), kWorldLayer);
  // A negative time makes the clouds wait; a delay of 0 leaves their clocks alone.
  if (delay > 0.0) dark->time = tinted->time = -delay;
}

}  // namespace

CBillboard* spawn_smoke_billow(const D3DXVECTOR3& position, uint32_t argb, float size, float speed, int kind,
                               double lifetime, double start_time)
{
  const float z = (0.4f + 0.2f * effect_r()) * size;
  const float roll = kTwoPi * effect_r();
  CBillboard* billow = flash_billboard(u"smoke_00", lifetime, kind, position, z, z, roll, argb);
  if (billow == nullptr) return nullptr;
  billow->depth_test = 0;
  billow->time = start_time;
  const float theta = kTwoPi * effect_r();
  const D3DXVECTOR3 v = D3DXVECTOR3(std::cos(theta), 0.0f, std::sin(theta)) * (effect_r() * speed * size);
  // The pull works against the sideways speed and is stronger than it over a lifetime, so the puff
  // slows, stops and drifts back. At -1.3 it turns at about 0.77 of its life, at -1.6 at about
  // 0.63.
  const float pull = -1.3f - 0.3f * effect_r();
  const float l = float(lifetime);
  const float rise = (5.0f + 3.0f * effect_r()) * size;
  // Dividing speed by the lifetime and acceleration by its square keeps the path the same for any
  // lifetime, which must therefore not be zero.
  set_motion(*billow, ease::linear, D3DXVECTOR3(v.x / l, size / l, v.z / l),
             D3DXVECTOR3(pull * v.x / (l * l), rise / (l * l), pull * v.z / (l * l)));
  set_size_to(*billow, ease::linear, 2.4f * z, 2.4f * z);
  set_fade(*billow, 0.2f, 0.6f);
  return billow;
}

void spawn_smoke_vortex(const D3DXVECTOR3& position, float scale, float radius, float turn, double delay)
{
  const float q = scale / 3.0f;
  // Read once, so the spiral keeps the plane it was made in if the view turns later.
  const D3DXMATRIX facing = turn_up_onto(effect_view.direction);
  for (int i = 0; i < 200; ++i) {
    // One fraction drives angle, radius and delay together. At i = 100 the arm has made half of
    // `turn`, stands at half the radius and shows after half the delay. The last step is 0.995,
    // just short of the centre.
    const float f = float(i) / 200.0f;
    const float g = f * turn;
    const D3DXVECTOR3 flat = D3DXVECTOR3(std::sin(g), 0.0f, std::cos(g)) * (radius * (1.0f - f));
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &flat, &facing);
    const float z = q * random_float_range(0.8f, 1.2f);
    // Opposite offsets give the two arms; at each point a purple billow 1.2 times larger goes with
    // the black one.
    const struct {
      D3DXVECTOR3 at;
      uint32_t argb;
      float size;
      int kind;
    } billows[] = {{position + w, 0xC8000000u, z, 2},
                   {position - w, 0xC8000000u, z, 2},
                   {position + w, 0x78643296u, 1.2f * z, kWorldLayer},
                   {position - w, 0x78643296u, 1.2f * z, kWorldLayer}};
    for (const auto& b : billows)
      if (CBillboard* billow = spawn_smoke_billow(b.at, b.argb, b.size, 5.0f, b.kind, 0.6, 0.0))
        set_delay(*billow, delay * f);
  }
  dark_clouds(position, q, 0x643296u, delay);
}

void spawn_dark_poison_cloud(const D3DXVECTOR3& position, float scale)
{
  dark_clouds(position, scale / 3.0f, 0xC83232u, 0.0);
  play_all({u"ef807z", u"ef063", u"ef064", u"ef098", u"ef103", u"sb022", u"sb023"});
}

}  // namespace efEffect
