/*
 * Setting either limit also stops glibc from adjusting its mmap threshold by itself.
 */
#include "app/heap_setting.h"

#include <malloc.h>

void keep_freed_memory_for_the_next_frame()
{
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
