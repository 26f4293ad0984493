#include "battle/controller/pointer_state.h"

#include "runtime/core_stack.h"

namespace tobiro::battle {

bool pointer_active() { return core::core_stack().shown(); }

void make_pointer_inactive() { core::core_stack().refresh_cursor(); }

}  // namespace tobiro::battle
