#include "battle/unit/memory_backup_seam.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::unit {

service_slot<memory_backup_t>& memory_backup()
{
  static memory_backup_t none;
  static service_slot<memory_backup_t> slot(none);
  return slot;
}
const slot_listing listed_memory_backup{memory_backup};

}  // namespace tobiro::battle::unit
