// The passives a floor appends to every unit on it: one shared object,
// built when the first unit asks after the last one let go, and an empty
// one for objects, which the floor's passives never reach.
#pragma once

#include <memory>

#include "game_data/store/append_conditions.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::unit {

// The object shared by units that hold one, else a new one: every
// passive record of 0x2400002F under its kind while the floor's append
// switch is on, else empty.
std::shared_ptr<const data::append_conditions_t> shared_append_conditions(const system_t* system);
const std::shared_ptr<const data::append_conditions_t>& empty_append_conditions();
// Forgets the shared object, so that the next query builds a fresh one.
void reset_append_conditions();

}  // namespace tobiro::battle::unit
