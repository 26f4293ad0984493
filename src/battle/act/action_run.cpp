// An action's presentation: laid out by the presentation builder; the run
// of an order list drops the start node it gives.
#include "battle/act/action_presentation.h"
#include "battle/act/context.h"
#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

void action_t::run(context_t& context) { build_presentation(*this, context); }

}  // namespace tobiro::battle::act
