#pragma once
// The text settings commands of scripts: _GetTextFontSizeBase,
// _GetTextHeightBase, _SetTextDrawTime, _SetTextDrawPoint, _SetTextColumn,
// _GetTextColumn, _GetMsgLength and _SetEnterCursor.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> MessageTextFunctions();
