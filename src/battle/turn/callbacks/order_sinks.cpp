/*
 * Turns each report of the rules into something the stage can play: a sub-order pushed into a
 * running action, or a stand-alone order appended to a list. turn_order_sinks hands out a factory
 * that wraps an action or a list in a new sink, and the sink writes straight into what it was
 * given, so entries keep the order in which the reports arrive. Sinks hold references only, so the
 * action, the list and the system must outlive them. The list sink uses the unit lists that come
 * with some reports, while the action sink ignores them.
 */
#include "battle/turn/callbacks/order_sinks.h"

#include <utility>

#include "battle/act/actor_entry_suborders.h"
#include "battle/act/death_orders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/timed_suborders.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/end/world_state_ends.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/staging_orders.h"

namespace tobiro::battle::turn {

namespace {

// Shared by both overloads of present_item_drop, so a fall is started with the same value inside
// an action and between actions.
constexpr double drop_pause = 0.1;
constexpr std::int32_t drop_held_until = 7;

// The units a list order names: one unit alone, or a group of several.
class listed_units_t final : public act::unit_group_t {
 public:
  // Keeps a reference and not a copy, so the caller's vector must live as long as this object.
  explicit listed_units_t(const std::vector<std::int32_t>& ids) : ids_(ids) {}
  std::vector<std::int32_t> unit_ids() const override { return ids_; }
  // With {7} the group is null and unit() gives 7; with {7, 9} the group is this object and unit()
  // gives 0; an empty list gives null and 0.
  const act::unit_group_t* group() const { return ids_.size() > 1 ? this : nullptr; }
  std::int32_t unit() const { return ids_.size() == 1 ? ids_.front() : 0; }

 private:
  const std::vector<std::int32_t>& ids_;
};

std::vector<Interface::aura_spec_t> auras_of(const std::vector<unit::unit_t::passive95_t>& passive95)
{
  std::vector<Interface::aura_spec_t> auras;
  // The entry's value goes first because an aura spec starts with its kind, as in aura_of; the two
  // factors follow.
  for (const auto& entry : passive95) auras.push_back({entry.value, entry.first, entry.second});
  return auras;
}

}  // namespace

void present_item_drop(act::action_t& action, system_t& system, std::int32_t object_id, std::shared_ptr<void>&& token)
{
  system.rewards.play_drop_presentation(object_id, drop_pause);
  auto held = std::make_unique<act::discard_object_so>();
  held->variant = drop_held_until;
  // The caller's pointer is emptied here, and its share of the floor object passes to the
  // sub-order.
  held->object = std::move(token);
  action.push_suborder(std::move(held));
}

void present_item_drop(act::order_list_t& orders, system_t& system, std::int32_t unit_id, std::int32_t object_id,
                       const std::shared_ptr<void>& token)
{
  system.rewards.play_drop_presentation(object_id, drop_pause);
  auto discard = act::make_order<act::discard_t>(unit_id);
  discard->chained = false;
  act::set_after_all(*discard, false);
  // This copy keeps the floor object alive for as long as the order holds it, even if the caller
  // lets go at once.
  discard->objects.push_back(token);
  orders.push_back(std::move(discard));
}

void action_order_sink_t::log_line(const std::u16string& text, const std::vector<std::int32_t>&)
{
  action_.push_show_log<8>(text);
}

void action_order_sink_t::show_dp(std::int32_t dp, const std::vector<std::int32_t>&)
{
  auto shown = std::make_unique<act::show_dp_t>();
  shown->dp_value = dp;
  action_.push_suborder(std::move(shown));
}

void action_order_sink_t::level_up(const logic::level_up_order_t& order)
{
  auto shown = std::make_unique<act::show_levelup_t>();
  // The type word is passed on whole, while the list sink splits it into a player flag and a valet
  // flag.
  shown->side = order.type_word;
  shown->unit = order.unit_id;
  shown->area = order.area;
  shown->level = order.level;
  shown->hp_value = order.hp;
  shown->hp_max = order.max_hp;
  shown->footer_kind = order.pinched ? 1 : 0;
  // The report's kind holds the number of levels gained; the list sink fills its own gained field
  // from it too.
  shown->levels_gained = order.kind;
  action_.push_suborder(std::move(shown));
}

void action_order_sink_t::actor_condition(std::int32_t unit_id, const std::vector<std::int32_t>& passive32,
                                          const std::vector<unit::unit_t::passive95_t>&)
{
  // Only the passive-32 icons are sent here; the list sink also turns the passive-95 entries into
  // auras.
  auto icons = std::make_unique<act::actor_condition_so>();
  icons->unit = unit_id;
  icons->passive32 = passive32;
  action_.push_suborder(std::move(icons));
}

void action_order_sink_t::dead_to_hide(const logic::dead_to_hide_order_t& order)
{
  // The last two arguments are opposites, so exactly one of them is set: a chained report passes
  // false, true and an unchained one true, false.
  action_.push_suborder(
      std::make_unique<act::dead_to_hide_like_so>(order.unit_id, order.record_id, !order.chained, order.chained));
}

void action_order_sink_t::del_unit_actor(std::int32_t unit_id, double seconds, const std::vector<std::int32_t>&)
{
  // An actor that is to fade (the bogey's, when the player falls in a use)
  // fades out late in the action.
  if (seconds > 0.0) {
    auto fading = std::make_unique<act::erase_actor_t>();
    fading->unit = unit_id;
    fading->fade_time = seconds;
    fading->late = true;
    action_.push_suborder(std::move(fading));
    return;
  }
  // Reached when seconds is zero or less: the sub-order takes a list of ids and no fade time.
  auto erase = std::make_unique<act::del_unit_actor_so>();
  erase->unit_ids = {unit_id};
  action_.push_suborder(std::move(erase));
}

void action_order_sink_t::show_dark()
{
  // The update needs the system by reference, so an action that has none skips it.
  if (action_.system) emit_darkness_update_in_action(*action_.system, action_);
}

void action_order_sink_t::drop(std::int32_t, std::shared_ptr<lower_t> floor_object)
{
  if (!floor_object || !action_.system) return;
  // The id is read before the call because the pointer is moved in that call, and the order in
  // which arguments are evaluated is not fixed.
  const std::int32_t object_id = floor_object->id;
  present_item_drop(action_, *action_.system, object_id, std::move(floor_object));
}

void list_order_sink_t::log_line(const std::u16string& text, const std::vector<std::int32_t>& unit_ids)
{
  const listed_units_t named(unit_ids);
  // The text is copied into a shared string, so the order does not depend on the caller's string
  // staying alive.
  orders_.push_back(act::make_log(named.group(), named.unit(), std::make_shared<const std::u16string>(text)));
}

void list_order_sink_t::show_dp(std::int32_t dp, const std::vector<std::int32_t>& unit_ids)
{
  const listed_units_t named(unit_ids);
  orders_.push_back(act::make_change_dp(named.group(), named.unit(), dp));
}

void list_order_sink_t::level_up(const logic::level_up_order_t& order)
{
  auto shown = act::make_order<act::change_lv_t>(order.unit_id);
  act::join_units(*shown, nullptr, order.unit_id, true);
  shown->level = order.level;
  shown->hp = order.hp;
  shown->hp_max = order.max_hp;
  shown->gained = order.kind;
  shown->area = order.area;
  shown->hp_style = order.pinched ? 1 : 0;
  // Bit 0 of the type word marks the player and bit 1 a valet: a word of 2 gives is_player false
  // and is_valet true.
  shown->is_player = (order.type_word & 0x1u) != 0;
  shown->is_valet = (order.type_word & 0x2u) != 0;
  shown->pop_flag = order.flag != 0;
  shown->regard_unit = order.unit_id;
  orders_.push_back(std::move(shown));
}

void list_order_sink_t::actor_condition(std::int32_t unit_id, const std::vector<std::int32_t>& passive32,
                                        const std::vector<unit::unit_t::passive95_t>& passive95)
{
  orders_.push_back(
      act::make_actor_condition(nullptr, unit_id, std::vector<std::int32_t>(passive32), auras_of(passive95)));
}

void list_order_sink_t::dead_to_hide(const logic::dead_to_hide_order_t& order)
{
  orders_.push_back(act::make_dead_to_hide(order));
}

void list_order_sink_t::del_unit_actor(std::int32_t unit_id, double seconds, const std::vector<std::int32_t>& related)
{
  auto erase = act::make_del_unit_actor(unit_id, seconds);
  if (!related.empty()) {
    // Related units replace the order's own list, and the order then does not wait for all; with
    // none, it keeps what make_del_unit_actor set up.
    erase->units = related;
    act::set_after_all(*erase, false);
  }
  orders_.push_back(std::move(erase));
}

void list_order_sink_t::show_dark() { emit_darkness_update(system_, orders_, nullptr, true); }

void list_order_sink_t::drop(std::int32_t unit_id, std::shared_ptr<lower_t> floor_object)
{
  // Nothing is moved here, so the id can be read in the same call that passes the pointer.
  if (floor_object) present_item_drop(orders_, system_, unit_id, floor_object->id, floor_object);
}

namespace {

class turn_order_sinks_t final : public logic::order_sinks_t {
 public:
  std::unique_ptr<logic::order_sink_t> in_action(act::action_t& action) override
  {
    return std::make_unique<action_order_sink_t>(action);
  }
  std::unique_ptr<logic::order_sink_t> as_orders(system_t& system, act::order_list_t& orders) override
  {
    return std::make_unique<list_order_sink_t>(system, orders);
  }
};

}  // namespace

logic::order_sinks_t& turn_order_sinks()
{
  // Built on the first call and kept until the program ends; the factory has no state of its own,
  // so all callers can share it.
  static turn_order_sinks_t sinks;
  return sinks;
}

}  // namespace tobiro::battle::turn
