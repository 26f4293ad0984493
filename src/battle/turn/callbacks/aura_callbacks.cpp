/*
 * Builds the orders that switch the detection aura on or off. Both paths take the spec from
 * aura_of when the order is made, so later changes to the unit's factors do not reach it.
 */
#include "battle/turn/callbacks/aura_callbacks.h"

#include <memory>
#include <utility>

#include "battle/act/actor_suborders.h"
#include "battle/act/stage_orders.h"
#include "battle/turn/orders/unit_group.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

namespace {
constexpr std::int32_t detection_aura = 2;
}

Interface::aura_spec_t aura_of(const unit::unit_t& unit)
{
  const auto [a, b] = unit.pair_119();
  return {detection_aura, a, b};
}

void push_aura_suborder(act::action_t& action, const unit::unit_t& unit, bool on)
{
  auto aura = std::make_unique<act::change_aura_so>();
  aura->unit = unit.id;
  aura->aura = aura_of(unit);
  aura->on = on;
  action.push_suborder(std::move(aura));
}

void make_change_aura(act::order_list_t& orders, const unit::unit_t& unit, bool on, bool after_pending)
{
  auto order = act::make_order<act::change_aura_t>(unit.id);
  order->aura_value = aura_of(unit);
  order->aura_flag = on;
  // False lets the order start beside commands still running; the sub-order path has no such
  // choice, since its action sets the timing.
  act::set_after_all(*order, after_pending);
  orders.push_back(std::move(order));
}

}  // namespace tobiro::battle::turn
