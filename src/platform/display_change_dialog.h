#pragma once
// The dialog shown when switching between window and full screen failed:
// resume without switching, or quit.
#include <string>
#include <vector>

// Answers: resume (the default button), quit; closing the dialog answers
// IDCANCEL.
constexpr int DISPLAY_CHANGE_RESUME = 1, DISPLAY_CHANGE_QUIT = 7;

// What the dialog says: its lines in order, and its two buttons.
struct display_change_texts {
  std::vector<std::u16string> lines;
  std::u16string resume, quit;
};

// Shows the dialog; headless the default answer (resume) is logged and
// returned.
int DisplayChangeDialog(const std::u16string& title, const display_change_texts& texts);
