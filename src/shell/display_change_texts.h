#pragma once
// The texts of the dialog shown when switching between window and full
// screen failed, in the language in use.
#include "platform/display_change_dialog.h"

// `which` 0: switching to full screen failed (with a hint); otherwise
// switching to a window failed.
display_change_texts display_change_dialog_texts(int which);
