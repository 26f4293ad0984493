/*
 * Gets a battle's parts from the maker in the slot and completes them, so that stage, cockpit,
 * turn code and controller maker are all set on return.
 */
#include "battle/system/null_battle_parts.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<battle_parts_maker_t>& battle_parts_maker()
{
  return null_object_slot<battle_parts_maker_t, null_battle_parts_maker_t>();
}
const slot_listing listed_battle_parts_maker{battle_parts_maker};

battle_parts_t make_battle_parts(system_t& system)
{
  battle_parts_t parts = battle_parts_maker()->make(system);
  // Each part is tested on its own, so a maker may supply a stage and leave the cockpit empty.
  if (!parts.stage) parts.stage = std::make_shared<null_stage_t>();
  if (!parts.cockpit) parts.cockpit = std::make_shared<null_cockpit_t>();
  if (!parts.turn_code) parts.turn_code = std::make_shared<null_turn_code_t>();
  if (!parts.controller) parts.controller = std::make_shared<null_controller_maker_t>();
  return parts;
}

}  // namespace tobiro::battle
