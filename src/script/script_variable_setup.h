#pragma once
// Setting the scripts' variables up anew: the store emptied, the memory
// variables read back from the global data file, and the scripts' global
// "initialized" told whether everything starts again.

// With `all` and without `keep_game_data` the game data is reset as well.
void InitScriptVariables(bool all, bool keep_game_data);
