#pragma once
// The effect runtime as the services the layers below call: the 3D layers'
// and field objects' effect system and the scenario's and title's effects.
// src/app installs them.
#include <cstdint>

#include "runtime/effect_system.h"
#include "script/script_service_interfaces.h"

namespace tobiro::effects {

class effect_runtime_t : public tobiro::core::effect_system_t {
 public:
  void begin_view() override;
  void end_view() override;
  void update(double dt) override;
  void draw_layer(std::int32_t layer, std::uint32_t groups) override;
};

// The scenario's scene and the title: they advance only the scene group and
// draw layer 5 added onto the picture.
class scenario_effects_t : public effect_service {
 public:
  void update(double step) override;
  bool draw(IDirect3DDevice9Ex& device) override;
  void clear() override;
};

}  // namespace tobiro::effects
