// The steps of the game-data resets (reset_all, beside the blob it
// precedes, and the new-run reset) that other parts of the game provide,
// through one interface that src/app installs once those parts are built.
#pragma once

#include "foundation/service_slot.h"

namespace tobiro::data {

// The steps that belong to the camp, the battle and the sound.
class reset_steps_t {
 public:
  virtual ~reset_steps_t() = default;
  virtual void release_process_objects() = 0;  // the camp's and the battle's
  virtual void clear_battle_guides() = 0;      // the operation guide, pending restores, guide drawers
  virtual void clear_battle_item_counts() = 0;
  virtual void drop_sound_effects() = 0;  // under the sound lock
  // btVoice, btImage, btChCode and btRoom, then the battle's floor word,
  // then btField.
  virtual void release_presentation_tables() = 0;
  // btRange, the battle's presentation map cache and btMotion.
  virtual void release_battle_tables() = 0;
  // Only the new-run reset: the battle rules' cache keyed by 64-bit values.
  virtual void clear_battle_rules_cache() = 0;
};

// Without those parts there is nothing of theirs to reset: every step does
// nothing.
class null_reset_steps_t : public reset_steps_t {
 public:
  void release_process_objects() override {}
  void clear_battle_guides() override {}
  void clear_battle_item_counts() override {}
  void drop_sound_effects() override {}
  void release_presentation_tables() override {}
  void release_battle_tables() override {}
  void clear_battle_rules_cache() override {}
};

service_slot<reset_steps_t>& reset_steps();

}  // namespace tobiro::data
