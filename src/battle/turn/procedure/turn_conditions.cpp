/*
 * Changes conditions and levels at once and appends orders that present the change afterwards.
 * Because the game state runs ahead of what is shown, the condition ids from before an edit are
 * carried along and compared with the present ones when the orders are made. The turn's advance
 * may also end world effects and traps, and endings on the player can spread to the valets. Growth
 * is a separate step that raises the level first and then takes the condition away.
 */
#include "battle/turn/procedure/turn_conditions.h"

#include <algorithm>

#include "battle/act/hud_orders.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/level_action.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/condition_orders.h"
#include "battle/turn/end/turn_end_group.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/turn/orders/status_orders.h"
#include "battle/unit/condition_advance.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::int32_t condition_growth = 0x2400002D;
constexpr std::int32_t condition_growth_mark = 0x24000037;
constexpr std::int32_t condition_growth_blocked = 0x24000038;
constexpr std::uint32_t text_grew = 22;
constexpr std::uint32_t side_player = 0x1;
constexpr std::uint32_t side_valet = 0x2;
// Conditions a passive gives for good are put back for as long as this.
constexpr double lasting_turns = 2147483647.0;

void reapply_lasting_conditions(unit::unit_t& unit)
{
  if (!unit.has_passive(info::passive_lasting_conditions)) return;
  // The ids are gathered first and added afterwards, so the unit's conditions do not change while
  // its passives are being queried.
  std::vector<std::int32_t> named;
  unit.passive_query(info::passive_lasting_conditions, [&](const info::passiveinf_t& record) {
    named.push_back(record.target1);
    return false;
  });
  for (const std::int32_t id : named)
    if (!unit.has_condition(id)) unit::add_condition(unit, id, lasting_turns);
}

void present_change(act::order_list_t& orders, unit::unit_t& unit, const std::vector<std::int32_t>& before,
                    unit::unit_t* related, bool alternate_text)
{
  // Reads the present ids itself, so it must be called after the edit: with {7, 9} before and {9}
  // now, 7 is presented as ended.
  present_condition_changes_as_orders(orders, unit, before, unit.condition_ids(), {}, related, 0, alternate_text);
  turn_end_services()->passive32_refresh(orders, unit, related);
}

void present_world_changes(act::order_list_t& orders, unit::unit_t& unit, unit::advance_conditions_result_ex& ex,
                           unit::unit_t* related)
{
  turn_end_services_t& services = *turn_end_services();
  if (ex.world_ended && unit.system) {
    // The bits still in force are joined from the remaining entries, for instance 0x1 and 0x4 to
    // 0x5, and passed next to the bits from before so that the two can be compared.
    std::int32_t bits = 0;
    for (const auto& [turns, word] : unit.system->conditions().extra) bits |= std::int32_t(word);
    services.world_effect_orders(orders, unit, ex.world_bits_before, bits, unit.system->conditions().mask, related);
  }
  if (ex.traps_ended) services.ended_trap_orders(orders, unit, ex.ended_traps, related);
  for (const std::shared_ptr<lower_t>& trap : ex.lasting_traps) services.lasting_trap_order(orders, trap, related);
}

// Flagged conditions that end on the player end on every valet too.
void end_flagged_on_valets(act::order_list_t& orders, unit::unit_t& player, const std::vector<std::int32_t>& ended,
                           unit::unit_t* related)
{
  if (!player.system) return;
  // Collected as owning pointers first, so the edits and orders below do not run inside a walk
  // over the registry.
  std::vector<std::shared_ptr<unit::unit_t>> valets;
  for (const auto& [id, base] : player.system->registry.units())
    if (auto unit = std::dynamic_pointer_cast<unit::unit_t>(base); unit && (unit->type_word() & side_valet))
      valets.push_back(std::move(unit));
  for (const std::shared_ptr<unit::unit_t>& valet : valets) {
    std::vector<std::int32_t> before;
    for (const std::int32_t id : ended) {
      const unit::condition_edit_t edit = unit::remove_condition(*valet, id);
      // Only the list from the first edit that changed something is kept. For a valet with {7, 9,
      // 12} losing 7 and 9, the second edit's list is already {9, 12}; keeping {7, 9, 12} lets one
      // call present both endings. An empty list means nothing was removed.
      if (edit.changed && before.empty()) before = edit.ids_before;
    }
    if (!before.empty()) present_change(orders, *valet, before, related, false);
  }
}

}  // namespace

void advance_turn_conditions(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, bool skip_advance)
{
  // Stands ahead of the skip test, so a unit whose advance is skipped still gets its lasting
  // conditions back.
  reapply_lasting_conditions(unit);
  if (skip_advance) return;
  const std::unique_ptr<unit::advance_conditions_result_t> result = unit.advance_conditions();
  if (!result) return;
  if (result->ended) present_change(orders, unit, result->before, related, true);
  // World and trap changes come only with the extended result; a plain one ends here without them.
  if (auto* ex = dynamic_cast<unit::advance_conditions_result_ex*>(result.get()))
    present_world_changes(orders, unit, *ex, related);
  if ((unit.type_word() & side_player) && !result->flagged_ended.empty())
    end_flagged_on_valets(orders, unit, result->flagged_ended, related);
}

void grow_at_turn_end(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related)
{
  // A blocked enemy returns before anything is removed, so its growth condition is kept for a
  // later turn end.
  if (!enemy.has_condition(condition_growth) || enemy.has_condition(condition_growth_blocked)) return;
  // Must be read before change_level, which alters the enemy directly; the gain is the difference,
  // so 4 to 5 gives 1.
  const std::int32_t level_before = enemy.level();
  const logic::level_change_t change = logic::change_level(enemy, 1);
  if (change.changed) {
    bt_message_t text = bt_text_plain(text_grew);
    unit::unit_message_name(text, enemy);
    bt_text_replace_tag(text, bt_tag_str, change.text.c_str(), nullptr);
    const std::int32_t gained = enemy.level() - level_before;
    const std::shared_ptr<battle::unit_t> player = enemy.system ? enemy.system->player_unit() : nullptr;
    // The same token goes to the lifecycle's hold and into the order's `keep`, which ties the hold
    // to the order.
    auto token = std::make_shared<int>(1);
    if (enemy.system) enemy.system->lifecycle.hold_while(token);
    const turn_end_group_t group(enemy, related);
    auto order = act::make_change_lv(group.get(), enemy, enemy.level(), enemy.hp_capped(), enemy.max_hp(),
                                     enemy.is_pinched() ? 1 : 0, true, gained);
    // The player is named as focus only when the level really rose; otherwise the field is 0.
    order->focus_unit = player && gained >= 1 ? player->id : 0;
    order->log_serial = logic::action_serial;
    order->log_text = std::make_shared<const std::u16string>(std::move(text.body));
    order->keep = std::move(token);
    orders.push_back(std::move(order));
  }
  // Runs whether or not the level changed, so the condition is used up either way.
  unit::condition_edit_t removed = unit::remove_condition(enemy, condition_growth);
  const unit::condition_edit_t mark = unit::remove_condition(enemy, condition_growth_mark);
  // Growth was removed first, so its list still contains the mark and one presentation covers
  // both; the mark's own edit serves only when the first changed nothing.
  if (!removed.changed) removed = mark;
  if (removed.changed) present_change(orders, enemy, removed.ids_before, related, false);
}

}  // namespace tobiro::battle::turn
