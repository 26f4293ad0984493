#pragma once
// What a holder sees of the puppet it shows while it draws: besides the
// colour inversion and the replacement placement, the puppet's public handle
// and its render callback. The puppet's implement answers all of them.
#include <cstdint>

#include "puppet/render_param.h"

namespace tobiro::puppet {

class puppet_t;

// The argument of a puppet's render callback.
struct render_callback_param_t {
  virtual ~render_callback_param_t() = default;
  puppet_t* puppet = nullptr;
  bool before = false;  // true before the drawing, false after it
};

struct model_render_callback_param_t : render_callback_param_t {
  int32_t pass = 0;
  int32_t subset = 0;  // INT32_MAX: every subset
  int32_t argument = 0;
};

// The puppet as its holder needs it.
class holder_host_t : public render_param_t {
 public:
  // The public handle, null while the puppet has none.
  virtual puppet_t* public_handle() = 0;
  // Calls the puppet's render callback when it has one; true skips the drawing.
  virtual bool render_callback_skips(const render_callback_param_t& param) = 0;
};

}  // namespace tobiro::puppet
