#pragma once
// The scripts' saves and loads of slots: each is posted to the main window
// as its save or load command, so that it runs once the script's step has
// returned (a load closes the script engine the step runs in).
#include <cstdint>
#include <optional>
#include <span>

#include "platform/win_types.h"
#include "script_api/api_function.h"

// The posted parameter: the command base plus the slot (the id 0 for a slot
// outside 0..110) in the low word, the mode's word (0x7F01 for a negative
// mode, 0 for 0, 0x7F00 for a positive one) in the high word.
uint32_t SlotCommandParameter(UINT base, int slot, int mode);
// The load command of `_LoadGameData`: a negative slot means the current
// automatic slot; none for a slot above 110.
std::optional<UINT> ScriptLoadCommand(int slot);

std::span<const ScriptApiFunction> ScriptSlotFunctions();
