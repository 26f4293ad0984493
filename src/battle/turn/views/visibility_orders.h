// The hide and show orders of lurking units, either in a turn's order list
// or as sub-orders of an action still being built. A hiding fades the actor
// while its token lives; the show releases the token at its place in the
// list (or at the action's hit), so the actor comes back in step with what
// plays before it. A unit taken out of the battle is shown at once.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/turn/orders/actor_orders.h"
#include "battle/unit/npc_unit.h"

namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::turn {

// With a second unit the fades join that unit's chain: a hiding waits for
// the hidden unit only while its actor is still fading, and the show's
// release of the token belongs to the second unit.
class visibility_list_t final : public unit::visibility_orders_t {
 public:
  explicit visibility_list_t(act::order_list_t& orders, const battle::unit_t* other = nullptr)
      : orders_(orders), other_(other)
  {
  }
  void hide(unit::npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token) override;
  void show(unit::npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token) override;
  // The unit's own place in the actions already listed takes the first
  // decision; the other participants keep theirs.
  void settle_marks(unit::npc_unit_t& unit, bool hidden) override;

 private:
  act::order_list_t& orders_;
  const battle::unit_t* other_;
};

// The same fades timed by the action: the hiding when the action ends, the
// showing at its hit.
class visibility_in_action_t final : public unit::visibility_orders_t {
 public:
  explicit visibility_in_action_t(act::action_t& action) : action_(action) {}
  void hide(unit::npc_unit_t& unit, double opacity, std::shared_ptr<std::int32_t> token) override;
  void show(unit::npc_unit_t& unit, bool deactivating, std::shared_ptr<std::int32_t> token) override;

 private:
  act::action_t& action_;
};

}  // namespace tobiro::battle::turn
