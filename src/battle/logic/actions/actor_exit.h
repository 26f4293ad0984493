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
  virtual bool is_fading(std::int32_t unit_id) = 0;
  // Takes the unit's actor off once the holder is released.
  virtual void queue_exit(std::int32_t unit_id, std::shared_ptr<void> holder) = 0;
};

// No actor fades, and a queued exit lets its holder go at once.
class null_actor_exit_t : public actor_exit_t {
 public:
  bool is_fading(std::int32_t) override { return false; }
  void queue_exit(std::int32_t, std::shared_ptr<void>) override {}
};
service_slot<actor_exit_t>& actor_exit();

}  // namespace tobiro::battle::logic
