/*
 * Fills a log line in two stages: the line is first joined to its units, then stamped with the
 * current action serial, so a caller that advances the serial must make the line first.
 */
#include "battle/turn/orders/log_orders.h"

#include "battle/logic/actions/action.h"

namespace tobiro::battle::act {

std::shared_ptr<log_t> make_log_delayed(const unit_group_t* group, std::int32_t unit, text_t text, double delay)
{
  auto order = make_order<log_t>();
  join_units(*order, group, unit, true);
  order->serial = logic::action_serial;
  order->text = std::move(text);
  order->delay = delay;
  return order;
}

std::shared_ptr<log_t> make_log(const unit_group_t* group, std::int32_t unit, text_t text)
{
  return make_log_delayed(group, unit, std::move(text), 0.0);
}

}  // namespace tobiro::battle::act
