// Valets that join and units that leave between turns, with their orders:
// the join token's release, the arrival effect, the cockpit panel and the
// log line of a join; the hold release, the line, the effect and the
// hiding of a departure. With a related order every order waits behind
// that order's unit; without one it waits for everything queued before it.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/turn/orders/actor_orders.h"
#include "dungeon/grid.h"

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
}
namespace tobiro::battle::logic {
class order_sink_t;
struct pending_join_t;
}  // namespace tobiro::battle::logic

namespace tobiro::battle::act {

// A valet of the race comes in (on the exact cell when given) and is
// announced as joining in place of the related race; null when none came.
unit::unit_t* bring_valet_into_battle(system_t& system, order_list_t& orders, std::int32_t race, std::int32_t join_key,
                                      std::optional<horizontal_t<int>> exact, std::int32_t related_race,
                                      const toppable_t* related);

// Picks a race of the join's list (the related race left out) and brings
// it in with the join condition; null when the list is empty or nothing
// came, and then the pick stream has not moved.
unit::unit_t* join_pending_valet(system_t& system, order_list_t& orders, const logic::pending_join_t& pending,
                                 const toppable_t* related);

// Takes the valet waiting to join out of the game data (the record is
// gone whatever happens) and brings it in; null when none waits or none
// came.
unit::unit_t* join_waiting_valet(system_t& system, order_list_t& orders);

// The unit and the unit holding it let go of their holds (their icons
// follow), and a lurking unit shows itself again.
void npc_deactivate_with_link(order_list_t& orders, unit::unit_t& unit);

// The valet leaves the field and its actor is hidden as on death; always
// true.
bool valet_leaves_battle(order_list_t& orders, unit::unit_t& unit, const toppable_t* related);
// The same for a unit of the other side, whose defeat is presented into
// `defeats`; always true.
bool enemy_leaves_battle(order_list_t& orders, unit::unit_t& unit, const toppable_t* related,
                         logic::order_sink_t& defeats);

}  // namespace tobiro::battle::act
