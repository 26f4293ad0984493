#include "battle/turn/procedure/landing_step.h"

namespace tobiro::battle::turn {

bool player_landing_step(act::order_list_t& /*orders*/, unit::unit_t& /*player*/) { return false; }

}  // namespace tobiro::battle::turn
