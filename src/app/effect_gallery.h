#pragma once
// The effect gallery of the demo: with GAME_EFFECT_GALLERY=1 the game opens
// the effect-test scene instead of its start script and plays the effect ids
// whose classes are built, one after another, at the walker.

// True when the environment asks for the gallery.
bool effect_gallery_requested();
// Runs the effect-test scene's script and starts cycling the ids.
void start_effect_gallery();
