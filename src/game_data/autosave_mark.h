// The pending mark of the automatic save: set when a save was asked for at
// the next safe point; a save the player makes in the camp clears it.
#pragma once

#include <cstdint>
#include <string>

namespace tobiro::battle {

inline std::uint8_t autosave_pending = 0;
// The label a save made inside the running battle re-enters the scenario
// at: the last save point's, taken when the battle was made.
inline std::string battle_save_label;

}  // namespace tobiro::battle
