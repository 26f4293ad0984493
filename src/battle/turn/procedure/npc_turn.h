// The one entry through which a unit the player does not control takes a
// step of a turn: each step takes a new action serial and goes to the turn
// of the unit's class. The bogey beside the player answers the player's
// attacks only.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/turn/helpers/npc_turn_procedure.h"
#include "battle/turn/ai/unit_turns.h"

namespace tobiro::battle::turn {

// 0 for a unit of none of the three classes.
std::int32_t npc_turn(const npc_turn_args_t& args);

std::int32_t bogey_turn(act::order_list_t& orders, const std::shared_ptr<act::action_t>& player_action,
                        unit::unit_t& bogey, std::int32_t mode, unit::unit_t* target, std::int32_t phase, bool may_act);

// The steps of a turn as the non-player step asks for them: the unit's turn
// through npc_turn and the turn's record of the units' cells.
class turn_step_procedure_t : public npc_turn_procedure_t {
 public:
  std::int32_t npc_turn(npc_step_context_t& context, unit::unit_t& unit, std::int32_t mode, std::int32_t phase,
                        std::int32_t may_act, std::int32_t may_roam, bool first_valet) override;
  void refresh_positions(npc_step_context_t& context) override;
  moved_units_t reindex_moved_units(npc_step_context_t& context) override;
  // The moved units presented into the step's action when it has one,
  // else into its orders; the player's view is left to present_player_scope.
  std::int32_t refocus_moved_units(npc_step_context_t& context, const moved_units_t& moved) override;
  void present_player_scope(npc_step_context_t& context, unit::unit_t& player, std::int32_t cell,
                            const unit::sight_t& sight) override;
};

// The one the game installs.
npc_turn_procedure_t& turn_step_procedure();

}  // namespace tobiro::battle::turn
