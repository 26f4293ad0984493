#pragma once
// _ResetSystemFlag, _SetSystemFlag and _GetSystemFlag.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> SystemFlagFunctions();
