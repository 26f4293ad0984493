#pragma once
// The scenario engine as the game modes below it reach it: the running
// script engine's Lua state and message handler, its script entries, and
// the reading modes the modes end before they call into a script.
#include "runtime/scenario_services.h"

tobiro::core::scenario_engine_t& script_scenario_engine();
