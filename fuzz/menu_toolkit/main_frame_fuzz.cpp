// The frame metrics file: any bytes give metrics or the logged zeros.
#include <cstddef>
#include <cstdint>

#include "menu_toolkit/frame_resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  volatile int32_t sink = menu2::ParseMainFrame(data, size).corner_width;
  (void)sink;
  return 0;
}
