// One step of a computer-controlled unit inside the turn procedure: a valet
// waiting to join comes in first, the unit takes its turn, and what its
// turn moved is presented, with the player's view again and the check for
// a trap under the player when the player was moved.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/helpers/cell_snapshot.h"

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// Shared by the steps of one turn.
struct npc_step_context_t {
  npc_step_context_t(system_t& system_, act::order_list_t& orders_) : system(&system_), orders(&orders_) {}

  // The unit being stepped, or the valet that joined during its step.
  std::shared_ptr<unit::unit_t> current;
  system_t* system;
  act::order_list_t* orders;
  // When set, the steps present into this action instead of the list.
  act::action_t* action = nullptr;
  std::int32_t turn_argument = 0;
  // True until a unit's turn had a result.
  bool first = true;
  std::shared_ptr<unit::unit_t> last_actor;
  bool someone_acted = false;
  std::set<std::int32_t> acted_units;
  // -1 while the player's view must be presented again.
  std::int32_t scope_status = 0;
  // The player was moved onto a cell whose floor objects must be resolved
  // first: the schedule stops.
  bool stop_flag = false;
  // The presentation of the player's action in this turn, null when none.
  std::shared_ptr<act::action_t> player_action;
  // A reaction happened since a unit's turn last had a result.
  bool reaction_flag = false;
  // The turn's record of the units' cells; null outside a turn.
  cell_snapshot_t* snapshot = nullptr;
  // The units the last re-index found moved, with the cells they left.
  unit_moves_t moves;
};

// The unit's turn through the turn procedure (npc_turn_procedure): its
// result, positive when it acted, negative when it declined.
std::int32_t npc_step(npc_step_context_t& context, unit::unit_t& unit, std::int32_t count, std::int32_t phase,
                      std::int32_t may_act, std::int32_t may_roam);

struct npc_step_result_t {
  std::int32_t result = 0;
  bool more = false;
};
// The step of a phase of the kind `mode`: two actions in the extra phases
// 2 and 4, else one for a hasted unit and none for the others. `more`
// tells whether the caller's list goes on after `index`.
npc_step_result_t npc_step_entry(std::int32_t mode, npc_step_context_t& context, unit::unit_t& unit, std::int32_t phase,
                                 std::int32_t may_act, std::size_t index, std::size_t list_size);

}  // namespace tobiro::battle::turn
