/*
 * Hands out the ids of units that step at once, first in, first out, and treats a list that exists
 * but is empty as different from no list.
 */
#include "battle/system/turn_state.h"

#include <utility>

namespace tobiro::battle {

void turn_state_t::queue_immediate_step(std::int32_t id)
{
  if (!immediate_steps_) immediate_steps_ = std::make_unique<std::deque<std::int32_t>>();
  immediate_steps_->push_back(id);
}

std::optional<std::int32_t> turn_state_t::take_immediate_step()
{
  // A list that has run empty is left in place, so has_immediate_steps() stays true until
  // end_immediate_steps().
  if (!immediate_steps_ || immediate_steps_->empty()) return std::nullopt;
  const std::int32_t id = immediate_steps_->front();
  immediate_steps_->pop_front();
  return id;
}

void turn_state_t::set_immediate_steps(std::deque<std::int32_t> ids)
{
  immediate_steps_ = ids.empty() ? nullptr : std::make_unique<std::deque<std::int32_t>>(std::move(ids));
}

void turn_state_t::renumber_immediate_steps(const id_map_t& saved_to_new)
{
  if (!immediate_steps_) return;
  for (std::int32_t& id : *immediate_steps_) {
    const auto it = saved_to_new.find(id);
    // The list keeps its length and order: with only 3 mapped to 7, the ids 3, 5 become 7, 0.
    id = it == saved_to_new.end() ? 0 : it->second;
  }
}

void turn_state_t::note_knocked_out(std::int32_t id)
{
  if (!knocked_out_units_) knocked_out_units_ = std::make_unique<std::deque<std::int32_t>>();
  knocked_out_units_->push_back(id);
}

}  // namespace tobiro::battle
