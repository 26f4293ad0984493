#pragma once
// What the cores' 3D layers, the field objects and the camp call of the
// effect system. The effect system sits above them and installs itself in
// this slot; until it does, the null one answers and there are no effects.
#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::core {

class effect_system_t {
 public:
  virtual ~effect_system_t() = default;
  // Captures the frame's view and applies the effect lights.
  virtual void begin_view() = 0;
  // Clears the view's two active flags.
  virtual void end_view() = 0;
  // Advances the effects of the groups that effect_switches lets through.
  virtual void update(double dt) = 0;
  virtual void draw_layer(std::int32_t layer, std::uint32_t groups) = 0;
};

// No effect system: nothing is advanced or drawn.
class null_effect_system_t : public effect_system_t {
 public:
  void begin_view() override {}
  void end_view() override {}
  void update(double) override {}
  void draw_layer(std::int32_t, std::uint32_t) override {}
};

service_slot<effect_system_t>& effect_system();

// What the 3D layer tells the effect system while it calls it.
struct effect_switches_t {
  std::uint8_t group2 = 0;          // marks 3D rendering for the effects
  std::uint32_t update_filter = 0;  // 0: every group
};
extern effect_switches_t effect_switches;

}  // namespace tobiro::core
