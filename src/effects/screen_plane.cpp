/*
 * Builds a screen-sized quad, taking the position either as screen coordinates directly or from
 * the projection of a world point.
 */
#include "effects/screen_plane.h"

#include "effects/effect_view.h"

namespace tobiro::effects {

C2DPlane::C2DPlane(double lifetime_, const BillboardParam& param, int kind_, bool projected_)
    : CBillboard(lifetime_, param, kind_), projected(projected_)
{
}

int C2DPlane::BuildVertices(void* out) const
{
  auto* v = static_cast<billboard_vertex_t*>(out);
  const D3DXVECTOR3& p = current.position;
  if (!projected) {
    write_corners(v, p.x, p.y, p.z, 1.0f, current.width, current.height, 0);
    return 4;
  }
  const CEffectView& view = effect_view;
  const clip_point_t clip = project(p);
  // Tested before the division by w; a hidden point yields no vertices, which callers must accept
  // as a count of 0.
  if (clip.z < 0.0f) return 0;
  const float rhw = 1.0f / clip.w;
  write_corners(v, (clip.x * rhw + view.offset_x) * view.half_width, (view.offset_y - clip.y * rhw) * view.half_height,
                p.z / clip.w, 1.0f, current.width, current.height, 0);
  return 4;
}

}  // namespace tobiro::effects
