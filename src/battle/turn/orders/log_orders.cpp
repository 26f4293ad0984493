#include "battle/turn/orders/log_orders.h"

#include <string>

#include "battle/hud/hud_commands.h"
#include "battle/logic/actions/action.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

log_t::log_t(std::int32_t unit_, std::vector<std::int32_t> units_, bool after_all, text_t text_,
             std::weak_ptr<void> owner_, double delay_)
    : serial(logic::action_serial), text(std::move(text_)), owner(std::move(owner_)), delay(delay_)
{
  unit = unit_;
  units = std::move(units_);
  set_after_all(*this, after_all);
}

tail_t log_t::body(Interface::interface_t& iface, tail_t prev)
{
  std::shared_ptr<driver::has_push_t> start = prev;
  if (delay > 0.0) start = prev->push(iface.make_wait_time(delay));
  start->push(Interface::hud_command::log_ex(iface, serial, std::u16string(text.view()), owner, nullptr));
  return prev;
}

std::shared_ptr<log_t> make_log(const unit_group_t* group, std::int32_t unit, text_t text)
{
  if (group) return make_order<log_t>(0, group->unit_ids(), false, std::move(text), std::weak_ptr<void>(), 0.0);
  return make_order<log_t>(unit, std::vector<std::int32_t>{}, true, std::move(text), std::weak_ptr<void>(), 0.0);
}

std::shared_ptr<log_t> make_log_delayed(const unit_group_t* group, std::int32_t unit, text_t text, double delay)
{
  if (group)
    return make_order<log_t>(0, group->unit_ids(), false, std::move(text), std::weak_ptr<void>(), delay);
  return make_order<log_t>(unit, std::vector<std::int32_t>{}, true, std::move(text), std::weak_ptr<void>(),
                                 delay);
}

}  // namespace tobiro::battle::act
