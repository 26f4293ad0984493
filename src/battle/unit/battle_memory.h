// A unit's battle memory: the plain log every unit keeps, the AI memory of
// computer-controlled units and the player-control memory. They hold
// nothing yet; the battle rules give them their contents. Units share them
// with the unit that replaces them.
#pragma once

namespace tobiro::battle::logic {

struct log_t {};
struct ai_t {};
struct pc_t {};

}  // namespace tobiro::battle::logic
