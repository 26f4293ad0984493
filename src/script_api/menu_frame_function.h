#pragma once
// _SetMenuDefaultFrame: the frame pictures of the pop-up menus opened from
// now on.

#include <span>
#include <string>

#include "script_api/api_function.h"

// The bitmap-folder path of a script's frame name; empty when the name is
// absolute or climbs out of the folder.
std::u16string MenuFramePath(const std::u16string& name);

std::span<const ScriptApiFunction> MenuFrameFunctions();
