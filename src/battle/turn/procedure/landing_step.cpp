/*
 * Runs the installed pick-up service for a player's landing and turns its result into orders. A
 * picked item gets a pop-up, the removal of its floor object, a sound and a log line, in that
 * order; an item left behind gets a log line alone. Picked items come before left ones, and the
 * service's `stop` is returned as it came, whether or not an item was presented.
 */
#include "battle/turn/procedure/landing_step.h"

#include <memory>
#include <utility>

#include "battle/act/hud_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/system/lower_objects.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/status_orders.h"
#include "battle/turn/procedure/floor_pick_up.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::turn {

// With the null object in the slot, a landing adds no orders and returns false.
service_slot<floor_pick_up_t>& floor_pick_up() { return null_object_slot<floor_pick_up_t, null_floor_pick_up_t>(); }
const slot_listing listed_floor_pick_up{floor_pick_up};

namespace {

constexpr std::uint32_t picked_text = 9;
constexpr std::uint32_t left_text = 114;
constexpr char16_t pick_up_sound[] = u"sb050";

// The orders of a landing follow the player's pending commands (or, for
// the pop-up, every running chain) and start no chain of their own.
template <class order_t>
std::shared_ptr<order_t> landing_order(std::shared_ptr<order_t> order)
{
  order->chained = false;
  act::set_after_all(*order, false);
  order->fresh = true;
  return order;
}

std::shared_ptr<act::log_t> item_line(const unit::unit_t& player, std::uint32_t text_id, const litem_t& item)
{
  // The item is put into the message before the body is copied into the shared string; a later
  // change to `message` would not reach the order.
  bt_message_t message = bt_text_plain(text_id);
  unit::bt_message_put_lower(message, item);
  return landing_order(act::make_log(nullptr, player.id, std::make_shared<const std::u16string>(message.body)));
}

void present_picked(act::order_list_t& orders, const unit::unit_t& player, const litem_t& item)
{
  auto pop = landing_order(act::make_order<act::pop_item_t>());
  pop->unit = 0;
  pop->item_id = item.item.id;
  pop->item = {player.cell.x, player.cell.y};
  pop->burnt = false;
  orders.push_back(std::move(pop));

  auto gone = landing_order(act::make_del_unit_actor(player.id, 0.0));
  // This is the id of the floor object, while the pop-up above uses `item.item.id`, the id of the
  // item it holds; the two must not be swapped.
  gone->erased = item.id;
  orders.push_back(std::move(gone));

  orders.push_back(landing_order(act::make_se_speak(nullptr, player.id, {}, pick_up_sound)));
  orders.push_back(item_line(player, picked_text, item));
}

}  // namespace

bool player_landing_step(act::order_list_t& orders, unit::unit_t& player)
{
  pick_up_result_t result = floor_pick_up()->pick_up_floor_items(player);
  for (const std::shared_ptr<litem_t>& item : result.picked)
    if (item) present_picked(orders, player, *item);
  // Null entries are skipped here as in the loop above.
  for (const std::shared_ptr<litem_t>& item : result.left)
    if (item) orders.push_back(item_line(player, left_text, *item));
  return result.stop;
}

}  // namespace tobiro::battle::turn
