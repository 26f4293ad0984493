// The hide and show orders of lurking units in a turn's order list. A
// hiding fades the actor while its token lives; the show releases the
// token at its place in the list, so the actor comes back in step with the
// orders before it. A unit taken out of the battle is shown at once.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/turn/orders/actor_orders.h"
#include "battle/unit/npc_unit.h"

namespace tobiro::battle::turn {

class visibility_list_t final : public unit::visibility_orders_t {
 public:
  explicit visibility_list_t(act::order_list_t& orders) : orders_(orders) {}
  void hide(unit::npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token) override;
  void show(unit::npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token) override;

 private:
  act::order_list_t& orders_;
};

}  // namespace tobiro::battle::turn
