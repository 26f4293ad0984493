#pragma once
// Setting the scripts' variables up anew: the store emptied, the memory
// variables read back from the global data file, and the scripts' global
// "initialized" told whether everything starts again.

// With `all` and without `keep_game_data` the game data is reset and the
// camp and battle processes end as well.
void InitScriptVariables(bool all, bool keep_game_data);

// The game data of a new game; the camp's and the battle's processes end.
void ResetGameDataAndModes();
