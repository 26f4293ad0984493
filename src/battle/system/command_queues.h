// The battle controller's queues of skill uses still to come: the player's
// follow-up uses, which run as one turn as soon as the presentation is
// idle, and the commands, one per idle frame, smallest priority first.
// Until a controller installs its queues nothing is queued.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle {

class unit_t;

// A use handed over to the command queue.
struct command_entry_t {
  const info::skillinf_t* skill = nullptr;
  std::int32_t trigger_value = 0;
  std::int32_t use_kind = -1;
  std::int32_t priority = 0;
  std::uint8_t flag = 0;
};

// A follow-up use of the player.
struct follow_up_entry_t {
  const info::skillinf_t* skill = nullptr;
  bool first = false;
};

// A use a passive trigger asked for: the unit uses the skill on itself.
struct triggered_use_entry_t {
  std::weak_ptr<unit_t> user;
  std::weak_ptr<unit_t> subject;
  std::int32_t id = 0;
  const info::skillinf_t* value = nullptr;
  std::int32_t kind = 265;
};

// The command queue: a binary min-heap on the priority, as the standard
// heap orders it (a missing entry counts as priority 0); equal priorities
// come out in the heap's order, not first in first out.
class command_heap_t {
 public:
  void push(std::unique_ptr<command_entry_t> entry);
  // The entry of the smallest priority; null when the queue is empty.
  std::unique_ptr<command_entry_t> pop();
  bool empty() const { return entries.empty(); }

  std::vector<std::unique_ptr<command_entry_t>> entries;
};

// The battle's queues of uses still to come, drained by the controller.
struct use_queues_t {
  std::deque<follow_up_entry_t> follow_up_queue;
  command_heap_t command_queue;
  std::deque<std::unique_ptr<triggered_use_entry_t>> trigger_queue;
  std::deque<std::unique_ptr<triggered_use_entry_t>> turn_start_queue;
};

class command_queues_t {
 public:
  virtual ~command_queues_t() = default;
  // Appends a use of the player to the back of the follow-up queue.
  virtual void push_follow_up(const info::skillinf_t& record) = 0;
  // Adds a use of the player to the command queue.
  virtual void push_command(const info::skillinf_t& record, std::int32_t priority) = 0;
};

// The player's uses are not queued.
class null_command_queues_t : public command_queues_t {
 public:
  void push_follow_up(const info::skillinf_t&) override {}
  void push_command(const info::skillinf_t&, std::int32_t) override {}
};
service_slot<command_queues_t>& command_queues();

}  // namespace tobiro::battle
