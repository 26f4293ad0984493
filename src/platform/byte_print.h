#pragma once
// A 64-bit print of a run of bytes, to tell whether two runs differ without
// keeping them. Four independent lanes take 32 bytes a step, so long runs
// (a draw's states and vertices) print several times faster than with a
// one-lane hash, while every input bit still reaches every output bit.
#include <cstddef>
#include <cstdint>

uint64_t byte_print(const void* data, size_t size);

// Folds one more print (or any 64-bit value) into a running print, in order:
// the same values in another order give another print.
inline uint64_t chain_print(uint64_t print, uint64_t value)
{
  return ((print << 7 | print >> 57) ^ value) * 0x100000001B3ull;
}
