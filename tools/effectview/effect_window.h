#pragma once
// effectview --window [ID]: the effect ids played over and over in a window,
// with keys to change what is spawned.

// Runs until the window is closed or Escape is pressed; the exit status.
int run_effect_window(int first_id);

// Every effect layer drawn added onto a cleared frame, as the scenes draw
// their effects.
void render_effects();
