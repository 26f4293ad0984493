#pragma once
// A small Yes/No question of the game's own: the question on a white band
// across the top, the Yes and No buttons below it, No preselected and
// focused. The window stays out of the taskbar.
#include "platform/icon_picture.h"

#include <string>

struct question_dialog_layout {
  std::u16string title;
  std::u16string question;
  // The buttons' texts; "&" marks an access key.
  std::u16string yes, no;
  // Empty leaves the icon to the desktop.
  icon_picture icon;
};

// IDYES or IDNO (the close box and Escape answer No); 0 when the dialog
// cannot be made (no display).
int run_question_dialog(const question_dialog_layout& layout);
