// The white flash of the whole screen that ends a refine or a valet's
// growth: drawn after every mode, the camp's menus included, and fading
// out over half a second of running frames.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/advancer.h"
#include "runtime/noncopyable.h"
#include "runtime/suicider.h"
#include "shell/draw_hooks.h"

namespace tobiro::camp {

class system_t;

// Draws the object after the modes, later registrations after earlier
// ones, while it lives.
class has_toplevel_draw_t : public noncopyable, public top_level_drawable {
 public:
  has_toplevel_draw_t() { AddTopLevelDrawHook(top_level_draw_trampoline, this); }
  ~has_toplevel_draw_t() override { RemoveTopLevelDrawHook(this); }
};

class solid_flash_t : public advancer::node_t, public suicider::node_t, public has_toplevel_draw_t {
 public:
  // Counts only the frames in which the mode runs; goes at the end.
  void advance(const inputter::state_t& state) override;
  void draw_top_level() override;
  // The colour drawn now: the alpha falls from the colour's own to 0.
  std::uint32_t drawn_colour() const;

  std::uint32_t colour = 0xFFFFFFFFu;
  double duration = 0.5;
  double elapsed = 0.0;
};

// The system keeps the flash until it has faded; callers drop the pointer.
std::shared_ptr<solid_flash_t> make_solid_flash(system_t& system);

}  // namespace tobiro::camp
