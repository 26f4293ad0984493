#pragma once
// The textured cylinder the thrust effects stand along their axis: cones,
// tubes, shafts and flashes that widen or stretch over their life.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CEffectModel;
struct ModelParam;
}  // namespace tobiro::effects

namespace efEffect {

// A cylinder model of `segments` sides between the two ring radii, textured
// with the named effect image. Null when its mesh cannot be built: the model
// is then deleted at once, since without a mesh it would only take a slot
// for its life.
tobiro::effects::CEffectModel* textured_cylinder(double lifetime, const tobiro::effects::ModelParam& param, int layer,
                                                 uint32_t segments, float top_radius, float bottom_radius,
                                                 const char16_t* texture);

struct cylinder_look {
  uint32_t argb;
  tobiro::effects::uv_rect_t uv;
  int segments;
  float top_radius, bottom_radius;
  const char16_t* texture;
};

// A cylinder model in the world layer stood along `axis`, its rings
// coloured from `from` to `to` (0..255 RGB) with the two alpha bases. Null
// (and nothing left behind) when its mesh cannot be built.
tobiro::effects::CEffectModel* axis_cylinder(double lifetime, const D3DXVECTOR3& position, const D3DXVECTOR3& scale,
                                             float angle, const cylinder_look& look, const D3DXVECTOR3& axis,
                                             const float (&from)[3], const float (&to)[3], uint32_t alpha1,
                                             uint32_t alpha2);

// The model's scale eases from where it stands to `target` over its life.
void scale_to(tobiro::effects::CEffectModel& m, ease curve, const D3DXVECTOR3& target);
// The model moves from where it stands to `target` over its life.
void move_to(tobiro::effects::CEffectModel& m, ease curve, const D3DXVECTOR3& target);
// The model's alpha rises over the first `rise` of its life and falls after
// `fall`.
void model_fade(tobiro::effects::CEffectModel& m, float rise, float fall);

}  // namespace efEffect
