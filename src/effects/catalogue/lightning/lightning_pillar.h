#pragma once
// A pillar of lightning over a point: a camera-facing beam, ground glows,
// four standing bolts and rings at once, then for about 0.4 s funnels every
// 0.08 s and pairs of bolts radiating across the screen every 0.02 s, with
// sparks flying out after them. It ends after its 20th bolt step.
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "platform/d3dx9_math.h"

namespace efEffect {

class CHoumeizan : public tobiro::effects::CEffect {
 public:
  static constexpr int kBoltSteps = 20;

  CHoumeizan(const D3DXVECTOR3& position, float size);
  bool Update(double dt) override;

  double duration = 1.0;  // of the beam, glows and standing bolts
  D3DXVECTOR3 position;
  float size;
  int step_count = 0;

 private:
  void make_funnel() const;
  void make_bolt_step(const D3DXMATRIX& across_screen) const;

  periodic_emission funnels_;
  periodic_emission bolt_steps_;
};

}  // namespace efEffect
