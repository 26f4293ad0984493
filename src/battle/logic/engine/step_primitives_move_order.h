// The order a one-cell step of a unit leaves for the stage: where the unit
// walks, which way it faces and how long the step takes. The rules fill it;
// the presentation plays it.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/logic/presentation_model.h"

namespace tobiro::battle::act {

class move_t final : public busiable_t {
 public:
  void accept(order_visitor_t& visitor) override { visitor.visit(*this); }

  std::int32_t unit = 0;
  std::int32_t cell_x = 0;
  std::int32_t cell_y = 0;
  // Odd directions are diagonal.
  std::int32_t direction = 0;
  // Seconds; NaN asks for the standard step time.
  double step_time_seconds = std::numeric_limits<double>::quiet_NaN();
  // Bits 0 and 1 of the unit's party flags: the step fixes the walk's
  // parity; the unit is a valet.
  bool fixes_parity = false;
  std::uint8_t valet_byte = 0;
  // The step met a floor object that stops the walk: it keeps the battle
  // busy until its last command has run.
  bool with_counter = false;
  // 0 plain, 1 asked for with a kind, 2 after the controller's check; only
  // the standard time is scaled.
  std::int32_t pace = 0;
  // A unit the camera regards during the step; 0 for none.
  std::int32_t regard = 0;
};

}  // namespace tobiro::battle::act

namespace tobiro::battle::logic {

// The orders of one turn, in the order the stage plays them.
using step_orders_t = std::vector<std::shared_ptr<act::order_t>>;

}  // namespace tobiro::battle::logic
