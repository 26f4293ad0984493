/*
 * Turns the removal, release and return of units into orders for the list. The logic step runs
 * first and changes the battle, and its result decides whether an order follows, so the orders
 * show the state after the change. Returning units chains these steps: find and place the unit,
 * drop its hold, then queue the immediate move.
 */
#include "battle/turn/orders/reserved_unit_orders.h"

#include "battle/act/movement_orders.h"
#include "battle/logic/actions/reserved_units.h"
#include "battle/turn/orders/turn_end.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::act {

void emit_unit_actor_removals(const logic::removed_units_t& removal, order_list_t& orders,
                              const std::weak_ptr<const unit::unit_t>& owner)
{
  if (!removal.removed) return;
  const std::shared_ptr<const unit::unit_t> alive = owner.lock();
  for (const std::int32_t serial : removal.serials) {
    if (!alive) {
      orders.push_back(make_del_unit_actor(serial, 0.0));
      continue;
    }
    // With a living owner 7 and serials 12 and 15, both orders are made for unit 7 and `erased`
    // tells them apart; with no owner they are made for 12 and 15 themselves.
    auto order = make_del_unit_actor(alive->id, 0.0);
    order->erased = serial;
    orders.push_back(std::move(order));
  }
}

void release_hold_to_list(order_list_t& orders, unit::unit_t& unit)
{
  if (logic::release_hold(unit).changed) orders.push_back(make_conditions_of(unit));
}

void drop_hold_condition_to_list(order_list_t& orders, unit::unit_t& unit)
{
  if (logic::drop_hold(unit).changed) orders.push_back(make_conditions_of(unit));
}

void emit_imm_move(order_list_t& orders, const unit::unit_t& unit)
{
  const h_rect_t<int> area = unit.area();
  auto order = make_order<imm_move_t>(unit.id);
  order->cell_x = area.left;
  order->cell_y = area.top;
  order->direction = unit.dir;
  orders.push_back(std::move(order));
}

void return_units_with_moves(const data::reserve_t<3>& entry, order_list_t& orders, system_t& system,
                             unit::unit_t* second)
{
  const logic::found_and_placed_t found = logic::find_and_place_unit(system, entry, std::nullopt);
  if (found.unit) {
    // The icons are queued ahead of the move. A unit that was found but not placed can still lose
    // its hold, yet gets no move.
    drop_hold_condition_to_list(orders, *found.unit);
    if (found.placed) emit_imm_move(orders, *found.unit);
  }
  // When both are the same unit the first branch has already dealt with it, so it is not placed
  // and moved a second time.
  if (second && second != found.unit.get()) {
    logic::place_unit_back(system, entry, *second, std::nullopt);
    emit_imm_move(orders, *second);
  }
}

}  // namespace tobiro::battle::act
