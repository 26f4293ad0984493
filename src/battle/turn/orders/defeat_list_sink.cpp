/*
 * Appends an order to a borrowed list for each defeat report except a drop, in the order the
 * reports arrive; the list must outlive the sink.
 */
#include "battle/turn/orders/defeat_list_sink.h"

#include "battle/act/death_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/turn/orders/order_pool.h"

namespace tobiro::battle::turn {

void defeat_list_sink_t::dead_to_hide(const logic::dead_to_hide_order_t& order)
{
  orders_.push_back(act::make_dead_to_hide(order));
}

void defeat_list_sink_t::del_unit_actor(std::int32_t unit_id, double seconds, const std::vector<std::int32_t>&)
{
  orders_.push_back(act::make_del_unit_actor(unit_id, seconds));
}

void defeat_list_sink_t::show_dark() { orders_.push_back(act::make_order<act::show_dark_t>()); }

// The sink keeps no reference, so the object's life depends on its other owners.
void defeat_list_sink_t::drop(std::int32_t, std::shared_ptr<lower_t>) {}

}  // namespace tobiro::battle::turn
