#pragma once
// The script functions of the particle field over a scene: its settings,
// its camera, and the field itself through scene_field().
#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> SceneFunctions();
