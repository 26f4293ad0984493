#pragma once
// The mode queries, the game server request, the update check, the text
// encoders and the web pages of scripts.
#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> OnlineFunctions();
