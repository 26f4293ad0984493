// The steps of the game-data resets (reset_all, beside the blob it
// precedes, and the new-run reset) that other parts of the game provide.
#pragma once

#include <functional>

namespace tobiro::data {

// The steps that belong to the camp, the battle and the sound, which set
// them while they exist; an empty step does nothing.
struct reset_steps_t {
  std::function<void()> release_process_objects;  // the camp's and the battle's
  std::function<void()> clear_battle_guides;      // the operation guide, pending restores, guide drawers
  std::function<void()> clear_battle_item_counts;
  std::function<void()> drop_sound_effects;  // under the sound lock
  // btVoice, btImage, btChCode and btRoom, then the battle's floor word,
  // then btField.
  std::function<void()> release_presentation_tables;
  // btRange, the battle's presentation map cache and btMotion.
  std::function<void()> release_battle_tables;
  // Only the new-run reset: the battle rules' cache keyed by 64-bit values.
  std::function<void()> clear_battle_rules_cache;
};
reset_steps_t& reset_steps();

}  // namespace tobiro::data
