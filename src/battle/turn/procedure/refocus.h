// After a step in which units changed cells, the stage follows: each moved
// npc arrives on its new cell (what comes into sight, its aura), then the
// player's unit with its view; when only npcs moved, the player's view is
// refreshed here or left to the caller.
#pragma once

#include <cstdint>

#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/helpers/cell_snapshot.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
struct sight_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::turn {

// 1 when the player's unit was among the moves; 0 for no moves, no player
// unit in the battle, or a view refreshed here; -1 when only npcs moved
// and `refresh_view` was false.
std::int32_t refocus_moved_units(const unit_moves_t& moves, act::action_t& action, bool refresh_view);
std::int32_t refocus_moved_units_as_orders(const unit_moves_t& moves, act::order_list_t& orders, bool refresh_view);

// The player's view from the cell (-1 off the floor) presented afresh.
void present_scope_in_action(act::action_t& action, unit::unit_t& player, std::int32_t cell,
                             const unit::sight_t& sight);
void present_scope_as_orders(act::order_list_t& orders, unit::unit_t& player, std::int32_t cell,
                             const unit::sight_t& sight);

}  // namespace tobiro::battle::turn
