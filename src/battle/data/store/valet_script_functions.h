#pragma once

// Provides the valet growth functions and the valet camp globals to the
// script binding package.
void ProvideValetScriptFunctions();
