// The store's value functions for scripts (DAT_GetSigned ... DAT_SetString).
#pragma once

// Provides them to the binding package; start-up calls this before the
// script engine is created.
void ProvideGameDataScriptFunctions();
