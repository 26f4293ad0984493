/*
 * Changes equipment in the stored inventory during a battle and carries each change over to the
 * battle's log, gauge and stage. Equipping from the menu and equipping from the floor meet in
 * equip_entry, which asks the inventory for permission, equips, logs, and leaves the consequences
 * to post_equipment_change, whose last step is the callback that ends the action. The floor
 * variants first move the item into the inventory through take_floor_item and go on with the index
 * it returns. Taking off and swapping never call that callback. Whenever owner fields are written
 * directly here, the player cache has to be invalidated as well.
 */
#include "battle/controller/gateway/equipment_commands.h"

#include <array>
#include <span>
#include <vector>

#include "battle/controller/gateway/inventory_checks.h"
#include "battle/controller/main.h"
#include "battle/hud/one_shot_effects.h"
#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/field_appraisal.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/procedure/player_view_refresh.h"
#include "battle/unit/unit_base.h"
#include "game_data/interface/msgbox.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "runtime/driver.h"

namespace tobiro::battle::gateway {

namespace {

constexpr std::uint32_t text_equipped_own = 126;
constexpr std::uint32_t text_unequipped_own = 127;
constexpr std::uint32_t text_equipped_other = 294;
constexpr std::uint32_t text_unequipped_other = 295;
constexpr std::uint32_t text_curse_revealed = 131;
constexpr std::uint32_t text_swapped = 135;
constexpr std::int32_t curse_effect = 34;
constexpr std::int32_t curse_motion = 11;
constexpr double curse_wait = 0.75;

data::item_list_t& inventory() { return data::item_section_get(data::game_data_store().items); }
data::item_list_t& inventory_for_change() { return data::item_section_for_change(data::game_data_store().items); }

std::int32_t current_player_id() { return data::get_integer_value(data::current_player_entry); }

void log_equip_line(system_t& system, std::int32_t owner, const data::item_t& item, bool equipping)
{
  // The wearer is named only when it is not the current player: the texts for the player's own
  // change get the item name alone, the other two get the unit as well.
  const bool own = owner == current_player_id();
  const std::uint32_t key = own ? (equipping ? text_equipped_own : text_unequipped_own)
                                : (equipping ? text_equipped_other : text_unequipped_other);
  bt_message_t line = bt_text_plain(key);
  data::append_name(item, line);
  if (!own) bt_message_put_unit(line, std::uint32_t(owner));
  system.parts.cockpit->log(line.body);
}

// The curse shows on the player's area: the one-shot effect, the player's
// motion when he wears it himself, and a pause.
void show_revealed_curse(system_t& system, const unit::unit_t& player, bool on_player)
{
  Interface::interface_t* stage = stage_interface_of(system);
  // Without a stage the curse is still logged by the caller; only the effect, motion and pause are
  // left out.
  if (!stage) return;
  const std::shared_ptr<driver::container_t> driver = stage->driver();
  const h_rect_t<int> area = player.footprint();
  if (std::shared_ptr<driver::node_t> effect =
          Interface::one_shot_effects()->play_singly(*stage, curse_effect, area, player.id, area))
    driver->push(std::move(effect));
  if (on_player) driver->push(stage->motion(player.id, curse_motion, {}, {}, true));
  driver->push(std::static_pointer_cast<driver::node_t>(stage->make_wait_time(curse_wait)));
}

// The floor's copies of the kind and those enemies carry become known too;
// each floor item shows its true name over it.
void appraise_field_copies(system_t& system, std::int32_t item_id)
{
  Interface::interface_t* stage = stage_interface_of(system);
  logic::appraise_field_items(
      system,
      [stage](litem_t& field_item, data::item_t& item) {
        if (stage)
          stage->driver()->push(stage->footer_text(
              field_item.id, std::u16string(data::display_name(item, data::short_name_style).view())));
      },
      [item_id](std::int32_t id) { return id == item_id; });
}

result_id post_equipment_change(system_t& system, std::int32_t owner, data::item_result result, std::int32_t item_id,
                                const action_end_t& end_action)
{
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!player) return camp::io_t::handed_over;
  turn::refresh_player_view(*player);
  // This relies on the numeric order of data::item_result: results below item_invalid skip the
  // gauge and all identification, but still reach the end of the action.
  if (result >= data::item_invalid) {
    refresh_player_gauge(system, *player);
    for (const info::passiveinf_t& passive : data::passive_records_of(item_id))
      if (passive.kind == info::passive_appraises_kinds) {
        appraise_by_passive_143(*player);
        // One passive of this kind is enough; stopping here keeps the appraisal from running again
        // for a second one on the same item.
        break;
      }
    logic::identify_item_everywhere(item_id);
    if (item_id != 0) appraise_field_copies(system, item_id);
  }
  bool action_flag = true;
  // At this point item_done is the result that stands for a revealed curse. The action flag turns
  // false only when the current player is the wearer, matching the motion pushed for him; a curse
  // on somebody else leaves it true.
  if (result == data::item_done) {
    bt_message_t line = bt_text_plain(text_curse_revealed);
    system.parts.cockpit->log(bt_message_put_unit(line, std::uint32_t(owner)).body);
    const bool on_player = owner == current_player_id();
    show_revealed_curse(system, *player, on_player);
    if (on_player) action_flag = false;
  }
  // Called last, so the log lines and stage commands of the change are already issued when the
  // action ends. An empty callback is allowed and skips only this step.
  if (end_action) end_action(*player, action_flag);
  return camp::io_t::handed_over;
}

// The equip itself with its log lines; the refusal's code when the
// inventory does not allow it.
result_id equip_entry(system_t& system, std::int32_t owner, std::size_t index, const curse_check_t& curse_check,
                      const action_end_t& end_action)
{
  // Taken before the equip to tell a newly completed combination from one already active. With 5
  // before and 7 after, the text of 7 is logged; 5 to 5 and 5 to 0 log nothing.
  const std::int32_t message_before = equipment_message_id(system);
  data::item_list_t& list = inventory_for_change();
  data::item_t& item = list.items[index];
  // Permission is asked before anything is altered, and the refusal's own code goes back to the
  // menu as the result.
  if (const data::item_result allowed = list.can_equip(item, index, owner); allowed != data::item_allowed)
    return result_id(allowed);
  // The item is already worn by this owner, so nothing is logged and no action is spent.
  if (item.owner_or_count == owner) return camp::io_t::partial;
  // An empty curse check counts as false. The lambda holds the check by reference and is meant
  // only for the duration of this call.
  const data::item_result result =
      list.equip(item, owner, true, [&curse_check, owner] { return curse_check && curse_check(owner); });
  // Read again by index after the equip and copied, so the log line and the id handed on come from
  // the entry as it now stands.
  const data::item_t equipped = list.items[index];
  log_equip_line(system, owner, equipped, true);
  const std::int32_t message_after = equipment_message_id(system);
  if (message_after != 0 && message_after != message_before)
    system.parts.cockpit->log(bt_text_plain(std::uint32_t(message_after)).body);
  return post_equipment_change(system, owner, result, equipped.id, end_action);
}

}  // namespace

std::int32_t equipment_set_text(system_t& system, std::int32_t kind)
{
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!player) return 0;
  // The player unit's record id decides whose equipment is looked up; the stored current player id
  // steps in only when the unit has no record.
  const std::array<std::int32_t, 3> worn =
      data::equipped_ids(inventory(), player->record ? player->record->id : current_player_id());
  for (const info::passiveinf_t* passive : player->passive_records(kind)) {
    if (!passive) continue;
    const std::int32_t value = std::int32_t(passive->addend);
    if (value == 0) continue;
    const std::array<std::int32_t, 3> filter{passive->target1, passive->target2, passive->target3};
    // Three zero filters mean no condition and match at once. The order of the passives matters,
    // because the first one that fits with a nonzero value wins and later ones are not looked at.
    if (filter == std::array<std::int32_t, 3>{} || data::signed_filter_match3(filter, worn)) return value;
  }
  return 0;
}

std::int32_t equipment_message_id(system_t& system)
{
  const std::shared_ptr<unit::unit_t> player = player_of(system);
  if (!player) return 0;
  const bool first = player->has_passive(info::passive_equipment_attack);
  if (!first && !player->has_passive(info::passive_equipment_area)) return 0;
  // The attack kind goes first, but having the passive is not enough: if none of its records fits,
  // the search falls through to the area kind.
  if (first)
    if (const std::int32_t id = equipment_set_text(system, info::passive_equipment_attack)) return id;
  return equipment_set_text(system, info::passive_equipment_area);
}

result_id equip(system_t& system, const data::equip_ref_t& ref, const curse_check_t& curse_check,
                const action_end_t& end_action)
{
  // The index is checked on the reading access, so an invalid one never asks for the inventory to
  // be changed.
  if (ref.index < 0 || std::size_t(ref.index) >= inventory().items.size()) return camp::io_t::erased;
  return equip_entry(system, ref.owner, std::size_t(ref.index), curse_check, end_action);
}

result_id unequip(system_t& system, const data::equip_ref_t& ref)
{
  data::item_list_t& list = inventory_for_change();
  if (ref.index < 0 || std::size_t(ref.index) >= list.items.size()) return camp::io_t::refused;
  // A copy from before the owner is cleared, used for the log line below.
  const data::item_t entry = list.items[std::size_t(ref.index)];
  if (entry.equipped()) {
    list.items[std::size_t(ref.index)].owner_or_count = 0;
    data::invalidate_player_cache();
  }
  if (const std::shared_ptr<unit::unit_t> player = player_of(system)) refresh_player_gauge(system, *player);
  log_equip_line(system, ref.owner, entry, false);
  return camp::io_t::done;
}

result_id equip_floor_item(system_t& system, std::int32_t owner, const data::item_t& value,
                           const curse_check_t& curse_check, const action_end_t& end_action)
{
  if (!can_equip_floor_item(system, owner, value)) return camp::io_t::refused;
  // The take is told to keep its pick-up lines to itself, so the equip line is what the log shows.
  // The index it returns is the item's place in the inventory and is what equip_entry needs.
  const taken_item_t taken = take_floor_item(system, value, true);
  if (taken.result != camp::io_t::done) return camp::io_t::refused;
  return equip_entry(system, owner, taken.index, curse_check, end_action);
}

result_id swap(system_t& system, const data::item_t& floor_value, bool& flag, std::int32_t index)
{
  data::item_list_t& list = inventory_for_change();
  if (index < 0 || std::size_t(index) >= list.items.size()) return camp::io_t::refused;
  const std::size_t entry = std::size_t(index);
  // Copied so that the search for the floor item cannot be affected by changes made to the lists
  // below.
  const data::item_t value = floor_value;
  // The whole list is kept, because the entry has to be erased before it is known whether the
  // floor item can be taken.
  const data::item_list_t before = list;
  data::item_t removed = list.items[entry];
  if (!removed.record) return camp::io_t::refused;
  // A worn entry, cursed or not, leaves its owner before it goes to the
  // floor: an item lying there belongs to nobody.
  if (removed.equipped()) {
    list.items[entry].owner_or_count = 0;
    removed.owner_or_count = 0;
    data::invalidate_player_cache();
    if (const std::shared_ptr<unit::unit_t> player = player_of(system)) refresh_player_gauge(system, *player);
  }
  // Erasing comes before taking, so that take_floor_item asks can_add about an inventory without
  // the leaving entry. In the other order its place would still count.
  list.items.erase(list.items.begin() + index);
  const taken_item_t taken = take_floor_item(system, value, true);
  if (taken.result != camp::io_t::done) {
    // Assigning the kept list back restores the entry at its old index along with its owner.
    list = before;
    if (before.items[entry].equipped()) data::invalidate_player_cache();
    return camp::io_t::refused;
  }
  const data::item_t taken_item = list.items[taken.index];
  // The appraisal works on the local copy before it is laid down and named, so a change it makes
  // reaches both the floor item and the log line.
  if (const std::shared_ptr<unit::unit_t> player = player_of(system))
    appraise_by_passive_144(*player, std::span<data::item_t>(&removed, 1));
  // The entry goes to the cell where the taken item lay, which need not be the player's own cell.
  system.population.add_item(*removed.record, taken.cell, 6, removed);
  bt_message_t line = bt_text_plain(text_swapped);
  data::append_name(removed, line);
  data::append_name(taken_item, line);
  system.parts.cockpit->log(line.body);
  flag = false;
  return camp::io_t::full;
}

void notice(system_t& system, main_t* controller, std::int32_t text_id, float x_offset)
{
  const std::weak_ptr<Interface::notice_msgbox_t> box =
      Interface::make_notice_msgbox_id(system, x_offset, text_id, nullptr);
  // The controller is blocked only if a box really exists; it receives a weak pointer and so does
  // not keep the box alive.
  if (controller && !box.expired()) controller->holds.add_blocker(box);
}

void log(system_t& system, std::u16string_view text) { system.parts.cockpit->log(std::u16string(text)); }

}  // namespace tobiro::battle::gateway
