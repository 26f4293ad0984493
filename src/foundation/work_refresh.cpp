#include "foundation/work_refresh.h"

#include <exception>

#include "foundation/log.h"
#include "platform/work_buffer.h"

// Logs the what() text of a std::exception and a fixed message for anything else thrown, so the
// caller needs no handler.
void RefreshWorkStringBuffer()
{
  try {
    work_pool_refresh();
  } catch (const std::exception& e) {
    debug_log_w(u"RefreshWorkStringBuffer: %S", e.what());
  } catch (...) {
    debug_log_w(u"RefreshWorkStringBuffer: exception.");
  }
}
