/*
 * Brings the stage's floor map in line with the first bit of the marker mode, touching the floor
 * only when that bit has changed.
 */
#include "battle/stage/floor_marker_refresher.h"

#include "battle/stage/stage_implement.h"
#include "dungeon/stratum.h"

namespace tobiro::Interface {

void floor_marker_refresher_t::refresh_markers(implement_t& impl, bool keep)
{
  const bool bit = (impl.marker_mode & 1) != 0;
  if (bit == impl.marker_map_bit) return;
  impl.marker_map_bit = bit;
  if (!impl.floor) return;
  if (bit || keep)
    impl.floor->reveal_all();
  else
    impl.floor->conceal_revealed();
}

}  // namespace tobiro::Interface
