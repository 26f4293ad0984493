#pragma once
// The animated-character commands of scripts: _l2d_layer, _l2d_motion,
// _l2d_motion_memo, _l2d_express, _l2d_speed, _l2d_lipsync, _l2d_stand,
// _l2d_eyes, _l2d_touch and _l2d_free.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> Live2DFunctions();
