// The cursor table from arbitrary bytes: every record is read within its
// 360 bytes and every frame count and interval it yields can be divided by.
#include "shell/cursor_table.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  for (const cursor_record& r : parse_cursor_table(data, size))
    for (int s = 0; s < 4; ++s)
      if (r.frames[s] < 1 || (r.frames[s] > 1 && r.interval_ms[s] < 1) || r.image.size() > 32) std::abort();
  return 0;
}
