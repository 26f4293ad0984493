#pragma once
// The picture commands of scripts: _setbgcolor, _effect, _layer, _sprite,
// _rename, _stand, _clear, _priority and _curtain.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> PictureFunctions();
