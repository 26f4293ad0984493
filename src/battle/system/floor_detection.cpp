/*
 * Rebuilds the combined bits from zero, so a bit lasts only while some source or timed entry still
 * holds it.
 */
#include "battle/system/floor_detection.h"

#include "game_data/store/game_data_store.h"

namespace tobiro::battle {

void detection_state_t::recompute()
{
  effective_mask = 0;
  for (const std::uint32_t mask : source_masks) effective_mask |= mask;
  for (const detection_entry_t& entry : timed) effective_mask |= entry.bits;
  data::dungeon_section_for_change().floor_flags = effective_mask;
}

}  // namespace tobiro::battle
