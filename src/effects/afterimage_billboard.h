#pragma once
// A billboard that leaves afterimages: every `interval` seconds of its life
// it drops a plain copy of itself where it stands, whose other tracks run
// again from the start over `copy_lifetime`.
#include "effects/billboard.h"

namespace tobiro::effects {

class CBBAfter : public CBillboard {
 public:
  CBBAfter(double lifetime, const BillboardParam& param, int kind);
  bool Update(double dt) override;
  virtual void DropAfterimage();

  double interval = double(0.1f);
  double copy_lifetime;
};

}  // namespace tobiro::effects
