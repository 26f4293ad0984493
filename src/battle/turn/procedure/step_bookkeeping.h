// What follows a unit's change of cell before anything is presented: its
// recent route, the radar, the doorways through which units left rooms,
// the detection state, the watched npcs, the bogey beside the player and
// the player's view. A core for the player's unit and one for npc units,
// each with a form that emits into an order list.
#pragma once

#include <cstdint>
#include <functional>

#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/procedure/sighting_notices.h"
#include "battle/turn/views/view_scope.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class npc_unit_t;
class unit_t;
struct sight_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::turn {

inline constexpr std::size_t route_cap = 8;
inline constexpr std::size_t trail_cap = 5;

using detection_callback_t = std::function<void(bool on)>;

// Cells are grid numbers, -1 for none. Without a sighting callback no
// sighting is looked for.
void player_step(unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell, const unit::sight_t& sight,
                 const detection_callback_t& on_detection, const sighting_callback_t& on_sighting = {});

// The core with callbacks that append orders (a sighting fires the
// player's sighting passives), then the watched npcs, the bogey and the
// player's view.
void player_step_orders(act::order_list_t& orders, unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell,
                        bool quiet, bool forced);

// The same inside a running action: the aura, the watched npcs' hides and
// shows and the view become its sub-orders; the view is recorded at once
// when the detection state changed. A change of cell first tells every
// hostile npc that the player moved.
void player_step_action(act::action_t& action, unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell);

// With `refresh_view` the player's view of the npc is recorded afresh and
// handed to `consume`.
void npc_step_core(unit::unit_t& npc, std::int32_t new_cell, std::int32_t old_cell, bool refresh_view,
                   const view_consumer_t& consume, const detection_callback_t& on_detection,
                   const sighting_callback_t& on_sighting = {});

// The core for the npc's present cell with callbacks that append orders; a
// sighting fires the player's sighting passives.
void npc_step_orders(act::order_list_t& orders, unit::unit_t& npc, std::int32_t old_cell, bool refresh_view);

// The npc's visibility update, its hide or show going into the list as
// the watched npcs' do.
void update_visibility_orders(act::order_list_t& orders, unit::npc_unit_t& npc, bool force);

}  // namespace tobiro::battle::turn
