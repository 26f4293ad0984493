#pragma once
// A billboard sized in screen pixels: placed at a screen point (x, y, depth
// z), or, with `projected` set, at its world position's screen point.
#include "effects/billboard.h"

namespace tobiro::effects {

class C2DPlane : public CBillboard {
 public:
  C2DPlane(double lifetime, const BillboardParam& param, int kind, bool projected);
  int BuildVertices(void* out) const override;

  bool projected;
};

}  // namespace tobiro::effects
