/*
 * Hands out text buffers in three character types from one process-wide pool, created on first
 * use, and passes generation choice and refresh on to it.
 */
#include "platform/work_buffer.h"

#include "platform/work_pool.h"

namespace {

work_pool& the_pool()
{
  static work_pool* p = new work_pool();  // lives to process exit; buffers may be used by late loggers
  return *p;
}

template <class T>
work_buffer_t<T> take(std::size_t n)
{
  std::size_t bytes = 0;
  T* p = static_cast<T*>(the_pool().take(n * sizeof(T), &bytes));
  // Fits even for n of 0, since the pool's blocks hold at least 64 bytes.
  p[0] = 0;
  return {p, bytes / sizeof(T)};
}

}  // namespace

work_buffer_t<char> GetWorkStringBuffer(std::size_t n) { return take<char>(n); }
work_buffer_t<char8_t> GetWorkStringBufferUtf8(std::size_t n) { return take<char8_t>(n); }
work_buffer_t<char16_t> GetWorkStringBufferWide(std::size_t n) { return take<char16_t>(n); }

void select_work_generation(work_generation generation) { the_pool().select(generation); }
void work_pool_refresh() { the_pool().refresh(); }
