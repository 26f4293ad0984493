/*
 * Spawns a complete burst in one call and keeps nothing afterwards. The gathering light, rings,
 * glows and waves sit at the raised centre, while the bowls and wind discs use the ground point.
 * The sequence comes entirely from delays set on the parts at creation, so no controller has to
 * run; sizes scale with `size`, while the times do not.
 */
#include "effects/catalogue/lightning/red_charge_burst.h"

#include "effects/catalogue/common/axis_cylinder.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/catalogue/common/wind_disc.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_textures.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"
#include "foundation/random.h"

namespace efEffect {

namespace {

void spinning_bowl(const D3DXVECTOR3& ground, float size, float turn_per_second)
{
  ModelParam param;
  param.position = ground;
  // The bowl starts with no width but its full height, so it opens outwards without rising: size 2
  // widens from 0 to 2.4 at a constant 0.3.
  param.scale = D3DXVECTOR3(0.0f, 0.15f * size, 0.0f);
  param.colour = param.colour2 = 0xC8C83232u;
  param.uv_rect = {0.0f, 0.01f, 6.0f, 1.0f};
  auto* bowl = new CEffectModel(0.6, param, kWorldLayer);
  if (!bowl->model.BuildCylinder(32, 1.2f, 0.65f)) return;
  load_effect_texture(bowl->texture, u"effect01");
  scale_to(*bowl, ease::linear, D3DXVECTOR3(1.2f * size, 0.15f * size, 1.2f * size));
  model_fade(*bowl, 0.0f, 0.35f);
  bowl->angle_track.callback = tween_float_add;
  bowl->angle_track.ease = ease_fn(ease::linear);
  bowl->angle_track.p1[0] = turn_per_second;
  // Opaque at the rim, faint at the bottom.
  bowl->start.colour = with_alpha(bowl->start.colour, 0xFF);
  bowl->start.colour2 = with_alpha(bowl->start.colour2, 0x32);
}

}  // namespace

void spawn_red_charge_burst(const D3DXVECTOR3& ground, float height, float size)
{
  const D3DXVECTOR3 centre = ground + D3DXVECTOR3(0.0f, height, 0.0f);
  for (const uint32_t argb : {0x78FFFFFFu, 0x78C86432u})
    new efEffect::CConcentrate(centre, argb, kWorldLayer, 0.15000000596046448, 0.004999999888241291, 6.0f * size, 0.2f);
  for (int i = 0; i < 3; ++i)
    if (CPrimitive* ring = spawn_primitive(u"circle_11", centre, 0.4, 3.75f * size, 0x64C86432u, nullptr))
      set_delay(*ring, 0.08 * i);
  for (int i = 0; i < 2; ++i)
    if (CPrimitive* glow = spawn_primitive(u"circle_04", centre, 0.4, 7.5f * size, 0x64FFFFFFu, nullptr))
      set_delay(*glow, 0.08 * i);
  for (int i = 0; i < 3; ++i)
    if (CEffectModel* wave = spawn_ring_wave_tinted(centre + D3DXVECTOR3(0.0f, 0.1f, 0.0f), 0x64DC4B4Bu,
                                                    8.0f * size / 3.0f, 0x64964B64u, 0.3f, 0.5);
        wave != nullptr && i > 0)
      wave->time = -0.05 * i;
  // The angle is 0.3 pi, or 54 degrees; equal and opposite values make the two bowls turn against
  // each other at the same rate.
  spinning_bowl(ground, size, 0.9424778f);
  spinning_bowl(ground, size, -0.9424778f);
  const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  for (int k = 0; k < 10; ++k) {
    // Alpha falls in 100..149, so it fits the top byte when shifted by 24 below.
    const uint32_t alpha = 100u + xorshift128_next() % 50u;
    const double lifetime = 0.35 + 0.15 * effect_frand();
    const float end_size = (0.8f + 0.9f * random_float_range(0.0f, 1.0f)) * size;
    const float roll = kTwoPi * random_float_range(0.0f, 1.0f);
    if (CPrimitive* disc = spawn_wind_disc(ground, 1.0f, end_size, roll, (alpha << 24) | 0xFFFFFFu, &up, lifetime))
      set_delay(*disc, 0.025 * k);
  }
  play_all({u"ef044", u"ef061", u"ef703", u"ef908", u"ef933"});
}

}  // namespace efEffect
