/*
 * Keeps commands in a heap ordered by priority and provides the slot for the controller's queues,
 * which starts with one that queues nothing.
 */
#include "battle/system/command_queues.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

#include <algorithm>

namespace tobiro::battle {

namespace {

std::int32_t priority_of(const std::unique_ptr<command_entry_t>& entry) { return entry ? entry->priority : 0; }

// True when the first entry comes out after the second.
bool later(const std::unique_ptr<command_entry_t>& a, const std::unique_ptr<command_entry_t>& b)
{
  // The standard heap puts the greatest entry on top, so the comparison is reversed. Priorities 5,
  // 2 and a null entry come out as null, 2, 5.
  return priority_of(a) > priority_of(b);
}

}  // namespace

void command_heap_t::push(std::unique_ptr<command_entry_t> entry)
{
  entries.push_back(std::move(entry));
  std::push_heap(entries.begin(), entries.end(), later);
}

std::unique_ptr<command_entry_t> command_heap_t::pop()
{
  if (entries.empty()) return nullptr;
  // This moves the top to the back, where it can be taken out without disturbing the heap. A
  // priority changed while queued would break the order.
  std::pop_heap(entries.begin(), entries.end(), later);
  std::unique_ptr<command_entry_t> top = std::move(entries.back());
  entries.pop_back();
  return top;
}

service_slot<command_queues_t>& command_queues() { return null_object_slot<command_queues_t, null_command_queues_t>(); }
const slot_listing listed_command_queues{command_queues};

}  // namespace tobiro::battle
