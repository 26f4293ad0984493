#pragma once
// The picture commands of scripts: _setbgcolor, _effect, _layer, _patch,
// _preload_animepage, _apply_animepage, _setanime, _playanime, _sprite,
// _capture, _block_thumbnail, _rename, _stand, _stand_touch, _stand_free,
// _clear, _priority and _curtain.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> PictureFunctions();
