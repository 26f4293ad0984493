/*
 * Works out when battle-wide states end and queues what shows it. The two countdowns share one
 * path: a counter in the system's conditions is stepped down, and the call that ends it pushes a
 * screen order followed by a log line. Darkness has no counter; it is recomputed from the units
 * present, and the two emitters turn a changed result into a stand-alone order or a suborder of an
 * action.
 */
#include "battle/turn/end/world_state_ends.h"

#include <algorithm>

#include "battle/act/screen_orders.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/battle_system.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint32_t text_time_moves = 246;
constexpr std::uint32_t text_loss_ends = 202;
constexpr std::uint32_t dark_flag = 1;

// Counts the state down; true when it ended in this call.
bool counted_out(std::optional<std::int32_t>& counter)
{
  if (!counter) return false;
  // A counter of 2 drops to 1 and the state goes on; the next call reaches 0 and empties it, so
  // the end is reported once and later calls stop at the test above.
  if (--*counter > 0) return false;
  counter.reset();
  return true;
}

template <class state_order_t>
void present_end(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, std::uint32_t message)
{
  bt_message_t text = bt_text_plain(message);
  unit::unit_message_name(text, unit);
  const std::int32_t anchor = related ? related->id : 0;
  auto order = act::make_order<state_order_t>(anchor);
  order->chained = false;
  act::set_after_all(*order, true);
  orders.push_back(std::move(order));
  orders.push_back(act::make_log(nullptr, anchor, std::make_shared<const std::u16string>(std::move(text.body))));
}

}  // namespace

void end_time_stop(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related)
{
  // The system is tested first, so a unit without one leaves the count untouched.
  if (!unit.system || !counted_out(unit.system->conditions().stw)) return;
  unit.system->conditions().stw_token.reset();
  present_end<act::restore_the_world_t>(orders, unit, related, text_time_moves);
}

void end_loss(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related)
{
  if (!unit.system || !counted_out(unit.system->conditions().loss)) return;
  present_end<act::show_loss_t>(orders, unit, related, text_loss_ends);
}

darkness_refresh_t refresh_darkness(system_t& system)
{
  std::optional<std::pair<float, float>>& levels = system.conditions().dkfh;
  if (!levels) return {};
  bool ally = false;
  bool enemy = false;
  for (const auto& [id, base] : system.registry.units()) {
    if (ally && enemy) break;
    const auto* unit = dynamic_cast<const unit::unit_t*>(base.get());
    if (!unit || !unit->has_passive(info::passive_darkness)) continue;
    // The low byte of the type word counts for the first level and the next byte for the second:
    // 0x0100 keeps only the enemy level alive.
    ally = ally || (unit->type_word() & 0xFFu) != 0;
    enemy = enemy || (unit->type_word() & 0xFF00u) != 0;
  }
  bool changed = false;
  // A level already at 0 is no change, so repeated calls queue nothing new.
  if (!ally && levels->first > 0.0f) {
    levels->first = 0.0f;
    changed = true;
  }
  if (!enemy && levels->second > 0.0f) {
    levels->second = 0.0f;
    changed = true;
  }
  // This reports a change even if both levels were already 0, so a final order with level 0 goes
  // out; the next call finds no levels and returns early.
  if (!ally && !enemy) {
    levels.reset();
    return {true, 0.0f};
  }
  // One level stands for both sides: 0.5 and 0.3 give 0.5, and 0.3 once the first side has lost
  // its last carrier.
  return {changed, std::max(levels->first, levels->second)};
}

void emit_darkness_update(system_t& system, act::order_list_t& orders, const unit::unit_t* related, bool own_chain)
{
  const darkness_refresh_t refresh = refresh_darkness(system);
  if (!refresh.changed) return;
  auto dark = act::make_order<act::show_dark_t>(related ? related->id : 0);
  dark->level = refresh.level;
  dark->key = dark_flag;
  dark->chained = false;
  act::set_after_all(*dark, own_chain);
  orders.push_back(std::move(dark));
}

void emit_darkness_update_in_action(system_t& system, act::action_t& action)
{
  const darkness_refresh_t refresh = refresh_darkness(system);
  if (!refresh.changed) return;
  auto dark = std::make_unique<act::show_dark_so>();
  dark->dark_level = refresh.level;
  dark->dark_value = std::int32_t(dark_flag);
  action.push_suborder(std::move(dark));
}

}  // namespace tobiro::battle::turn
