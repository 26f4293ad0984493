/*
 * Gives a fresh billboard a decelerating flight to its target and a flickering opacity, with both
 * public spawners differing only in the billboard, texture and flicker curve they pass in.
 */
#include "effects/catalogue/common/flying_glints.h"

#include "effects/afterimage_billboard.h"
#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_random.h"

using tobiro::effects::CBBAfter;

namespace efEffect {
namespace {

CBillboard* flying(CBillboard* made, const char16_t* texture, const D3DXVECTOR3& target, uint32_t argb, EaseFn flicker)
{
  CBillboard* b = emit_billboard(made, texture);
  if (b == nullptr) return nullptr;
  set_position_to(*b, ease::sqrt, target);
  b->opacity.callback = tween_float;
  b->opacity.ease = flicker;
  // The peak opacity comes from the alpha of `argb`, so callers must pass the original colour here
  // and not the one that `clear_param` has made transparent.
  b->opacity.p1[0] = float(argb >> 24) * kColourUnit;
  return b;
}

BillboardParam clear_param(const D3DXVECTOR3& start, float size, uint32_t argb)
{
  BillboardParam param;
  make_billboard_param(param, start, size, size, with_alpha(argb, 0), uv_rect_t{}, 0.0f);
  return param;
}

}  // namespace

CBillboard* spawn_flying_glow(const D3DXVECTOR3& start, const D3DXVECTOR3& target, uint32_t argb, double lifetime,
                              float size)
{
  return flying(new CBillboard(lifetime, clear_param(start, size, argb), kWorldLayer), u"ball_02", target, argb,
                ease_flicker);
}

CBillboard* spawn_flying_glint(const D3DXVECTOR3& start, const D3DXVECTOR3& target, uint32_t argb, double lifetime,
                               float size)
{
  auto* after = new CBBAfter(lifetime, clear_param(start, size, argb), kWorldLayer);
  // The afterimage settings go in before emission, because `flying` returns a plain `CBillboard`
  // or null. Afterwards only the returned pointer is used.
  after->interval = 0.1;
  after->copy_lifetime = lifetime;
  CBillboard* glint = flying(after, u"cross_00", target, argb, ease_pulse5);
  if (glint == nullptr) return nullptr;
  glint->depth_test = 0;
  return glint;
}

}  // namespace efEffect
