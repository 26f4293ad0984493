// The player's commands that use no skill, as the turn procedure calls
// them (stay and step), and the test the turn hands to the player's
// passive-127 entries after the player acted.
#pragma once

#include <cstdint>

#include "battle/turn/procedure/run_turn.h"

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::battle::turn {

inline constexpr std::uint32_t command_step = 0x10000081;
inline constexpr std::uint32_t command_stay = 0x10000082;

// What the controller's stay commands hand on: a direction to face first
// (-1 for none) and whether the unit marches in place.
struct stay_choice_t {
  std::int32_t value = -1;
  bool flag = false;
};

// The stay command: notes the stay as the player's last command and
// appends one still order; never an action. The choice is read when the
// command runs.
turn_command_t stay_command(unit::unit_t& player, const stay_choice_t* choice);
// The step command: notes the step as the player's last command and, for a
// direction of at most 8 (8 moving by no offset), steps the player and
// appends the step's orders; never an action.
turn_command_t step_command(unit::unit_t& player, const std::uint32_t* direction);

// Whether a passive-127 entry of the player answers the action: the
// entry's argument asks for a participant of the other side (bit 1), of
// the same side (bit 0) or the player itself (bit 2), tried in that order;
// the first asked bit that finds one decides, and then the action's skill
// must be one of the entry's three values.
bool passive127_matches(const info::passiveinf_t& entry, const act::action_t& action, const unit::unit_t& player);

}  // namespace tobiro::battle::turn
