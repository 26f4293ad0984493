// A unit's battle memory: the plain log every unit keeps, the AI memory of
// computer-controlled units and the player-control memory. The battle
// rules give them their contents; what the units themselves use is here:
// the AI memory's hidden flag and queue, and the object the player-control
// memory sends along with the player's actor. Units share them
// with the unit that replaces them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace tobiro::battle::logic {

// An 8-byte entry of the AI memory's queue.
struct ai_queue_entry_t {
  std::int32_t a = 0;
  std::int32_t b = 0;
  friend bool operator==(const ai_queue_entry_t&, const ai_queue_entry_t&) = default;
};

struct log_t {};
struct ai_t {
  // Set while the unit hides from the other side.
  bool hidden = false;
  std::deque<ai_queue_entry_t> queue;
};
struct pc_t {
  // Kept alive with the player's stage actor once the unit is taken along.
  std::shared_ptr<void> held;
};

}  // namespace tobiro::battle::logic
