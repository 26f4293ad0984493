// How many of several fragile things break at once: a chance that any
// does, then a weighted count of one to three.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tobiro::battle::logic {

// The dungeon stream that decides what breaks.
inline constexpr std::size_t stream_breakage = 7;

// Between 0 and n (n >= 0). Draws from the dungeon's breakage stream.
std::int32_t extra_count_roll(std::int32_t n);

}  // namespace tobiro::battle::logic
