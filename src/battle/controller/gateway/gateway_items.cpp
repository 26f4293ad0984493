/*
 * Passes the inventory, floor and equipment operations to the free functions of the gateway
 * namespace, which hold the rules and give the answers. Each call adds the running system, except
 * appraise, and those that spend the player's turn or end his action add the controller as well.
 * `system` is dereferenced without a test, so these calls need a gateway built over a battle.
 * `main` may be null, and the functions receiving it deal with that.
 */
#include <functional>

#include "battle/controller/gateway/equipment_commands.h"
#include "battle/controller/gateway/floor_item_commands.h"
#include "battle/controller/gateway/gateway.h"
#include "battle/controller/gateway/inventory_checks.h"
#include "battle/controller/main.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {

namespace {

// Equipping ends the player's action through the controller; without one
// the change is still made and shown.
gateway::action_end_t action_end(main_t* main)
{
  if (!main) return {};
  // The callback carries the plain controller pointer, so it must not be kept longer than the
  // controller lives.
  return [main](unit::unit_t& player, bool action_flag) { main->turns.end_player_action(player, action_flag); };
}

}  // namespace

void io_t::appraise(const item_t& item) { gateway::appraise(item); }
void io_t::auto_appraise() { gateway::auto_appraise(*system); }
bool io_t::can_use_item(std::int32_t index) { return gateway::can_use_item(*system, index); }
std::int32_t io_t::item_use_state(std::int32_t index) { return gateway::can_use_item_at(*system, index); }

bool io_t::battle_item_check_a(std::int32_t index, std::int32_t mode)
{
  return gateway::item_command_safe(*system, index, mode);
}

bool io_t::battle_item_check_b(std::int32_t index, std::int32_t mode)
{
  return gateway::item_command_safe_ex(*system, index, mode);
}

bool io_t::battle_item_check_c(std::int32_t index, bool strict)
{
  return gateway::can_put_down(*system, index, strict);
}
bool io_t::battle_item_check_d(std::int32_t index) { return gateway::has_free_cell(*system, index); }

camp::io_t::result_id io_t::battle_item_action_a(std::int32_t index, std::int32_t, std::int32_t mode)
{
  // `mode` travels on as the command type. This path lays down a single unit and costs a turn,
  // while battle_item_action_c lays the whole entry down at once.
  return gateway::drop_item(*system, main, index, mode);
}

camp::io_t::result_id io_t::battle_item_action_c(std::int32_t index, std::int32_t)
{
  // put_down clears this flag on success, but the caller gave none to report to, so the result
  // alone carries the outcome.
  bool flag = true;
  return gateway::put_down(*system, index, flag);
}

camp::io_t::result_id io_t::equip(const equip_ref_t& ref, std::int32_t)
{
  // The passive is asked through a callback, so the equipment code gets the live answer for the
  // player's unit and the stored one for other owners. The callback captures this gateway and is
  // valid only as long as it exists.
  return gateway::equip(
      *system, ref, [this](std::int32_t owner) { return unit_has_passive_107(owner); }, action_end(main));
}

camp::io_t::result_id io_t::unequip(const equip_ref_t& ref) { return gateway::unequip(*system, ref); }
bool io_t::can_use_underfoot(const item_t& item) { return gateway::can_use_floor_item(*system, item); }
bool io_t::can_handle_underfoot(const item_t& item) { return gateway::can_put_down_value(*system, item); }

bool io_t::can_equip_underfoot(std::int32_t owner, const item_t& item)
{
  return gateway::can_equip_floor_item(*system, owner, item);
}

bool io_t::can_pick_up(const item_t& item) { return gateway::can_pick_up(*system, item); }
// A swap has two halves asked separately: here the inventory entry by its index, in
// can_swap_underfoot the floor item by its value.
bool io_t::can_swap_with(std::int32_t index) { return gateway::inventory_entry_present(*system, index); }
bool io_t::can_swap_underfoot(const item_t& item) { return gateway::item_value_exchangeable(*system, item); }
bool io_t::can_use_object(std::int32_t object) { return gateway::floor_trap_present(*system, object); }

camp::io_t::result_id io_t::handle_underfoot(const item_t& item, bool&, std::int32_t, std::int32_t mode)
{
  // The caller's flag stays as it was, because the item is only handed to the controller here;
  // pick_up, which finishes at once, does pass its flag on.
  return gateway::floor_item_command(*system, main, item, mode);
}

camp::io_t::result_id io_t::equip_underfoot(std::int32_t owner, const item_t& item, bool&)
{
  return gateway::equip_floor_item(
      *system, owner, item, [this](std::int32_t unit_id) { return unit_has_passive_107(unit_id); }, action_end(main));
}

camp::io_t::result_id io_t::pick_up(const item_t& item, bool& flag) { return gateway::pick_up(*system, item, flag); }

camp::io_t::result_id io_t::swap(const item_t& underfoot, bool& sound, std::int32_t index)
{
  return gateway::swap(*system, underfoot, sound, index);
}

camp::io_t::result_id io_t::use_object(std::int32_t object)
{
  return gateway::floor_trap_command(*system, main, object);
}

void io_t::notice(std::int32_t text_id, std::int32_t options)
{
  // The number is handed on as a float, which keeps whole values exact up to 16777216.
  gateway::notice(*system, main, text_id, static_cast<float>(options));
}

void io_t::log(std::int32_t text_id) { gateway::log(*system, bt_text_view(0, static_cast<std::uint32_t>(text_id))); }

}  // namespace tobiro::battle
