/*
 * Supplies the slot that holds the maker of help balloons, with the null maker standing in by
 * default.
 */
#include "camp/balloon_viewer_maker.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::camp {

service_slot<balloon_viewer_maker_t>& balloon_viewer_maker()
{
  return null_object_slot<balloon_viewer_maker_t, null_balloon_viewer_maker_t>();
}
const slot_listing listed_balloon_viewer_maker{balloon_viewer_maker};

}  // namespace tobiro::camp
