/*
 * Wraps shared objects in orders and sub-orders that hold a share of them, and lays a batch of
 * floor objects tied to one action. The makers take the shared pointer by value and move it on, so
 * a caller that wants to keep the object must hold its own copy.
 */
#include "battle/turn/orders/discard_orders.h"

#include "battle/system/battle_system.h"
#include "foundation/log.h"
#include "game_data/record_queries.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::act {

std::shared_ptr<discard_t> make_discard(std::int32_t unit, std::shared_ptr<void> object)
{
  auto order = make_order<discard_t>();
  join_units(*order, nullptr, unit, true);
  order->objects.push_back(std::move(object));
  return order;
}

std::shared_ptr<waited_discard_t> make_waited_discard(double wait, std::int32_t unit, std::shared_ptr<void> object)
{
  auto order = make_order<waited_discard_t>();
  join_units(*order, nullptr, unit, true);
  order->objects.push_back(std::move(object));
  order->delay = wait;
  return order;
}

namespace {

// The time point is stored unchecked; the makers below fix it to 2, 3, 4 or 6.
std::unique_ptr<discard_object_so> discard_object(std::int32_t time_point, std::shared_ptr<void> object)
{
  auto held = std::make_unique<discard_object_so>();
  held->variant = time_point;
  held->object = std::move(object);
  return held;
}

}  // namespace

std::unique_ptr<discard_object_so> make_discard_object3(std::shared_ptr<void> object)
{
  return discard_object(3, std::move(object));
}

std::unique_ptr<discard_object_so> make_discard_object2(std::shared_ptr<void> object)
{
  return discard_object(2, std::move(object));
}

std::unique_ptr<discard_object_so> make_discard_object6(std::shared_ptr<void> object)
{
  return discard_object(6, std::move(object));
}

discard_object_so* push_discard_object4(action_t& action, std::shared_ptr<void> object)
{
  return static_cast<discard_object_so*>(action.push_suborder(discard_object(4, std::move(object))));
}

// The action must be set, as every path uses it; the system is used only when the record is found
// and there are cells.
void place_objects_logged(const placing_t& capture, std::uint32_t text_id)
{
  // Only shared ownership of the token matters here; its value is not read.
  auto token = std::make_shared<std::int32_t>(0);
  if (const info::unitinf_t* record = data::find_unitinf(capture.record_id)) {
    // The right and bottom edges lie outside: with left 2 and right 5, x of 2, 3 and 4 can be
    // inside and 5 cannot. A default area is empty, so every cell is outside.
    const h_rect_t<int>& area = capture.area;
    for (const horizontal_t<int>& cell : capture.cells) {
      // Inside the rectangle a trap that may hide is laid revealed;
      // outside it keeps what its record says.
      const bool inside = cell.x >= area.left && cell.x < area.right && cell.y >= area.top && cell.y < area.bottom;
      // A cell for which no object comes back is passed over, and the remaining cells are still
      // tried.
      if (const std::shared_ptr<lower_t> placed =
              capture.system->population.add_lower(*record, cell, 0, inside ? 1 : 0))
        placed->held = token;
    }
  } else {
    debug_log("trap placing: no btUnit record %d; nothing placed", capture.record_id);
  }
  // Pushed even when nothing was placed; the move gives up this function's own share of the token.
  push_discard_object4(*capture.action, std::move(token));
  // An id of 0 leaves out only the line; with any other id it is pushed even when no record was
  // found.
  if (text_id == 0) return;
  bt_message_t message = bt_text_plain(text_id);
  bt_message_put_unit(message, static_cast<std::uint32_t>(capture.record_id));
  capture.action->push_show_log<5>(std::move(message.body));
}

}  // namespace tobiro::battle::act
