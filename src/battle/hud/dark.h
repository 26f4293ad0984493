// The darkening of the 3D scene: a directional light of negative colour
// along the camera's view, and the ambient colour dimmed by the same level.
// It fades in over 0.75 s, holds until told to end, fades out over 1.5 s
// and removes itself; its removal always gives back the light slot and the
// ambient colour.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/service_slot.h"
#include "platform/d3d9_types.h"
#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::Interface {

class implement_t;

class dark_t : public suicider::node_t, public advancer::node_t, public suicider::has_on_suicide {
 public:
  static constexpr double kFadeIn = 0.75;
  static constexpr double kFadeOut = 1.5;
  enum state_t : std::int32_t { fading_in = 0, holding = 1, fading_out = 2, finished = 3 };

  dark_t(const std::shared_ptr<dark_t>& self, implement_t& stage, float level);

  void advance(const inputter::state_t& state) override;
  void on_suicide(bool all) override;
  // Puts the level on the scene's light and ambient.
  void apply();
  // Lets it fade out and end.
  void end() { held = false; }

  std::int32_t state = fading_in;
  bool held = true;
  double target;
  double elapsed = 0.0;
  double level = 0.0;
  std::int32_t light_slot = -1;
  D3DLIGHT9 light{};
  bool enabled = true;
  implement_t* stage;

 private:
  void step_fade_out();
};

// How strongly the current floor darkens: the floor's settings scale every
// level (1 leaves it, 0 darkens nothing). Stays empty: no floor record holds
// the scale, so every floor darkens fully.
class floor_darkness_t {
 public:
  virtual ~floor_darkness_t() = default;
  virtual float dark_scale(const implement_t& stage) = 0;
};

class null_floor_darkness_t : public floor_darkness_t {
 public:
  float dark_scale(const implement_t&) override { return 1.0f; }
};

service_slot<floor_darkness_t>& floor_darkness();

}  // namespace tobiro::Interface
