#pragma once
// The launcher on the screen: a modal GTK window with the two tabs and the
// start button.
class launcher_dialog;

// Runs the launcher until it ends and returns its result; 0 at once when
// there is no display.
int run_launcher_dialog(launcher_dialog& launcher);
