#pragma once
// The adapter's memory by kind, as the video-memory query of the old display
// interface reported it. A driver that tells its own memory (the GPU
// memory-info extension, read while a GL context is current) reports that
// for the adapter's kinds; otherwise the adapter draws from main memory (a
// software renderer, an adapter sharing main memory) and main memory is what
// it has. Non-local memory is main memory the adapter reaches: main memory.
#include <cstdint>

#include "platform/win_types.h"

// The kinds asked for, as surface capability bits.
constexpr DWORD DDSCAPS_TEXTURE = 0x1000;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;
constexpr DWORD DDSCAPS_LOCALVIDMEM = 0x10000000;
constexpr DWORD DDSCAPS_NONLOCALVIDMEM = 0x20000000;

// Total and free bytes of one kind; E_INVALIDARG for another kind or a null
// output, E_FAIL when main memory cannot be read.
HRESULT GetAvailableVidMem(DWORD caps, std::uint64_t* total, std::uint64_t* available);
