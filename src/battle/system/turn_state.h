// The turn procedure's state the battle keeps from turn to turn: the saved
// turn block, the units whose steps run at once before the turn goes on,
// and the units a knock-out kept at 1 HP in place of death.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "battle/system/battle_state.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle {

class turn_state_t {
 public:
  turn_block_t& block() { return block_; }
  const turn_block_t& block() const { return block_; }

  // The list of immediate steps is made on the first step queued and lives
  // until the turn ends it; a list emptied by the steps still counts as one.
  void queue_immediate_step(std::int32_t id);
  bool has_immediate_steps() const { return immediate_steps_ != nullptr; }
  const std::deque<std::int32_t>* immediate_steps() const { return immediate_steps_.get(); }
  // The next unit to step, taken off the list; none when the list is empty
  // or there is none.
  std::optional<std::int32_t> take_immediate_step();
  void end_immediate_steps() { immediate_steps_.reset(); }
  // The list as a backup restores it: an empty one is none.
  void set_immediate_steps(std::deque<std::int32_t> ids);
  // A restored battle's ids for the saved ones; an id the restore did not
  // map becomes 0.
  void renumber_immediate_steps(const id_map_t& saved_to_new);

  void note_knocked_out(std::int32_t id);

 private:
  turn_block_t block_;
  std::unique_ptr<std::deque<std::int32_t>> immediate_steps_;
  // Made on first need.
  std::unique_ptr<std::deque<std::int32_t>> knocked_out_units_;
};

}  // namespace tobiro::battle
