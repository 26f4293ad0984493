#pragma once
// The system commands of scripts: screen sizes, the program version, the
// player's options, quitting, the settings dialog and the screen mode, the
// variables' set-up, the cancel label of the scenario, debug lines, the
// player's settings store and the clock.
#include <cstdint>
#include <span>

#include "script_api/api_function.h"

// The version as one number: the major version times 256 and ten times
// the minor plus the release, each capped at 255.
int32_t VersionNumber(uint32_t major, uint32_t minor, uint32_t release);

std::span<const ScriptApiFunction> SystemFunctions();
