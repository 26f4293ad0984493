// The steps of the reset of all game data (reset_all, beside the blob it
// precedes) that other parts of the game provide.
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
};
reset_steps_t& reset_steps();

}  // namespace tobiro::data
