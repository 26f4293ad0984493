#pragma once
// The globals that other configurations of the game answer differently:
// the battle-skip and platform queries, the save-import sources and the
// import and export menus. Here each answers its fixed value and changes
// nothing.
#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> FixedModeFunctions();
