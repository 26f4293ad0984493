#pragma once
// _ResetSystemFlag, _SetSystemFlag and _GetSystemFlag.

#include <span>

#include "script_api/api_package.h"

std::span<const ScriptApiFunction> SystemFlagFunctions();
