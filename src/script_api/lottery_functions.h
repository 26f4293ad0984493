#pragma once
// The random numbers and the weighted lottery of scripts: _random,
// _frandom, _clearlot, _setlot, _totallot and _getlot. The lottery list
// lives for the whole program and is not saved.

#include <cstdint>
#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> LotteryFunctions();

// A draw from the lottery list with the random number r (0 .. 2^31 - 1):
// the value of the first entry whose running weight passes r modulo the
// total; -1 for an empty list or a total of 0 or less.
int32_t DrawLot(uint32_t r);
