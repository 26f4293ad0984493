/*
 * Holds the toolkit's one lock object, constructed on the first call.
 */
#include "menu_toolkit/toolkit_lock.h"

namespace menu2 {
CRITICAL_SECTION& GetLock()
{
  static CRITICAL_SECTION lock;
  return lock;
}
}  // namespace menu2
