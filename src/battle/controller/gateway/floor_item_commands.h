// Items moving between the inventory and the floor during a battle: an item
// laid at the player's feet, an item command (drop, throw) that the
// controller resolves as the player's turn, a floor item taken into the
// inventory, and the player's action on a trap under him.
#pragma once

#include <cstdint>
#include <memory>

#include "camp/io.h"
#include "dungeon/grid.h"
#include "game_data/store/item_record.h"

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle {
class system_t;
class main_t;
class litem_t;
namespace unit {
class unit_t;
}
}  // namespace tobiro::battle

namespace tobiro::battle::gateway {

using result_id = camp::io_t::result_id;

// What an item command hands to the skill use: the player, the floor item
// it acts with, the command's skill, the skill the item performs, and the
// counter the item's fade and the use share.
struct item_command_t {
  std::shared_ptr<unit::unit_t> unit;
  std::shared_ptr<litem_t> object;
  const info::skillinf_t* command_skill = nullptr;
  const info::skillinf_t* action_skill = nullptr;
  std::shared_ptr<int> counter;
};

// Lays one unit of the inventory entry at the player's position for the
// command; false (the stack unchanged) when the entry, the player or a
// skill is missing.
bool prepare_item_command(system_t& system, std::int32_t index, item_command_t& command, std::int32_t command_type);
// The command handed to the controller as the player's turn: handed_over,
// or refused (also without a controller).
result_id drop_item(system_t& system, main_t* controller, std::int32_t index, std::int32_t command_type);

// Lays the whole entry on a free cell beside the player: done, or refused
// with the inventory unchanged. `flag` is cleared once done.
result_id put_down(system_t& system, std::int32_t index, bool& flag);

// The first floor item of the value's id in the player's area that may be
// thrown becomes the command's object; a stack gives up one unit as a new
// floor item first. False when nothing qualifies.
bool prepare_floor_item_command(system_t& system, const data::item_t& value, item_command_t& command,
                                std::int32_t command_type);
// The prepared command handed to the controller as the player's turn.
result_id floor_item_command(system_t& system, main_t* controller, const data::item_t& value,
                             std::int32_t command_type);

struct taken_item_t {
  result_id result = camp::io_t::refused;
  horizontal_t<int> cell{};  // where the item lay
  std::size_t index = 0;     // its inventory entry
};
// Takes the floor item matching the value into the inventory; the taken
// object's message lines go to the log unless `lines_off`.
taken_item_t take_floor_item(system_t& system, const data::item_t& value, bool lines_off);
// done or refused; `flag` is cleared once done.
result_id pick_up(system_t& system, const data::item_t& value, bool& flag);

// The player acts on the trap of the record under him: handed_over, or
// refused without a controller, a player or such a trap.
result_id floor_trap_command(system_t& system, main_t* controller, std::int32_t record_id);

// The cockpit's HP gauge with the player's HP (0 below 1 HP, at most the
// maximum).
void refresh_player_gauge(system_t& system, const unit::unit_t& player);

}  // namespace tobiro::battle::gateway
