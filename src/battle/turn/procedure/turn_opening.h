// The opening of a turn on the player's side, which the battle controller
// plays at once: the action serial moves on, every unit's per-turn memory
// starts over, the player's previous turn ends unless the player is held,
// and both sides' turn starts are due again.
#pragma once

#include "battle/turn/orders/actor_orders.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The player's turn end. The turn-end rules install themselves; the null
// object ends nothing.
class player_turn_end_t {
 public:
  virtual ~player_turn_end_t() = default;
  // `related` is the unit the orders follow, null when none.
  virtual void end_turn(act::order_list_t& orders, unit::unit_t& player, unit::unit_t* related) = 0;
};

class null_player_turn_end_t : public player_turn_end_t {
 public:
  void end_turn(act::order_list_t&, unit::unit_t&, unit::unit_t*) override {}
};

service_slot<player_turn_end_t>& player_turn_end();

// Empty when the player's turn end did not run.
act::order_list_t turn_opening(system_t& system);

}  // namespace tobiro::battle::turn
