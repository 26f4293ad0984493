/*
 * Lends a unit's equipped weapon to the skill engine for one use made facing backwards. The
 * installed source makes the use, execute_skill runs it against the caller's order list, and the
 * direction saved beforehand is written back last. The turn comes before the query, so the source
 * and the engine both see the unit turned.
 */
#include "battle/uncalled/weapon_turned_use.h"

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/unit_base.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

service_slot<weapon_use_source_t>& weapon_use_source()
{
  return null_object_slot<weapon_use_source_t, null_weapon_use_source_t>();
}
const slot_listing listed_weapon_use_source{weapon_use_source};

bool use_weapon_turned(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user)
{
  if (!user->system) return false;
  const data::item_list_t& items = data::item_section_get(data::game_data_store().items);
  const std::size_t at = items.find_equipped_weapon(user->record ? user->record->id : 0);
  if (at >= items.end()) return false;
  const std::int32_t direction = user->dir;
  // Directions run from 0 to 7, so adding 4 is a half turn: 6 becomes (6 + 4) % 8 = 2.
  user->dir = (direction + 4) % 8;
  // Taken before the source is asked, so a refused use consumes a serial too.
  take_action_serial();
  std::int32_t result = 0;
  if (std::unique_ptr<skill_use_t> use =
          weapon_use_source()->weapon_use_query(*user->system, static_cast<std::int32_t>(at), -1)) {
    use_inputs_t inputs;
    inputs.forced = true;
    inputs.announcement = announce_single;
    std::shared_ptr<act::action_t> order;
    std::uint8_t stray = 0;
    result = execute_skill(orders, order, user, stray, *use, inputs);
  }
  user->dir = direction;
  return result != 0;
}

}  // namespace tobiro::battle::logic
