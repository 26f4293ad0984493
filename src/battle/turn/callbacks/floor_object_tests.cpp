/*
 * Decides by runtime type, so classes derived from ltrap_t count as well.
 */
#include "battle/turn/callbacks/floor_object_tests.h"

#include "battle/system/lower_objects.h"

namespace tobiro::battle::turn {

bool is_trap(const lower_t& object) { return dynamic_cast<const ltrap_t*>(&object) != nullptr; }

}  // namespace tobiro::battle::turn
