#pragma once
// While a toolkit dialog runs its own loop over the game, the message loop
// does not: the game window's exposures (the dialog moving, shrinking or
// closing over it) would go unanswered and leave a picture of the dialog on
// the game until the dialog ends. Between a start and a stop the toolkit's
// loop reads the window's events every frame and runs the repaint when the
// window was exposed.

// The repaint: the window procedure's, set as the program starts; until
// then exposures are only read.
void SetDialogRepaint(void (*repaint)());
void StartDialogRepaint();
void StopDialogRepaint();
