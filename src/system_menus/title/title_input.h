#pragma once
// The title's input translation: each frame the pad, the mouse buttons and
// a few keys are turned into window messages posted to the main window, so
// that every device reaches the title's message handling alike.

// Posts this frame's messages and returns the effective frame time (ten
// times the step while Ctrl or pad button 3 is held, or in the frame the
// skip key goes down). While the input lock is set nothing is posted; the
// lock ends once every watched key and button is up.
double TranslateTitleInput(double step);

// The lock set by ActiveMouse, so that a button still held from the
// scenario does not reach the title.
void LockTitleInput();
bool TitleInputLocked();
// Back to no direction held (a new title).
void ResetTitleInput();
