/*
 * Hands every non-null order, in list order, the same context, so later orders see what earlier
 * ones left in it.
 */
#include "battle/act/run_orders.h"

#include "battle/act/context.h"
#include "battle/act/order_playback.h"
#include "battle/logic/presentation_model.h"

namespace tobiro::battle::act {

void run_orders(Interface::interface_t* iface, const std::vector<std::shared_ptr<order_t>>& orders)
{
  context_t context(iface);
  for (const auto& order : orders)
    if (order) play_order(*order, context);
}

}  // namespace tobiro::battle::act
