/*
 * Gives the slot a null object whose request ignores both flags and just sets autosave_pending, so
 * menus can call it without a saver installed.
 */
#include "game_data/autosave_request.h"

#include "game_data/autosave_mark.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

void null_autosave_requests_t::request(bool, bool) { autosave_pending = 1; }

service_slot<autosave_requests_t>& autosave_requests()
{
  return null_object_slot<autosave_requests_t, null_autosave_requests_t>();
}
const slot_listing listed_autosave_requests{autosave_requests};

}  // namespace tobiro::battle
