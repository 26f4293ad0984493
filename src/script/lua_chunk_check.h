// Precompiled chunks are read by Lua's loader, which reserves each declared
// count of instructions, constants, functions and names before it reads
// them: a few hundred bytes could make it reserve gigabytes. Every count is
// checked here against the bytes left before the loader sees the chunk.
#pragma once

#include <cstddef>

// Why the precompiled chunk is refused, or null when it is not precompiled
// (text is compiled, not reserved from counts) or all its counts fit.
const char* precompiled_chunk_fault(const char* bytes, size_t size);
