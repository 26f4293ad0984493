#pragma once
// A translucent open cylinder that sinks flat while it widens and turns a
// little: the collapsing ring of light under an aura or a resonance pulse.
// Its top ring is clear, its bottom ring the colour's alpha.
#include <cstdint>

#include "platform/d3dx9_math.h"

namespace tobiro::effects {
class CEffectModel;
}  // namespace tobiro::effects

namespace efEffect {

struct cylinder_pulse {
  D3DXVECTOR3 position;
  D3DXVECTOR3 scale;         // at the start
  D3DXVECTOR3 target_scale;  // at the end of its life
  uint32_t argb = 0;         // both rings; the top ring's alpha is cleared
  float u_repeat = 3.0f;     // times the texture goes around
  uint32_t segments = 12;
  float top_radius = 1.5f;
  const char16_t* texture = u"effect09";
  double lifetime = 0.3;
  int layer = 5;
};

// Turned by a random start angle (one draw); null, with nothing left
// behind, when its mesh cannot be built.
tobiro::effects::CEffectModel* spawn_cylinder_pulse(const cylinder_pulse& pulse);

}  // namespace efEffect
