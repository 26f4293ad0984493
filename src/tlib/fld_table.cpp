/*
 * Loads a table under its lock, rechecking the flag another thread may have cleared.
 */
#include "tlib/fld_table.h"

namespace tobiro {

void fld_base_t::load_once()
{
  std::lock_guard lock(mutex);
  if (needs_load.load(std::memory_order_relaxed) == 0) return;
  needs_load.store(0, std::memory_order_release);
  load();
}

}  // namespace tobiro
