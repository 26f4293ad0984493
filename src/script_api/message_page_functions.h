#pragma once
// The message commands of scripts: _text, _font, _frame, _name, _page,
// _face, _RecordLog, _Message, _GetTextFontSize, _GetTextHeight and the
// choice menu's _SetMenuPos and _SetMenuColor.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> MessagePageFunctions();
