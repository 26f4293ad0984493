/*
 * Builds textured cylinder models and sets the tracks that animate them. A caller first gets a
 * model from one of the two builders, checks it for null, and then applies the scale, move and
 * fade helpers, which fill in separate tracks and so can be combined in any order.
 */
#include "effects/catalogue/common/axis_cylinder.h"

#include "effects/catalogue/common/runtime_names.h"
#include "effects/effect_model.h"
#include "effects/effect_textures.h"
#include "effects/tweens.h"

namespace efEffect {

CEffectModel* textured_cylinder(double lifetime, const ModelParam& param, int layer, uint32_t segments,
                                float top_radius, float bottom_radius, const char16_t* texture)
{
  auto* model = new CEffectModel(lifetime, param, layer);
  // The mesh comes before the texture, so a failed build deletes the model without loading an
  // image for it.
  if (!model->model.BuildCylinder(segments, top_radius, bottom_radius)) {
    delete model;
    return nullptr;
  }
  load_effect_texture(model->texture, texture);
  return model;
}

CEffectModel* axis_cylinder(double lifetime, const D3DXVECTOR3& position, const D3DXVECTOR3& scale, float angle,
                            const cylinder_look& look, const D3DXVECTOR3& axis, const float (&from)[3],
                            const float (&to)[3], uint32_t alpha1, uint32_t alpha2)
{
  ModelParam param;
  param.position = position;
  param.scale = scale;
  param.angle = angle;
  param.colour = param.colour2 = look.argb;
  param.uv_rect = look.uv;
  CEffectModel* model = textured_cylinder(lifetime, param, kWorldLayer, uint32_t(look.segments), look.top_radius,
                                          look.bottom_radius, look.texture);
  if (model == nullptr) return nullptr;
  model->model.SetColorGradient({from[0] * kColourUnit, from[1] * kColourUnit, from[2] * kColourUnit, 0.0f},
                                {to[0] * kColourUnit, to[1] * kColourUnit, to[2] * kColourUnit, 0.0f}, ease_linear);
  // The gradient sets the ring colours, and the two alphas are applied afterwards. Start and
  // current values are written together so that they agree from the first frame.
  model->start.colour = model->colour = with_alpha(look.argb, alpha1);
  model->start.colour2 = model->colour2 = with_alpha(look.argb, alpha2);
  model->align_to_axis = true;
  model->axis = axis;
  return model;
}

void scale_to(CEffectModel& m, ease curve, const D3DXVECTOR3& target)
{
  // Just the curve and the end point are set; the start is wherever the model already stands.
  m.scale_track.callback = tween_float3;
  m.scale_track.ease = ease_fn(curve);
  m.scale_track.p1[0] = target.x;
  m.scale_track.p1[1] = target.y;
  m.scale_track.p1[2] = target.z;
}

void move_to(CEffectModel& m, ease curve, const D3DXVECTOR3& target)
{
  m.position_track.callback = tween_float3;
  m.position_track.ease = ease_fn(curve);
  m.position_track.p1[0] = target.x;
  m.position_track.p1[1] = target.y;
  m.position_track.p1[2] = target.z;
}

void model_fade(CEffectModel& m, float rise, float fall)
{
  // Both limits are fractions of the life: 0.1 and 0.7 on a 0.5 s model end the rise at 0.05 s and
  // begin the fall at 0.35 s.
  m.alpha_track.callback = tween_fade;
  m.alpha_track.ease = ease_fn(ease::linear);
  m.alpha_track.p1[0] = rise;
  m.alpha_track.p2[0] = fall;
}

}  // namespace efEffect
