// The colours of a camp menu's rows: white for an entry that can be chosen,
// yellow for one that stands out, grey for one that cannot.
#pragma once

#include <cstdint>

namespace tobiro::camp {

inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kYellow = 0xFFFFFF00u;
inline constexpr std::uint32_t kGrey = 0xFF808080u;

}  // namespace tobiro::camp
