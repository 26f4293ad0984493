// The battle controller's queues of skill uses still to come: the player's
// follow-up uses, which run as one turn as soon as the presentation is
// idle, and the commands, one per idle frame, smallest priority first.
// Until a controller installs its queues nothing is queued.
#pragma once

#include <cstdint>

#include "foundation/service_slot.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle {

class command_queues_t {
 public:
  virtual ~command_queues_t() = default;
  // Appends a use of the player to the back of the follow-up queue.
  virtual void push_follow_up(const info::skillinf_t& /*record*/) {}
  // Adds a use of the player to the command queue.
  virtual void push_command(const info::skillinf_t& /*record*/, std::int32_t /*priority*/) {}
};
service_slot<command_queues_t>& command_queues();

}  // namespace tobiro::battle
