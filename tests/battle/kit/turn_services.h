// The turn procedure's services as the game installs them: the unit steps
// go through the turn dispatch and the turn's record of the units' cells,
// and the rules' reports become the turn's orders.
#pragma once

#include "battle/logic/presentation_orders.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "battle/turn/procedure/npc_turn.h"
#include "foundation/service_slot.h"

namespace battle_kit {

struct turn_services_t {
  scoped_install<tobiro::battle::turn::npc_turn_procedure_t> steps{tobiro::battle::turn::npc_turn_procedure(),
                                                                   tobiro::battle::turn::turn_step_procedure()};
  scoped_install<tobiro::battle::logic::order_sinks_t> sinks{tobiro::battle::logic::order_sinks(),
                                                             tobiro::battle::turn::turn_order_sinks()};
};

}  // namespace battle_kit
