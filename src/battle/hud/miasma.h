// The steady coloured haze over the battle: each level shows the alpha its
// configuration entry gives, approached gradually or at once. It lives as
// long as the core.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/advancer.h"
#include "runtime/suicider.h"

namespace tobiro::core {
class core_t;
}
namespace tobiro::widget {
class image_box_t;
}

namespace tobiro::Interface {

class miasma_t : public suicider::node_t, public advancer::node_t {
 public:
  miasma_t(const std::shared_ptr<miasma_t>& self, core::core_t& core);

  // A negative level, or one past the configured ones, selects the last.
  void set(std::int32_t level, bool immediate);
  void advance(const inputter::state_t& state) override;
  void apply();

  struct approach_t {
    std::int32_t target = 0;
    double current;
    bool moving = false;
  };
  approach_t alpha;
  bool active = false;
  std::shared_ptr<widget::image_box_t> image;
};

}  // namespace tobiro::Interface
