#pragma once
// What a holder may ask of its puppet while it draws: whether the colours
// are inverted, and the replacement placement of a puppet drawn with a top
// offset.
#include "platform/d3dx9_math.h"

namespace tobiro::puppet {

struct render_param_record_t {
  D3DXVECTOR3 position;
  float horizontal = 1.0f;
  float vertical = 1.0f;
};

class check_invert_t {
 public:
  virtual ~check_invert_t() = default;
  virtual bool check_invert() = 0;
};

class render_param_t : public virtual check_invert_t {
 public:
  virtual bool has_render_param() const = 0;
  virtual void render_param(render_param_record_t& out) = 0;
};

}  // namespace tobiro::puppet
