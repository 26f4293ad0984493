/*
 * Moves items between the inventory and the floor and starts skills from them on behalf of the
 * menus. A command on an item first needs that item as a floor object: prepare_item_command lays
 * one from the inventory, prepare_floor_item_command finds one lying there and splits stacks, and
 * hand_to_controller then runs it as a player's skill turn. Picking up goes through
 * take_floor_item, which the equip and swap commands share. Checks come before changes, and items
 * leave their source only after the new floor object exists.
 */
#include "battle/controller/gateway/floor_item_commands.h"

#include <algorithm>

#include "battle/controller/floor_object_log.h"
#include "battle/controller/gateway/inventory_checks.h"
#include "battle/controller/main.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/unit_base.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/text/bt_text.h"
#include "runtime/inputter.h"

namespace tobiro::battle::gateway {

namespace {

// Placement kinds of population_t::add_item.
constexpr std::int32_t laid_from_inventory = 6;
constexpr std::int32_t split_from_stack = 1;
constexpr std::uint32_t text_put_down = 8;

data::item_list_t& inventory_for_change() { return data::item_section_for_change(data::game_data_store().items); }

bool inside(const data::item_list_t& list, std::int32_t index)
{
  return index >= 0 && std::size_t(index) < list.items.size();
}

void unequip_if_allowed(system_t& system, data::item_list_t& list, std::size_t index, const unit::unit_t& player)
{
  // When can_unequip says no, which includes the usual case of an entry that is not worn, the
  // entry stays as it is and the caller simply goes on.
  if (list.can_unequip(index) != data::item_allowed) return;
  list.unequip(index);
  refresh_player_gauge(system, player);
}

void hand_to_controller(main_t& controller, unit::unit_t& player, const item_command_t& command)
{
  logic::skill_use_t use(command.object, command.object->item, command.command_skill, command.action_skill,
                         command.counter);
  // A menu command has no frame input, so the turn gets a freshly made state.
  inputter::state_t state;
  controller.turns.skill_turn(player, state, use);
}

void remove_floor_object(system_t& system, const std::shared_ptr<lower_t>& object)
{
  // Entries are matched by pointer, not by id or value. If the object was not registered, neither
  // the change count nor its actor on the stage is touched. The caller's shared pointer keeps the
  // object alive, so its id can still be read after the erase.
  if (std::erase_if(system.registry.lowers(), [&](const auto& entry) { return entry.second == object; }) == 0) return;
  system.registry.count_lower_change();
  system.parts.stage->erase_actor(object->id);
}

}  // namespace

void refresh_player_gauge(system_t& system, const unit::unit_t& player)
{
  system.parts.cockpit->player_gauge(player.hp_capped(), player.max_hp());
}

bool prepare_item_command(system_t& system, std::int32_t index, item_command_t& command, std::int32_t command_type)
{
  command.command_skill = item_command_skill(command_type);
  if (!command.command_skill) return false;
  command.unit = player_of(system);
  if (!command.unit) return false;
  data::item_list_t& list = inventory_for_change();
  // The index must pass the range test first, since can_erase and the lines below use it to access
  // the list.
  if (!inside(list, index) || list.can_erase(std::size_t(index)) != data::item_allowed) return false;
  const std::size_t entry = std::size_t(index);
  const info::unitinf_t* record = list.items[entry].record;
  if (!record || !(record->item_flags & item_may_be_put_down)) return false;
  command.action_skill = item_action_skill(system, list.items[entry].id);
  if (!command.action_skill) return false;
  unequip_if_allowed(system, list, entry, *command.unit);
  data::item_t copy = list.items[entry];
  // The item command uses one unit. From a stack of 3 a copy with count 1 is laid and erase_one is
  // called with whole false; a stack of 1 or an individual item passes true. For individual items
  // the shared field holds an owner, so it must not be read as a count.
  if (!copy.individual()) copy.set_count(1);
  const bool whole = copy.individual() || list.items[entry].owner_or_count <= 1;
  command.object = system.population.add_item(*record, command.unit->cell, laid_from_inventory, copy);
  // The inventory gives up the unit only after this test, so a failed placement does not lose the
  // item.
  if (!command.object) return false;
  list.erase_one(entry, whole);
  command.counter = std::make_shared<int>(0);
  system.parts.stage->fade_in(command.object->id, 0.0);
  return true;
}

result_id drop_item(system_t& system, main_t* controller, std::int32_t index, std::int32_t command_type)
{
  // Tested before the preparation, because that already moves the item to the floor and nobody
  // would be there to use it.
  if (!controller) return camp::io_t::refused;
  item_command_t command;
  if (!prepare_item_command(system, index, command, command_type)) return camp::io_t::refused;
  hand_to_controller(*controller, *command.unit, command);
  return camp::io_t::handed_over;
}

result_id put_down(system_t& system, std::int32_t index, bool& flag)
{
  data::item_list_t& list = inventory_for_change();
  if (!inside(list, index)) return camp::io_t::refused;
  const std::size_t entry = std::size_t(index);
  const data::item_t& item = list.items[entry];
  // Only a cursed item that is being worn is held back; a cursed one lying in the inventory can be
  // put down.
  if ((item.equipped() && item.cursed()) || !item.record) return camp::io_t::refused;
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!player) return camp::io_t::refused;
  // The cell is looked for before the unequip, so a lack of room leaves a worn item on its owner.
  const std::optional<horizontal_t<int>> cell = free_cell_around(system, *player, *item.record);
  if (!cell) return camp::io_t::refused;
  unequip_if_allowed(system, list, entry, *player);
  // Copied after the unequip so that the floor gets the entry's present state. Unlike the item
  // command, this lays the whole entry: a stack of 5 lies there as 5 and is erased whole.
  const data::item_t laid = list.items[entry];
  const std::shared_ptr<litem_t> lying = system.population.add_item(*laid.record, *cell, laid_from_inventory, laid);
  if (!lying) return camp::io_t::refused;
  system.rewards.play_drop_presentation(lying->id, 0.0);
  bt_message_t line = bt_text_plain(text_put_down);
  system.parts.cockpit->log(data::append_name(laid, line).body);
  system.parts.stage->play_sound(u"sb050", 1.0);
  flag = false;
  list.erase_one(entry, true);
  return camp::io_t::done;
}

bool prepare_floor_item_command(system_t& system, const data::item_t& value, item_command_t& command,
                                std::int32_t command_type)
{
  command.command_skill = item_command_skill(command_type);
  command.unit = player_of(system);
  if (!command.command_skill || !command.unit) return false;
  std::shared_ptr<litem_t> chosen;
  for (std::shared_ptr<litem_t>& lying : floor_items_in_player_area(system)) {
    // Matching is by item id only, and the first item in the player's area that may be put down
    // and has an action skill is taken; unsuitable ones are passed over, not refused.
    if (lying->item.id != value.id || !lying->record || !(lying->record->item_flags & item_may_be_put_down)) continue;
    command.action_skill = item_action_skill(system, lying->item.id);
    if (!command.action_skill) continue;
    chosen = std::move(lying);
    break;
  }
  if (!chosen) return false;
  if (!chosen->item.individual() && chosen->item.owner_or_count > 1) {
    // The stack gives up its unit only once the split copy lies on the floor.
    data::item_t one = chosen->item;
    one.set_count(1);
    const std::shared_ptr<litem_t> split =
        system.population.add_item(*chosen->record, chosen->cell, split_from_stack, one);
    if (!split) return false;
    // A stack of 3 becomes a lying stack of 2 and a separate single on the same cell, and the
    // command works on the single.
    --chosen->item.owner_or_count;
    system.parts.stage->fade_in(split->id, 0.0);
    command.object = split;
  } else {
    command.object = chosen;
  }
  command.counter = std::make_shared<int>(0);
  return true;
}

result_id floor_item_command(system_t& system, main_t* controller, const data::item_t& value, std::int32_t command_type)
{
  item_command_t command;
  // The controller is tested first, so without one the preparation never runs and no stack is
  // split.
  if (!controller || !prepare_floor_item_command(system, value, command, command_type)) return camp::io_t::refused;
  hand_to_controller(*controller, *command.unit, command);
  return camp::io_t::handed_over;
}

taken_item_t take_floor_item(system_t& system, const data::item_t& value, bool lines_off)
{
  taken_item_t taken;
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!player) return taken;
  const std::shared_ptr<litem_t> lying = find_floor_item(system, value);
  if (!lying) return taken;
  data::item_list_t& list = inventory_for_change();
  // The last check before the first change: up to here a failed take leaves both floor and
  // inventory alone.
  if (list.can_add(lying->item) != data::item_allowed) return taken;
  taken.cell = lying->cell;
  // With no interface the log serves only to build the texts, which go straight to the cockpit
  // below. They are built before the appraisal and keep the wording of that moment.
  lower_message_log_t lines(&system, nullptr);
  lines.add_object(*lying);
  // The index belongs to the list right after this add; callers must use it before changing the
  // list again.
  taken.index = list.add(lying->item);
  appraise_by_passive_144(*player, std::span<data::item_t>(&list.items[taken.index], 1));
  remove_floor_object(system, lying);
  if (!lines_off)
    for (const auto& [text, first] : lines.lines) system.parts.cockpit->log(text);
  taken.result = camp::io_t::done;
  return taken;
}

result_id pick_up(system_t& system, const data::item_t& value, bool& flag)
{
  const result_id result = take_floor_item(system, value, false).result;
  if (result == camp::io_t::done) flag = false;
  return result;
}

result_id floor_trap_command(system_t& system, main_t* controller, std::int32_t record_id)
{
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!controller || !player) return camp::io_t::refused;
  const std::shared_ptr<ltrap_t> trap = find_floor_trap(system, record_id);
  if (!trap) return camp::io_t::refused;
  lower_message_log_t lines(&system, nullptr);
  lines.add_object(*trap);
  step_context_t texts;
  // The trap's lines travel in the context given to the trigger and are logged from there
  // afterwards, so the log shows the context as it stands after the trap has gone off.
  for (const auto& [text, first] : lines.lines) texts.lines.push_back({text, first});
  controller->underfoot.trigger_trap(*trap, *player, texts, false);
  for (const step_context_t::line_t& line : texts.lines) system.parts.cockpit->log(line.text);
  return camp::io_t::handed_over;
}

}  // namespace tobiro::battle::gateway
