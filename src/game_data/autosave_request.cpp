#include "game_data/autosave_request.h"

#include "game_data/autosave_mark.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

void autosave_requests_t::request(bool, bool) { autosave_pending = 1; }

service_slot<autosave_requests_t>& autosave_requests()
{
  static autosave_requests_t marker;
  static service_slot<autosave_requests_t> slot(marker);
  return slot;
}
const slot_listing listed_autosave_requests{autosave_requests};

}  // namespace tobiro::battle
