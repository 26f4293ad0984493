#pragma once
// The toolkit lock: guards the root widget list, the advancable list and the
// dispatch of menu input. Recursive, so list operations may be re-entered
// from the callbacks the passes make.
#include "platform/critical_section.h"

namespace menu2 {
CRITICAL_SECTION& GetLock();
}  // namespace menu2
