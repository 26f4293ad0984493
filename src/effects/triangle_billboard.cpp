/*
 * Projects a world triangle into screen vertices, in the four-vertex form that batches of quads
 * expect, and can also draw it alone. Draw goes through BuildVertices, so both ways show the same
 * triangle.
 */
#include "effects/triangle_billboard.h"

#include "backends/d3d_app.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/world_orientation.h"

namespace tobiro::effects {

CTriangle::CTriangle(double lifetime_, const BillboardParam& param, int kind_) : CBillboard(lifetime_, param, kind_) {}

int CTriangle::BuildVertices(void* out) const
{
  const CEffectView& view = effect_view;
  const D3DXMATRIX world = oriented_world(current.position, current.roll, orient, axis);
  const uv_rect_t uv = texture_rect();
  const uint32_t alpha = current.colour >> 24;
  // Collected here first, so that out stays untouched when a later corner turns out to be hidden.
  billboard_vertex_t v[3];
  for (int i = 0; i < 3; ++i) {
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &corners[i], &world);
    const clip_point_t clip = project(p);
    if (clip.z < 0.0f) return 0;
    const float rhw = 1.0f / clip.w;
    // Alphas multiply as fractions of 255: 128 and 128 give 64. The red, green and blue come from
    // the corner alone.
    const uint32_t colour = ((corner_colour[i] >> 24) * alpha / 255) << 24 | (corner_colour[i] & 0x00FFFFFFu);
    v[i] = {(clip.x * rhw + view.offset_x) * view.half_width,
            (view.offset_y - clip.y * rhw) * view.half_height,
            clip.z * rhw,
            rhw,
            colour,
            view.fog.enabled ? fog_vertex_factor(view.fog, clip.w, 0) : 0u,
            uv.left + corner_uv[i].x,
            uv.top + corner_uv[i].y};
  }
  auto* to = static_cast<billboard_vertex_t*>(out);
  to[0] = v[0];
  to[1] = v[1];
  to[2] = v[2];
  to[3] = v[2];
  return 4;
}

bool CTriangle::Draw()
{
  billboard_vertex_t vertices[4];
  // False means there was nothing to show; a missing device still returns true.
  if (BuildVertices(vertices) == 0) return false;
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr) return true;
  device->SetFVF(GetFVF());
  set_effect_texture(texture.get());
  // One triangle uses the first three vertices and ignores the repeated fourth.
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, GetStride());
  return true;
}

}  // namespace tobiro::effects
