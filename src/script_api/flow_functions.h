#pragma once
// The flow commands of scripts: loading scripts, waits, skipping time,
// links and choices, branches, save points and save snapshots, and the
// tests for labels and resources.

#include <span>

#include "script_api/api_function.h"

std::span<const ScriptApiFunction> FlowFunctions();
