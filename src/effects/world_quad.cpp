/*
 * Turns a billboard's current state into four world-space vertices on the CPU. BuildVertices picks
 * a matrix, places the corners around the anchor and transforms them, so both a manager's batch
 * and the quad's own Draw need an identity world matrix. The sprite variant only changes the
 * texture rectangle that BuildVertices later reads.
 */
#include "effects/world_quad.h"

#include "backends/d3d_app.h"
#include "backends/geometry_helpers.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/world_orientation.h"

namespace tobiro::effects {

CPrimitive::CPrimitive(double lifetime_, const BillboardParam& param, int kind_, const D3DXVECTOR3& axis_, bool orient_)
    : CBillboard(lifetime_, param, kind_), axis(axis_), orient(orient_)
{
}

int CPrimitive::BuildVertices(void* out) const
{
  D3DXMATRIX world;
  if (face_camera) {
    // Toward the eye itself, not along the view direction, so that streaks
    // off the centre of the screen still show their face.
    const D3DXVECTOR3 facing = g_d3d_app != nullptr ? g_d3d_app->eye - current.position : effect_view.direction * -1.0f;
    D3DXMATRIX place;
    quad_axis_rotation(&world, axis, facing);
    D3DXMatrixTranslation(&place, current.position.x, current.position.y, current.position.z);
    world = world * place;
  } else {
    world = oriented_world(current.position, current.roll, orient, axis);
  }
  const float w = current.width, h = current.height;
  // Width and height are half extents, and the anchor shifts the quad against its position. Anchor
  // 0 spans -w to w; anchor_x 1 spans -2w to 0, putting the position on the right edge, and
  // anchor_y 1 puts it on the bottom edge.
  const float left = -(1.0f + current.anchor_x) * w, right = (1.0f - current.anchor_x) * w;
  const float top = (1.0f + current.anchor_y) * h, bottom = -(1.0f - current.anchor_y) * h;
  const uv_rect_t uv = texture_rect();
  // This order, top pair then bottom pair, is what the two-triangle strip in Draw needs.
  const float corners[4][4] = {
      {left, top, uv.left, uv.top},
      {right, top, uv.right, uv.top},
      {left, bottom, uv.left, uv.bottom},
      {right, bottom, uv.right, uv.bottom},
  };
  const uint32_t colour = vertex_colour();
  auto* v = static_cast<world_quad_vertex_t*>(out);
  for (int i = 0; i < 4; ++i) {
    D3DXVECTOR3 p;
    const D3DXVECTOR3 local(corners[i][0], corners[i][1], 0.0f);
    D3DXVec3TransformCoord(&p, &local, &world);
    v[i] = {p.x, p.y, p.z, colour, 0u, corners[i][2], corners[i][3]};
  }
  return 4;
}

bool CPrimitive::Draw()
{
  world_quad_vertex_t vertices[4];
  BuildVertices(vertices);
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr) return true;
  D3DXMatrixIdentity(&g_d3d_app->world);
  device->SetTransform(D3DTS_WORLD, &g_d3d_app->world);
  device->SetFVF(GetFVF());
  set_effect_texture(texture.get());
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, GetStride());
  return true;
}

CPRSprite::CPRSprite(double lifetime_, const BillboardParam& param, int kind_, const D3DXVECTOR3& axis_, bool orient_,
                     const sprite_animation_t& animation_)
    : CPrimitive(lifetime_, param, kind_, axis_, orient_), animation(animation_)
{
}

bool CPRSprite::Update(double dt)
{
  // map must start from the untouched rectangle; starting from the last frame's result would apply
  // the animation on top of itself.
  current.uv = initial.uv;
  const bool alive = CPrimitive::Update(dt);
  current.uv = animation.map(current.uv, time);
  return alive;
}

}  // namespace tobiro::effects
