// One valet's decision for one call of the turn procedure.
#pragma once

#include <cstdint>

namespace tobiro::battle::turn {

struct npc_turn_args_t;

// Positive when the valet used a skill (2 asks for a second step), -1 when
// it only moved, 0 when nothing happened.
std::int32_t valet_turn(const npc_turn_args_t& args);

}  // namespace tobiro::battle::turn
