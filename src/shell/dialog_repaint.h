#pragma once
// While a toolkit dialog runs its own loop over the game, the message loop
// does not: the game window's exposures (the dialog moving, shrinking or
// closing over it) would go unanswered and leave a picture of the dialog on
// the game until the dialog ends. Between a start and a stop the toolkit's
// loop reads the window's events every frame and runs the repaint when the
// window was exposed.

// What repaints the game window: the window procedure's paint, set as the
// program starts. The base one repaints nothing, so until then exposures
// are only read.
class dialog_repainter {
 public:
  virtual ~dialog_repainter() = default;
  virtual void repaint() {}
};

// The repainter must outlive every dialog opened after this.
void SetDialogRepaint(dialog_repainter& repainter);
void StartDialogRepaint();
void StopDialogRepaint();
