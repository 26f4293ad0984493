#pragma once
// Drawing the scenario scene: the background, every object in drawing
// order, the effect layer and the curtain over the margins.

// scale 1 for the screen; a smaller one draws the scene area towards the
// origin.
void DrawScene(float scale);
// Draws the scene, captures it into a top layer "FADE" that fades out over
// the seconds and then leaves; false when the capture failed.
bool CrossFadeScene(float seconds);
