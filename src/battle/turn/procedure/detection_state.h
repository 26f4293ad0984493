// The detection state of units with passive 79: on while the floor's
// field flags say so or while the unit stands on a detector object. The
// state lives in the unit's battle memory; the stage shows it as an aura
// around the unit's actor.
#pragma once

#include <functional>

namespace tobiro::battle::logic {
class log_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

class detection_rule_t;

struct detection_answer_t {
  bool on = false;
  // When false, `on` means nothing.
  bool changed = false;
};

// Decides the state again and stores it in the memory.
detection_answer_t detection_state(unit::unit_t& unit, logic::log_t& memory, bool has_passive);
// A unit that has lost its passive reports one last "off" and is silent
// from then on. True when the state changed and `changed` was called with
// it; an empty `changed` throws std::bad_function_call.
bool update_detection(unit::unit_t& unit, logic::log_t& memory, const std::function<void(bool on)>& changed);

// The rule the step bookkeeping asks, over the units' battle memories.
detection_rule_t& rules_detection();

}  // namespace tobiro::battle::turn
