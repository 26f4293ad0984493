#pragma once
// A billboard that is one world-space triangle: three corners around its
// position, each with its own texture offset and colour. Shattered models
// fly apart as these.
#include "effects/billboard.h"

namespace tobiro::effects {

class CTriangle : public CBillboard {
 public:
  CTriangle(double lifetime, const BillboardParam& param, int kind);
  // The three corners, then the third again so that the quad indexing of a
  // batch stays aligned; 0 when any corner is behind the camera.
  int BuildVertices(void* out) const override;
  bool Draw() override;

  D3DXVECTOR3 corners[3];         // relative to the position
  D3DXVECTOR2 corner_uv[3] = {};  // added to the texture rectangle's left u and top v
  uint32_t corner_colour[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};  // alpha scaled by the current alpha
  bool orient = false;
  D3DXVECTOR3 axis{0, 1, 0};
};

}  // namespace tobiro::effects
