// One skill use laid out as one timed show: the camera and the user's turn
// and charge lead in, the user's motion sets the moments of the timeline,
// then the targets, voices, sub-orders and fallen units take their places
// on it, and waits keep every unit busy until its part is over.
#pragma once

#include "battle/act/context.h"

namespace tobiro::battle::act {

class action_t;

// Links the action's commands into the stage's driver graph; gives the
// start of its timeline after the lead-in (null when the action could not
// start).
tail_t build_presentation(action_t& action, context_t& context);

}  // namespace tobiro::battle::act
