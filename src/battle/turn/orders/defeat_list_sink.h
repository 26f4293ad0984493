// The part of a turn's defeat reports that every stand-alone order list
// plays alike: the fallen unit's quiet hiding, its actor's removal (whatever
// units are related) and the darkening each become an order of the list; a
// dropped item lies on the floor at once and shows when the floor is next
// drawn. Log lines, DP, levels and condition icons are the caller's.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/logic/presentation_orders.h"
#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::turn {

class defeat_list_sink_t : public logic::order_sink_t {
 public:
  explicit defeat_list_sink_t(act::order_list_t& orders) : orders_(orders) {}
  void dead_to_hide(const logic::dead_to_hide_order_t& order) final;
  void del_unit_actor(std::int32_t unit_id, double seconds, const std::vector<std::int32_t>& related) final;
  void show_dark() final;
  void drop(std::int32_t unit_id, std::shared_ptr<lower_t> floor_object) final;

 protected:
  act::order_list_t& orders_;
};

}  // namespace tobiro::battle::turn
