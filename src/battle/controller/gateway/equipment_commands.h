// Equipment changed from a menu during a battle: the log tells who equipped
// or took off what, a completed combination announces itself, a revealed
// curse is shown on the stage, and equipping ends the player's action.
// Also the exchange of an inventory entry with the floor item under the
// player, and the menus' own log line.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "battle/controller/gateway/floor_item_commands.h"
#include "game_data/store/camp_item_operations.h"

namespace tobiro::battle::gateway {

// Whether the owner shakes off a curse the equip reveals.
using curse_check_t = std::function<bool(std::int32_t owner)>;
// Ends the player's action after an equipment change; `action_flag` is
// false when a revealed curse took the player's motion. Empty without a
// controller: the change is still made and shown.
using action_end_t = std::function<void(unit::unit_t& player, bool action_flag)>;

// The message id of the first of the player's passives of the kind (58 or
// 59) whose value is set and whose three item filters fit what he wears;
// 0 for none.
std::int32_t equipment_set_text(system_t& system, std::int32_t kind);
// Kind 58's message, else kind 59's; 0 without a player unit.
std::int32_t equipment_message_id(system_t& system);

// handed_over once equipped; a request the inventory refuses answers the
// refusal's code and changes, logs and ends nothing.
result_id equip(system_t& system, const data::equip_ref_t& ref, const curse_check_t& curse_check,
                const action_end_t& end_action);
// done; no turn is spent.
result_id unequip(system_t& system, const data::equip_ref_t& ref);
// The floor item taken and equipped for the owner: handed_over, or refused
// with nothing changed.
result_id equip_floor_item(system_t& system, std::int32_t owner, const data::item_t& value,
                           const curse_check_t& curse_check, const action_end_t& end_action);

// The inventory entry at the index changes places with the floor item
// matching the value: full (the swap's answer) or refused, in which case
// the inventory is exactly as before. `flag` is cleared once swapped.
result_id swap(system_t& system, const data::item_t& floor_value, bool& flag, std::int32_t index);

// A notice box of the interface text (group 0) that keeps the controller
// busy while it is open.
void notice(system_t& system, main_t* controller, std::int32_t text_id, float x_offset);
// A line in the cockpit's log.
void log(system_t& system, std::u16string_view text);

}  // namespace tobiro::battle::gateway
