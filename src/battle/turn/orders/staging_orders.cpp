#include "battle/turn/orders/staging_orders.h"

#include <algorithm>
#include <cstdio>

#include "battle/hud/hud_commands.h"
#include "battle/stage/commands.h"
#include "battle/stage/one_shots.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kFlashEffect = 25;

}  // namespace

tail_t singly_od::body(Interface::interface_t& iface, tail_t prev)
{
  tail_t start = prev;
  if (delay > 0.0) start = prev->push(iface.make_wait_time(delay));
  start->push(Interface::play_singly(iface, effect, from_area, to_unit, to_area));
  return prev;
}

tail_t flash_unit_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::make_unit_singly_callback(kFlashEffect, iface, target));
  return prev;
}

tail_t scope_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::hud_command::scope(iface, value, owner, on));
  return prev;
}

tail_t show_alert_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::hud_command::alert(iface, on));
  return prev;
}

tail_t show_anacoustic_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::hud_command::anacoustic(iface, on));
  return prev;
}

change_dp_t::change_dp_t(const unit_group_t* group, std::int32_t unit_, std::int32_t dp_) : dp(std::max(dp_, 0))
{
  join_units(*this, group, unit_, true);
}

tail_t change_dp_t::body(Interface::interface_t& iface, tail_t prev)
{
  prev->push(Interface::hud_command::update_dp_gauge(iface, dp, false));
  return prev;
}

std::string shake_so::describe() const
{
  char line[96];
  std::snprintf(line, sizeof line, "shake %g for %g%s lead %g", strength, length, late ? " late" : "", lead);
  return line;
}

std::shared_ptr<singly_od> make_singly(const unit_group_t* group, std::int32_t unit, std::int32_t effect,
                                       std::int32_t at_unit, const h_rect_t<int>& area)
{
  auto order = make_order<singly_od>();
  join_units(*order, group, unit, false);
  order->effect = effect;
  order->from_unit = order->to_unit = at_unit;
  order->from_area = order->to_area = area;
  order->delay = group ? 0.0 : 1.0;
  return order;
}

std::shared_ptr<singly_od> make_singly_timed(std::int32_t unit, std::int32_t effect, std::int32_t at_unit,
                                             const h_rect_t<int>& area, double delay)
{
  auto order = make_singly(nullptr, unit, effect, at_unit, area);
  set_after_all(*order, true);
  order->delay = delay;
  return order;
}

std::shared_ptr<scope_t> make_scope(std::int32_t unit, std::int32_t value, std::weak_ptr<void> owner, bool on)
{
  auto order = make_order<scope_t>();
  join_units(*order, nullptr, unit, !on);
  order->value = value;
  order->owner = std::move(owner);
  order->on = on;
  return order;
}

void emit_scope(order_list_t& orders, std::int32_t unit, std::int32_t value, std::weak_ptr<void> owner, bool on)
{
  orders.push_back(make_scope(unit, value, std::move(owner), on));
}

std::unique_ptr<shake_so> make_shake_so(double strength, double length, bool late, double lead)
{
  auto order = std::make_unique<shake_so>();
  order->strength = strength;
  order->length = length;
  order->late = late;
  order->lead = lead;
  return order;
}

void emit_flash_all(system_t& system, order_list_t& orders)
{
  system.chain.walk([&orders](const std::shared_ptr<battle::unit_t>& unit) {
    auto order = make_order<flash_unit_t>();
    join_units(*order, nullptr, 0, false);
    order->target = unit->id;
    orders.push_back(std::move(order));
    return false;
  });
}

}  // namespace tobiro::battle::act
