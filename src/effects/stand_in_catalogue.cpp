#include "effects/stand_in_catalogue.h"

#include "effects/effect_table.h"
#include "effects/stand_in_effect.h"

namespace tobiro::effects {

catalogue_result stand_in_catalogue::build(const catalogue_call& call)
{
  // The first point argument overrides this; the scale comes from the block, or is 1 without one.
  float3 at = call.block ? call.block->position : float3{};
  for (const catalogue_arg& arg : call.args) {
    if (arg.kind == catalogue_arg::type::point) {
      at = arg.point;
      break;
    }
  }
  const float scale = call.block ? call.block->scale : 1.0f;
  CEffect* effect = new stand_in_effect_t(D3DXVECTOR3(at.x, at.y, at.z), scale);
  return {.effect = effect, .seconds = stand_in_effect_t::kLifetime};
}

void stand_in_catalogue::set_group2(bool raised) { set_effect_group2_flag(raised); }

}  // namespace tobiro::effects
