// The stage's side of a unit replaced during a use: whether its actor is
// still fading, and the exit that takes the actor off once the new units
// stand, answered by the running battle's stage. Without one no actor
// fades and no exit is queued (the erase sub-order that follows still
// removes the actor).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/service_slot.h"

namespace tobiro::battle::logic {

class actor_exit_t {
 public:
  virtual ~actor_exit_t() = default;
  virtual bool is_fading(std::int32_t /*unit_id*/) { return false; }
  // Takes the unit's actor off once the holder is released.
  virtual void queue_exit(std::int32_t /*unit_id*/, std::shared_ptr<void> /*holder*/) {}
};
service_slot<actor_exit_t>& actor_exit();

}  // namespace tobiro::battle::logic
