#include "effects/stand_in_effect.h"

#include "effects/billboard.h"
#include "effects/vertex_mgr.h"

namespace tobiro::effects {

namespace {

// Billboards of kind 0 draw in the alpha-tested, blended pass every scene
// with effects draws.
constexpr int kStandInKind = 0;
constexpr int kLogicLayer = 16;

}  // namespace

stand_in_effect_t::stand_in_effect_t(const D3DXVECTOR3& position, float scale)
    : CEffect(kLogicLayer), position_(position), scale_(scale)
{
}

bool stand_in_effect_t::Update(double)
{
  if (!shown_) {
    shown_ = true;
    BillboardParam param;
    make_billboard_param(param, position_, kHalfSize * scale_, kHalfSize * scale_, 0xFFFFFFFFu, uv_rect_t{}, 0.0f);
    vertex_mgr_add_textured(u"circle_04", new CBillboard(kLifetime, param, kStandInKind));
  }
  return time < kLifetime;
}

}  // namespace tobiro::effects
