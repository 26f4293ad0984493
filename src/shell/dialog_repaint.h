#pragma once
// While a toolkit dialog runs its own loop over the game, the message loop
// does not: the game window's exposures (the dialog moving, shrinking or
// closing over it) would go unanswered and leave a picture of the dialog on
// the game until the dialog ends. Between a start and a stop the toolkit's
// loop reads the window's events every frame and runs the repaint when the
// window was exposed.

#include "foundation/service_slot.h"

// What repaints the game window: the window procedure's paint, which the
// game installs.
class dialog_repainter {
 public:
  virtual ~dialog_repainter() = default;
  virtual void repaint() = 0;
};

// Without a window to paint, exposures are only read.
class null_dialog_repainter : public dialog_repainter {
 public:
  void repaint() override {}
};

service_slot<dialog_repainter>& dialog_repaint();

void StartDialogRepaint();
void StopDialogRepaint();
