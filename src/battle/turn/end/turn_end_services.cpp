/*
 * Holds the accessor through which the turn ends reach their services, and the null object's three
 * builders that log their absence. Those builders append no orders; they pass a flag of their own
 * to note_missing_builder, which logs on the first call and returns early afterwards.
 */
#include "battle/turn/end/turn_end_services.h"

#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

// Each builder that nothing implements says so once, not at every turn end.
void note_missing_builder(bool& noted, const char* what)
{
  if (noted) return;
  noted = true;
  debug_log("turn end: no %s is installed; nothing is shown for it", what);
}

void null_turn_end_services_t::passive32_refresh(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/,
                                                 unit::unit_t* /*related*/)
{
  // The flag is local to this function, so the three builders are noted independently, once per
  // run of the program and not per battle.
  static bool noted = false;
  note_missing_builder(noted, "passive-32 refresh");
}

void null_turn_end_services_t::world_effect_orders(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/,
                                                   std::int32_t /*bits_before*/, std::int32_t /*bits_now*/,
                                                   std::int32_t /*combined*/, unit::unit_t* /*related*/)
{
  static bool noted = false;
  note_missing_builder(noted, "world-effect order builder");
}

void null_turn_end_services_t::ended_trap_orders(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/,
                                                 const std::vector<std::shared_ptr<lower_t>>& /*traps*/,
                                                 unit::unit_t* /*related*/)
{
  static bool noted = false;
  note_missing_builder(noted, "ended-trap order builder");
}

service_slot<turn_end_services_t>& turn_end_services()
{
  return null_object_slot<turn_end_services_t, null_turn_end_services_t>();
}
// Hands over the accessor itself, not the slot it returns.
const slot_listing listed_turn_end_services{turn_end_services};

}  // namespace tobiro::battle::turn
