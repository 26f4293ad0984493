#pragma once
// Camp globals whose answers never change: BTL_GetZakoLevel,
// _BTL_GetDungeonReminiscences and _BTL_GetReminiscenceNumbers.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> FixedAnswerFunctions();
