// The store's value functions for scripts (DAT_GetSigned ... DAT_SetString)
// and the maze rank of the current dungeon mode (DAT_IsMazeLike, DAT_GetMazeRank).
#pragma once

// Provides them to the binding package; start-up calls this before the
// script engine is created.
void ProvideGameDataScriptFunctions();
