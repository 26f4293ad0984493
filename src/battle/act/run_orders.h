// Plays a list of presentation orders: one run context for the batch, each
// non-null order run once in turn, then the context's end.
#pragma once

#include <memory>
#include <vector>

namespace tobiro::Interface {
class interface_t;
}

namespace tobiro::battle::act {

class order_t;

void run_orders(Interface::interface_t* iface, const std::vector<std::shared_ptr<order_t>>& orders);

}  // namespace tobiro::battle::act
