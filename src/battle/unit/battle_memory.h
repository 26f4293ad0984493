// A unit's battle memory: the plain log every unit keeps, the AI memory of
// computer-controlled units and the player-control memory. The battle
// rules give them their contents; the player-control memory already keeps
// an object that goes along with the player's actor. Units share them
// with the unit that replaces them.
#pragma once

#include <memory>

namespace tobiro::battle::logic {

struct log_t {};
struct ai_t {};
struct pc_t {
  // Kept alive with the player's stage actor once the unit is taken along.
  std::shared_ptr<void> held;
};

}  // namespace tobiro::battle::logic
