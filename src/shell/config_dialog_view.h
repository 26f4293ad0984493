#pragma once
// The configuration dialog on the screen: a modal GTK dialog with a tab
// per settings page, each page's controls shown from its state and the
// user's actions passed to it.
class config_dialog;

// Runs the dialog until it closes; false at once when there is no display.
bool run_config_dialog(config_dialog& dialog);
