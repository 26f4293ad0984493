/*
 * Wakes a trap that is still dormant and adds an igniting suborder to the action, followed by a
 * log line naming the trap.
 */
#include "battle/logic/engine/trap_ignition.h"

#include <cstdint>
#include <memory>

#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/message_names.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {
constexpr std::uint32_t text_trap_ignited = 128;
}

bool ignite_dormant_trap(act::action_t& action, lower_t& object)
{
  auto* trap = dynamic_cast<ltrap_t*>(&object);
  if (!trap || !trap->ext) return false;
  // Cleared so that a later visit to the same trap stops at the test above and neither ignites nor
  // logs it again.
  trap->ext = false;
  auto ignite = std::make_unique<act::ignite_actor_t>();
  ignite->unit = trap->id;
  ignite->ignite = true;
  ignite->with_sound = true;
  action.push_suborder(std::move(ignite));
  bt_message_t message = bt_text_plain(text_trap_ignited);
  unit::bt_message_put_lower(message, *trap);
  action.push_show_log<8>(message.body);
  return false;
}

}  // namespace tobiro::battle::logic
