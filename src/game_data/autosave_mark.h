// The pending mark of the automatic save: set when a save was asked for at
// the next safe point; a save the player makes in the camp clears it.
#pragma once

#include <cstdint>

namespace tobiro::battle {

inline std::uint8_t autosave_pending = 0;

}  // namespace tobiro::battle
