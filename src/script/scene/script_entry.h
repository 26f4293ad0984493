#pragma once
// The entries through which the rest of the program starts scripts.

#include <string>
#include <string_view>

// Ensures the engine and executes the script at the label in place of the
// top frame. A null path means the top frame's path; false without one.
bool ExecScriptEntry(const std::u16string* path, std::string_view label);

// The same over a call: the script is called at the label over the top
// frame.
bool CallScriptEntry(const std::u16string* path, std::string_view label);

// Resets the scenario and executes the start script at "restart".
bool RestartScript();

// The start of the game: "trial" at "top".
bool ExecStartScript();
