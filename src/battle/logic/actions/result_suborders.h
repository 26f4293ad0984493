// The sub-order that takes the actors of replaced or departed units off the
// stage. The outcomes of a use and the turn's order records both append it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

// The actors of the units leave, one removal per unit in list order, at
// the hit or, when `late`, at t6. `held` is held until then; a nonzero
// `smoke_size` is applied to each actor just before it goes.
struct erase_actors_t final : suborder_t {
  std::string describe() const override;
  void accept(suborder_visitor_t& visitor) override { visitor.visit(*this); }
  std::vector<std::int32_t> units;
  std::shared_ptr<void> held;
  bool late = false;
  std::int32_t smoke_size = 0;
};

// Keeps the actors shown while their holders live: a replaced unit whose
// actor was still fading stays in view until the new units are there.
struct show_held_actors_so final : suborder_t {
  std::string describe() const override;
  std::vector<std::pair<std::int32_t, std::weak_ptr<void>>> entries;
};

}  // namespace tobiro::battle::act
