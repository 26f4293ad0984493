// The tests the turn's steps hand to the floor-object walks.
#pragma once

namespace tobiro::battle {
class lower_t;
}

namespace tobiro::battle::turn {

// A trap of any kind, known to the player or not.
bool is_trap(const lower_t& object);

}  // namespace tobiro::battle::turn
