#pragma once
// Textured menu quads fade with their vertex alpha: stage 0 takes its alpha
// as texture alpha times diffuse alpha while the guard lives. The device's
// own default takes the texture alpha alone, which would leave fades and
// the blur's weighted copies opaque.
#include "backends/render_guards.h"

namespace menu2 {

class texture_alpha_guard_t {
 public:
  texture_alpha_guard_t();
  ~texture_alpha_guard_t();
  texture_alpha_guard_t(const texture_alpha_guard_t&) = delete;
  texture_alpha_guard_t& operator=(const texture_alpha_guard_t&) = delete;

 private:
  state_entry op_, arg1_, arg2_;
};

}  // namespace menu2
