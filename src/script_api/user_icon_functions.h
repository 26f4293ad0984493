#pragma once
// The user icon globals: scripts load and release the icon sheet that texts
// without one of their own draw their icon escapes from, and read back its
// path and cell geometry.
#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> UserIconFunctions();
