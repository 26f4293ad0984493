// Short-lived text buffers from a process-wide pool. A buffer stays reserved
// until the third refresh after it was taken; the main loop refreshes once per
// frame, so a caller may use a buffer within the current frame and the next two.
#pragma once

#include <cstddef>

#include "platform/work_pool_types.h"

template <class T>
struct work_buffer_t {
  T* pointer;
  std::size_t capacity;  // in elements
};

// A buffer of at least n elements whose first element is 0.
work_buffer_t<char> GetWorkStringBuffer(std::size_t n);
work_buffer_t<char8_t> GetWorkStringBufferUtf8(std::size_t n);
work_buffer_t<char16_t> GetWorkStringBufferWide(std::size_t n);

template <class T>
work_buffer_t<T> get_work_buffer(std::size_t n);
template <>
inline work_buffer_t<char> get_work_buffer<char>(std::size_t n)
{
  return GetWorkStringBuffer(n);
}
template <>
inline work_buffer_t<char8_t> get_work_buffer<char8_t>(std::size_t n)
{
  return GetWorkStringBufferUtf8(n);
}
template <>
inline work_buffer_t<char16_t> get_work_buffer<char16_t>(std::size_t n)
{
  return GetWorkStringBufferWide(n);
}

void select_work_generation(work_generation generation);

// One recycling step of the pool (see RefreshWorkStringBuffer, which wraps it
// and logs failures). May throw.
void work_pool_refresh();
