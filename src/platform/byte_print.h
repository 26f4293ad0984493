#pragma once
// A 64-bit print of a run of bytes, to tell whether two runs differ without
// keeping them. Four independent lanes take 32 bytes a step, so long runs
// (a draw's states and vertices) print several times faster than with a
// one-lane hash, while every input bit still reaches every output bit.
#include <cstddef>
#include <cstdint>

uint64_t byte_print(const void* data, size_t size);
