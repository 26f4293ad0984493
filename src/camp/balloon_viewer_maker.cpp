#include "camp/balloon_viewer_maker.h"

#include "foundation/slot_listing.h"

namespace tobiro::camp {

service_slot<balloon_viewer_maker_t>& balloon_viewer_maker()
{
  static balloon_viewer_maker_t none;
  static service_slot<balloon_viewer_maker_t> slot(none);
  return slot;
}
const slot_listing listed_balloon_viewer_maker{balloon_viewer_maker};

}  // namespace tobiro::camp
