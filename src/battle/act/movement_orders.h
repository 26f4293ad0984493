// The orders that play a unit's movement on the floor grid: placed on a
// cell at once, walked one cell over its step time, or standing still
// (turning on the spot or marking time).
#pragma once

#include <cstdint>

#include "battle/act/toppable.h"
#include "battle/logic/engine/step_primitives_move_order.h"

namespace tobiro::battle::act {

// +1 when the last parity-fixing step was diagonal, -1 when it was
// straight, 0 before any; kept for the life of the process.
std::int32_t& step_parity();

// The step's time in seconds; a parity-fixing step records its parity.
double step_time(const move_t& move);

// The step walked: the actor turns and runs to the cell over the step's
// time, the camera regarding its unit when the step asks.
void play(move_t& move, context_t& context);

// Puts the actor on the cell facing the direction. The unit's chain tail
// stays where it was, so the unit's next order runs beside the placing.
class imm_move_t final : public toppable_t {
 public:
  using toppable_t::toppable_t;
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::int32_t cell_x = 0;
  std::int32_t cell_y = 0;
  std::int32_t direction = 0;
};

// The unit stands: it turns unless the direction is -1, then runs on the
// spot (`in_place`) or waits, for about half its "RUN2" motion.
class still_t final : public busiable_t, public played_order_t {
 public:
  void accept(order_visitor_t& visitor) override { visitor.visit(*this); }
  void run(context_t& context) override;

  std::int32_t unit = 0;
  std::int32_t direction = -1;
  bool in_place = false;
};

}  // namespace tobiro::battle::act
