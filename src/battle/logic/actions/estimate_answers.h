// The answers of the AI's estimates of effect records.
#pragma once

#include <cstdint>

namespace tobiro::battle::logic {

inline constexpr std::int32_t estimate_works = 0;
inline constexpr std::int32_t estimate_spare = 1;
inline constexpr std::int32_t estimate_fails = 2;

}  // namespace tobiro::battle::logic
