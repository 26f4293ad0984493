// A unit's one-cell step on the stage: after the unit's earlier orders it
// turns to the step's direction and walks to the cell. A step without a
// time of its own takes the standard quarter second.
#include <cmath>

#include "battle/act/context.h"
#include "battle/logic/engine/step_primitives_move_order.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {
constexpr double standard_step_time = 0.25;
}

void move_t::run(context_t& context)
{
  tail_t node = context.begin_unit(unit);
  if (!node || !context.iface) return;
  const double time = std::isnan(step_time) ? standard_step_time : step_time;
  std::shared_ptr<driver::node_t> last = node->push(context.iface->turn(unit, std::uint32_t(direction), false, false));
  last = last->push(context.iface->run(unit, {cell_x, cell_y}, time));
  context.tails[unit] = last;
}

}  // namespace tobiro::battle::act
