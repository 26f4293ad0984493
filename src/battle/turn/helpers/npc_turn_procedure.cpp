/*
 * Defines the accessor for the turn procedure's slot, pairs it with the null object and adds it to
 * the slot listing.
 */
#include "battle/turn/helpers/npc_turn_procedure.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<npc_turn_procedure_t>& npc_turn_procedure()
{
  return null_object_slot<npc_turn_procedure_t, null_npc_turn_procedure_t>();
}
const slot_listing listed_npc_turn_procedure{npc_turn_procedure};

}  // namespace tobiro::battle::turn
