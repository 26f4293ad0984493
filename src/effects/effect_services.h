#pragma once
// The effect runtime as the services the layers below call: the 3D layers'
// and field objects' effect system, the scenario's and title's effects, and
// the camp's link. src/app installs them.
#include <cstdint>

#include "camp/camp_links.h"
#include "runtime/effect_system.h"
#include "script/script_service_interfaces.h"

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

class camp_effect_link_t : public tobiro::camp::effect_link_t {
 public:
  void clear_all_effects() override;
  std::int32_t live_effect_count() override;
  // A rising hit with its sounds at the world point under the point (x, y)
  // of the 1280x720 layout, as deep as the point the camera looks at.
  void spawn_rising_light(tobiro::camp::system_t& system, float x, float y, std::uint32_t colour,
                          float factor) override;
};
