#include "battle/unit/memory_backup_seam.h"

namespace tobiro::battle::unit {

service_slot<memory_backup_t>& memory_backup()
{
  static memory_backup_t none;
  static service_slot<memory_backup_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::unit
