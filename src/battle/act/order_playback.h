// The playback of an order list's records, reached through their visitor:
// the rules' actions and steps, and the orders the presentation makes for
// itself, each played inside the run context.
#pragma once

#include "battle/act/context.h"
#include "battle/logic/presentation_model.h"

namespace tobiro::battle::act {

// Plays an order inside the run context: an action's presentation, whose
// start node the run drops, a step, or an order that plays itself.
void play_order(order_t& order, context_t& context);

}  // namespace tobiro::battle::act
