// A use that sets off the traps it passes: each trap still dormant wakes
// once, its actor flares up and the log names it.
#pragma once

namespace tobiro::battle {
class lower_t;
}
namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::logic {

// The floor walk's visitor: a dormant trap is woken and presented in the
// action; any other object, and a trap already awake, is passed over.
// Always false, so the walk sees every object.
bool ignite_dormant_trap(act::action_t& action, lower_t& object);

}  // namespace tobiro::battle::logic
