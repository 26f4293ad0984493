/*
 * An invisible controller that on each update emits the rays that have come due, each an
 * independent billboard that runs out its own lifetime even after the controller ends.
 */
#include "effects/catalogue/common/gathering_rays.h"

#include "effects/billboard.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"

namespace efEffect {

CConcentrate::CConcentrate(const D3DXVECTOR3& position_, uint32_t colour_, int kind_, double duration_, double period_,
                           float length_, float width_)
    : CEffect(kControllerLayer, 1, 1, 0.0, kRegisterReuse),
      duration(duration_),
      period(period_),
      position(position_),
      length(length_),
      width(width_),
      colour(colour_),
      kind(kind_)
{
  preload_effect_texture(resources, u"ball_03");
  preload_effect_texture(resources, u"ball_05");
}

bool CConcentrate::Update(double dt)
{
  // One long frame can owe several rays, so the loop emits them all to keep the rate independent
  // of the frame time.
  for (int n = rays_.due(time, dt, period, kNoEnd); n > 0; --n) put_ray();
  return time < duration;
}

void CConcentrate::put_ray()
{
  const double lifetime = 0.5 + 0.4 * effect_r();
  const float roll = kTwoPi * effect_r();
  // The factor runs from 200 to 254, so an alpha of 255 ends up between 200 and 254.
  const uint32_t factor = 200u + effect_u32() % 55u;
  const uint32_t ray_colour = with_alpha(colour, (colour >> 24) * factor / 255u);
  const float offset = 1.1f + 0.7f * effect_r();
  const float w = (0.5f + 0.5f * effect_r()) * width;
  const float start_width = w * effect_r();
  BillboardParam param;
  make_billboard_param(param, position, start_width, 0.0f, ray_colour, uv_rect_t{}, roll);
  // An anchor beyond the quad's edge leaves a gap between the point and the ray, which rolls about
  // that point.
  param.anchor_y = offset;
  const char16_t* texture = (effect_u32() & 1u) != 0 ? u"ball_05" : u"ball_03";
  CBillboard* ray = emit_billboard(new CBillboard(lifetime, param, kind), texture);
  if (ray == nullptr) return;
  set_size_to(*ray, ease::sqrt, w, (0.5f + 0.5f * effect_r()) * length);
  set_fade(*ray, 0.0f, 0.6f);
  ray->depth_test = 0;
}

}  // namespace efEffect
