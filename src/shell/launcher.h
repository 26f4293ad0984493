#pragma once
// The start-up steps before the game window: the shader compiler check and
// the launcher.

// True when start-up may go on. The game's shaders are compiled by the GL
// driver it requires, so nothing is missing.
bool CheckD3DCompiler();

// Shows the launcher (or, without a display, starts at once once every
// archive is mounted): 1 start the game, 2 end the program. `restart` is
// set when the program must start again in a new language.
int ShowLauncher(bool& restart);

// Runs the launcher's window; tests put their own in its place. Answers
// like `run_launcher_dialog`.
class launcher_dialog;
using launcher_runner = int (*)(launcher_dialog&);
launcher_runner& launcher_window();
