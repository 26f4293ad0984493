#pragma once
// The dialog shown when switching between window and full screen failed:
// resume without switching, or quit.
#include <string>
#include <vector>

// Answers: resume (the default button), quit; closing the dialog answers
// IDCANCEL.
constexpr int DISPLAY_CHANGE_RESUME = 1, DISPLAY_CHANGE_QUIT = 7;

// The lines the dialog shows, in order: which 0 when switching to full
// screen failed (with a hint), otherwise switching to a window.
std::vector<std::u16string> display_change_dialog_lines(int which);

// Shows the dialog; headless the default answer (resume) is logged and
// returned.
int DisplayChangeDialog(const std::u16string& title, int which);
