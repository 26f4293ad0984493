// The destinations of the rules' defeat, levelling and DP reports: the
// sub-orders of a running action, or stand-alone orders appended to a
// turn's list. Both play a dropped item's fall at once and hold the floor
// object until its discard runs.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/logic/presentation_orders.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/views/visibility_orders.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::turn {

// An item falls to the floor inside an action: the fall is played and the
// token is moved into a sub-order that holds it until time point 7.
void present_item_drop(act::action_t& action, system_t& system, std::int32_t object_id, std::shared_ptr<void>&& token);
// The same between actions: the unit's discard order holds a copy of the
// token and does not wait for the commands already running.
void present_item_drop(act::order_list_t& orders, system_t& system, std::int32_t unit_id, std::int32_t object_id,
                       const std::shared_ptr<void>& token);

class action_order_sink_t final : public logic::order_sink_t {
 public:
  explicit action_order_sink_t(act::action_t& action) : action_(action), visibility_(action) {}
  void log_line(const std::u16string& text, const std::vector<std::int32_t>& unit_ids) override;
  void show_dp(std::int32_t dp, const std::vector<std::int32_t>& unit_ids) override;
  void level_up(const logic::level_up_order_t& order) override;
  void actor_condition(std::int32_t unit_id, const std::vector<std::int32_t>& passive32,
                       const std::vector<unit::unit_t::passive95_t>& passive95) override;
  void dead_to_hide(const logic::dead_to_hide_order_t& order) override;
  void del_unit_actor(std::int32_t unit_id, double seconds, const std::vector<std::int32_t>& related) override;
  void show_dark() override;
  void drop(std::int32_t unit_id, std::shared_ptr<lower_t> floor_object) override;
  unit::visibility_orders_t* visibility() override { return &visibility_; }

 private:
  act::action_t& action_;
  visibility_in_action_t visibility_;
};

class list_order_sink_t final : public logic::order_sink_t {
 public:
  list_order_sink_t(system_t& system, act::order_list_t& orders) : system_(system), orders_(orders), visibility_(orders)
  {
  }
  void log_line(const std::u16string& text, const std::vector<std::int32_t>& unit_ids) override;
  void show_dp(std::int32_t dp, const std::vector<std::int32_t>& unit_ids) override;
  void level_up(const logic::level_up_order_t& order) override;
  void actor_condition(std::int32_t unit_id, const std::vector<std::int32_t>& passive32,
                       const std::vector<unit::unit_t::passive95_t>& passive95) override;
  void dead_to_hide(const logic::dead_to_hide_order_t& order) override;
  void del_unit_actor(std::int32_t unit_id, double seconds, const std::vector<std::int32_t>& related) override;
  void show_dark() override;
  void drop(std::int32_t unit_id, std::shared_ptr<lower_t> floor_object) override;
  unit::visibility_orders_t* visibility() override { return &visibility_; }

 private:
  system_t& system_;
  act::order_list_t& orders_;
  visibility_list_t visibility_;
};

// The sinks the game installs.
logic::order_sinks_t& turn_order_sinks();

}  // namespace tobiro::battle::turn
