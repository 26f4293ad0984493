/*
 * Updates the player's view so that everything produced lands in the given action, through two
 * callbacks passed to update_view_scope.
 */
#include "battle/turn/procedure/view_scope_action.h"

#include "battle/turn/callbacks/scope_orders.h"
#include "battle/turn/views/view_scope.h"
#include "battle/turn/views/view_updates.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

void update_view_scope_in_action(act::action_t& action, unit::unit_t& player, std::int32_t cell,
                                 const unit::sight_t& sight, bool instant, bool forced)
{
  const std::int32_t mode = view_mode_of(sight);
  // Both callbacks run before this call returns, so capturing the locals by reference holds.
  update_view_scope(
      player, cell, sight, instant, forced,
      [&action](unit::unit_t& unit, std::int32_t, const scope_token_t& token, bool) {
        push_scope_suborder(action, unit, token, true);
      },
      [&](logic::scoped_t&& update) { flush_view_update(action, update, instant, mode, forced); });
}

}  // namespace tobiro::battle::turn
