// The full-screen effects the cockpit starts and ends. The null object
// starts none, so a dark request darkens nothing; the game installs the
// real darkening.
#pragma once

#include <memory>

#include "foundation/service_slot.h"

namespace tobiro::Interface {

class dark_t;
class implement_t;

class screen_effects_t {
 public:
  virtual ~screen_effects_t() = default;
  // A darkening of the screen at the level; it lives in the stage's core.
  virtual std::shared_ptr<dark_t> make_dark(implement_t& stage, float level) = 0;
  // Tells a running darkening to fade out and end.
  virtual void end_dark(dark_t& dark) = 0;
};

// The screen never darkens.
class null_screen_effects_t : public screen_effects_t {
 public:
  std::shared_ptr<dark_t> make_dark(implement_t&, float) override { return nullptr; }
  void end_dark(dark_t&) override {}
};

service_slot<screen_effects_t>& screen_effects();

// The darkening of the scene (dark_t) in the stage's core.
screen_effects_t& hud_screen_effects();

}  // namespace tobiro::Interface
