/*
 * Fills in the orders and sub-orders of effects, flashes, scope, DP, combining and pushed units.
 * Orders that belong to units go through join_units, which sets their ids and whether they wait;
 * makers that need another timing change it afterwards. The sub-orders are owned singly and are
 * not joined, because they travel inside an action. Both flash functions walk the same unit chain,
 * one filling an action and the other an order list.
 */
#include "battle/turn/orders/staging_orders.h"

#include <algorithm>
#include <iterator>

#include "battle/system/battle_system.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle::act {

std::shared_ptr<singly_od> make_singly(const unit_group_t* group, std::int32_t unit, std::int32_t effect,
                                       const h_rect_t<int>& area)
{
  auto order = make_order<singly_od>();
  join_units(*order, group, unit, false);
  order->effect = effect;
  order->place = order->place2 = area;
  // The delay follows the group rule: a group's effect has 0.0 and a lone unit's has 1.0 second.
  order->delay = group ? 0.0 : 1.0;
  return order;
}

std::shared_ptr<singly_od> make_singly_timed(std::int32_t unit, std::int32_t effect, const h_rect_t<int>& area,
                                             double delay)
{
  auto order = make_singly(nullptr, unit, effect, area);
  // make_singly leaves a lone unit's effect not waiting and with a delay of 1.0, so both are
  // overwritten here; done before that call's result exists, they would be lost.
  set_after_all(*order, true);
  order->delay = delay;
  return order;
}

std::shared_ptr<scope_t> make_scope(std::int32_t unit, std::weak_ptr<void> owner, bool on)
{
  auto order = make_order<scope_t>();
  join_units(*order, nullptr, unit, !on);
  // The owner is held weakly, so a queued scope order does not keep it alive.
  order->owner = std::move(owner);
  order->scope_flag = on;
  return order;
}

void emit_scope(order_list_t& orders, std::int32_t unit, std::weak_ptr<void> owner, bool on)
{
  orders.push_back(make_scope(unit, std::move(owner), on));
}

std::shared_ptr<change_dp_t> make_change_dp(const unit_group_t* group, std::int32_t unit, std::int32_t dp)
{
  auto order = make_order<change_dp_t>();
  join_units(*order, group, unit, true);
  order->dp = std::max(dp, 0);
  return order;
}

std::unique_ptr<shake_so> make_shake_so(double strength, double length, bool late, double lead)
{
  return std::make_unique<shake_so>(strength, length, late, lead);
}

std::unique_ptr<scope_so> make_scope_so(std::int32_t unit, const std::weak_ptr<void>& owner, bool on)
{
  auto scope = std::make_unique<scope_so>();
  scope->scoped_unit = unit;
  scope->owner = owner;
  scope->on = on;
  return scope;
}

// The values are taken by position, so a caller must keep their order; the array reference makes
// the compiler reject any length but six. `keep` and `extra` are moved in, and the combine owns
// its share of them from then on.
std::unique_ptr<combine_t> make_combine(std::int32_t unit, const std::int32_t (&values)[6], std::shared_ptr<void> keep,
                                        std::unique_ptr<combine_extra_t> extra)
{
  auto combine = std::make_unique<combine_t>();
  combine->unit = unit;
  combine->combine_value = values[0];
  combine->first_direction = values[1];
  combine->second_direction = values[2];
  combine->partner = values[3];
  combine->unread_word = values[4];
  combine->combine_word = values[5];
  combine->held = std::move(keep);
  combine->result = std::move(extra);
  return combine;
}

std::shared_ptr<pileup_t> make_pileup(const battle::unit_t& unit, std::int32_t value, const h_rect_t<int>& from_area,
                                      const h_rect_t<int>& to_area, std::int32_t hit_unit)
{
  auto pileup = std::make_shared<pileup_t>();
  pileup->id = unit.id;
  pileup->record = unit.current_record;
  // A unit without a current record gives id 0 instead of being read through a null record.
  pileup->record_id = unit.current_record ? unit.current_record->id : 0;
  pileup->flags = unit.type_word();
  pileup->area = unit.footprint();
  // The end area starts out equal to the unit's present footprint; the way of the push is in
  // `from_area` and `to_area`.
  pileup->area_end = pileup->area;
  pileup->from_area = from_area;
  pileup->to_area = to_area;
  // An id of 0 leaves the list empty rather than adding a unit 0 to it.
  if (hit_unit != 0) pileup->hit_units.push_back(hit_unit);
  pileup->crash_value = value;
  return pileup;
}

void push_flash_all(action_t& action, system_t& system)
{
  // The callback returns false for each unit so that the walk goes on to the end of the chain.
  system.registry.chain().walk([&action](const std::shared_ptr<battle::unit_t>& unit) {
    action.push_suborder(std::make_unique<flash_unit_so>(unit->id, unit->footprint()));
    return false;
  });
}

void emit_flash_all(system_t& system, order_list_t& orders)
{
  system.registry.chain().walk([&orders](const std::shared_ptr<battle::unit_t>& unit) {
    auto order = make_order<flash_unit_t>();
    // Flashes do not wait for running commands, so one unit's flash does not hold back the next.
    // Unlike the sub-order above, this order is given the id but no footprint.
    join_units(*order, nullptr, unit->id, false);
    orders.push_back(std::move(order));
    return false;
  });
}

}  // namespace tobiro::battle::act
