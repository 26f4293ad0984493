#pragma once
// A modal notice: a read-only text and a row of buttons. Escape and the
// window's close box press the cancel id.
#include <functional>
#include <string>
#include <vector>

struct notice_button {
  int id;
  std::u16string label;
};

struct notice_dialog_layout {
  std::u16string title;
  std::u16string text;
  std::vector<notice_button> buttons;
  int default_id;
  int cancel_id;
  // The code the dialog ends with for a pressed id, or 0 to stay open.
  std::function<int(int id)> command;
  std::function<void(void* window)> opened;
  std::function<void(void* window)> closed;
};

// The code the dialog ended with. Without a display nobody can press a
// button: the default button answers.
int run_notice_dialog(const notice_dialog_layout& layout);
