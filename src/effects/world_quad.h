#pragma once
// Billboards that are quads in the world rather than on the screen: the
// quad lies in its local XY plane around its position and is turned by the
// orientation rules of world triangles, or, with `face_camera`, stood along
// its axis and turned about it toward the camera (a streak). The device
// transforms and fogs them as it does any world geometry.
#include "effects/billboard.h"

namespace tobiro::effects {

struct world_quad_vertex_t {
  float x, y, z;
  uint32_t colour, specular;
  float u, v;
};
inline constexpr uint32_t kWorldQuadFvf = 0x1C2;
inline constexpr uint32_t kWorldQuadStride = sizeof(world_quad_vertex_t);

class CPrimitive : public CBillboard {
 public:
  CPrimitive(double lifetime, const BillboardParam& param, int kind, const D3DXVECTOR3& axis, bool orient);
  int BuildVertices(void* out) const override;
  bool Draw() override;
  uint32_t GetFVF() const override { return kWorldQuadFvf; }
  uint32_t GetStride() const override { return kWorldQuadStride; }

  D3DXVECTOR3 axis;
  bool orient;
  bool face_camera = false;
};

// A world quad animated over a sprite sheet, as CBBSprite is on the screen.
class CPRSprite : public CPrimitive {
 public:
  CPRSprite(double lifetime, const BillboardParam& param, int kind, const D3DXVECTOR3& axis, bool orient,
            const sprite_animation_t& animation);
  bool Update(double dt) override;

  sprite_animation_t animation;
};

}  // namespace tobiro::effects
