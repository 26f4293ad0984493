#include "battle/system/floor_detection.h"

#include "battle/system/battle_system.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {

void detection_state_t::recompute()
{
  effective_mask = 0;
  for (const std::uint32_t mask : source_masks) effective_mask |= mask;
  for (const detection_entry_t& entry : timed) effective_mask |= entry.bits;
  data::dungeon_section_for_change().floor_flags = effective_mask;
}

detection_state_t& floor_detection(system_t& system)
{
  detection_state_t& state = system.detection;
  if (!state.started) {
    state.started = true;
    state.source_masks[detection_state_t::floor_source] = data::dungeon_section_get().floor_flags;
  }
  return state;
}

}  // namespace tobiro::battle
