// Orders of one-shot effects, flashes and screen states (the scope, the
// alert and the silence), the DP gauge, and the shake of an action.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/use_order.h"
#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::act {

// A one-shot effect from one place to another, after `delay` seconds.
class singly_od : public toppable_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::int32_t effect = 0;
  std::int32_t from_unit = 0;
  h_rect_t<int> from_area{};
  std::int32_t to_unit = 0;
  h_rect_t<int> to_area{};
  double delay = 0.0;
};

class flash_unit_t : public toppable_t, public has_target_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
};

class scope_t : public toppable_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::int32_t value = 0;
  std::weak_ptr<void> owner;
  bool on = false;
};

class show_alert_t : public toppable_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  bool on = false;
};

class show_anacoustic_t : public toppable_t {
 public:
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  bool on = false;
};

class change_dp_t : public toppable_t {
 public:
  // A negative DP is held as 0.
  change_dp_t(const unit_group_t* group, std::int32_t unit, std::int32_t dp);
  tail_t body(Interface::interface_t& iface, tail_t prev) override;
  std::int32_t dp = 0;
};

// Shakes the stage so that it starts `lead` x `length` seconds before its
// anchor (the action's hit, or the moment the effect reaches the targets
// when `late`).
struct shake_so final : suborder_t {
  std::string describe() const override;
  double lead_seconds() const { return lead * length; }
  double strength = 0.0;
  double length = 0.0;
  bool late = false;
  double lead = 0.0;
};

// Both ends at the unit and its area; starts one second after the order is
// reached for one unit, at once for a group. Never waits for all.
std::shared_ptr<singly_od> make_singly(const unit_group_t* group, std::int32_t unit, std::int32_t effect,
                                       std::int32_t at_unit, const h_rect_t<int>& area);
// For one unit, waiting for every running command, after `delay`.
std::shared_ptr<singly_od> make_singly_timed(std::int32_t unit, std::int32_t effect, std::int32_t at_unit,
                                             const h_rect_t<int>& area, double delay);
// Switching the scope on does not wait for running commands.
std::shared_ptr<scope_t> make_scope(std::int32_t unit, std::int32_t value, std::weak_ptr<void> owner, bool on);
// Switching it off waits for every running command.
void emit_scope(order_list_t& orders, std::int32_t unit, std::int32_t value, std::weak_ptr<void> owner, bool on);
std::unique_ptr<shake_so> make_shake_so(double strength, double length, bool late, double lead);
// Flashes every unit of the chain that still exists, in chain order.
void emit_flash_all(system_t& system, order_list_t& orders);

}  // namespace tobiro::battle::act
