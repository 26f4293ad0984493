#pragma once
// The script and global variable functions and the memory variable names.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> VariableFunctions();
