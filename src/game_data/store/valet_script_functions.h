#pragma once

// Provides the valet growth functions and the valet camp globals to the
// script binding package.
void ProvideValetScriptFunctions();
// Provides the roster's readers (existence, activity, level, experience,
// youkon and youriki), activation and erasure.
void ProvideValetRosterScriptFunctions();
