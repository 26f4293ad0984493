// One valet's decision for one call of the turn procedure. A valet does at
// most one thing per call, tried in this order: it makes room when units
// ahead of it share its cell, follows its leader's recent route, uses a
// skill (answering once a placement the player's last skill use recorded
// for the valets), takes a position beside its leader, strolls or comes
// back to its leader, or tries a skill once more.
#pragma once

#include <cstdint>

namespace tobiro::battle::turn {

struct npc_turn_args_t;

// Positive when the valet used a skill (2 asks for a second step), -1 when
// it only moved, 0 when nothing happened.
std::int32_t valet_turn(const npc_turn_args_t& args);

}  // namespace tobiro::battle::turn
