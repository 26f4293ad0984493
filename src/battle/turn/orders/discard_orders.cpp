#include "battle/turn/orders/discard_orders.h"

#include "battle/stage/commands.h"
#include "battle/stage/stage_interface.h"
#include "runtime/driver.h"

namespace tobiro::battle::act {

discard_t::discard_t(std::int32_t unit_, std::shared_ptr<void> object) : objects{std::move(object)}
{
  join_units(*this, nullptr, unit_, true);
}

tail_t discard_t::body(Interface::interface_t& iface, tail_t prev)
{
  std::vector<std::shared_ptr<const void>> copies(objects.begin(), objects.end());
  return prev->push(iface.callback_list(std::move(copies)));
}

waited_discard_t::waited_discard_t(double wait_, std::int32_t unit_, std::shared_ptr<void> object)
    : discard_t(unit_, std::move(object)), wait(wait_)
{
}

tail_t waited_discard_t::body(Interface::interface_t& iface, tail_t prev)
{
  if (wait > 0.0) return discard_t::body(iface, prev->push(iface.make_wait_time(wait)));
  return discard_t::body(iface, std::move(prev));
}

std::shared_ptr<discard_t> make_discard(std::int32_t unit, std::shared_ptr<void> object)
{
  return make_order<discard_t>(unit, std::move(object));
}

}  // namespace tobiro::battle::act
