// Which of an action's subjects stands for a unit when the unit was taken
// up more than once: the one added last.
#pragma once

#include <cstdint>

namespace tobiro::battle::act {
class action_t;
struct subject_t;
}  // namespace tobiro::battle::act

namespace tobiro::battle::turn {

// Null when no subject is the unit's.
act::subject_t* last_subject_of(act::action_t& action, std::int32_t unit_id);

}  // namespace tobiro::battle::turn
