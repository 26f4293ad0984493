// Orders that hold stage objects until the presentation reaches them, so
// the objects go in step with the animation.
#pragma once

#include <memory>
#include <vector>

#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::act {

class discard_t : public toppable_t {
 public:
  discard_t() = default;
  // For the unit, waiting for every running command, holding the object.
  discard_t(std::int32_t unit, std::shared_ptr<void> object);
  // Nothing to do without objects.
  bool guard() override { return !objects.empty(); }
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  std::vector<std::shared_ptr<void>> objects;
};

class waited_discard_t : public discard_t {
 public:
  waited_discard_t(double wait, std::int32_t unit, std::shared_ptr<void> object);
  tail_t body(Interface::interface_t& iface, tail_t prev) override;

  double wait = 0.0;
};

std::shared_ptr<discard_t> make_discard(std::int32_t unit, std::shared_ptr<void> object);

}  // namespace tobiro::battle::act
