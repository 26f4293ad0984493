#pragma once
// Device lights that effects hold while they live. Each pass that draws
// effects applies them; a light takes the lowest free device index from 1
// up (index 0 stays the scene's).
#include <cstdint>

#include "platform/d3d9.h"

namespace tobiro::effects {

class effect_light_t {
 public:
  effect_light_t();
  // Disables the light it holds.
  ~effect_light_t();
  effect_light_t(const effect_light_t&) = delete;
  effect_light_t& operator=(const effect_light_t&) = delete;

  D3DLIGHT9 light{};
  int32_t index = -1;  // the device light it holds, -1 none
};

// Sets and enables every live effect light on the device.
void apply_effect_lights();
// Disables the light's device light and gives its index up.
void effect_light_release(effect_light_t& light);

}  // namespace tobiro::effects
