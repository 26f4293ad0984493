#pragma once
// One text-entry request, shared between the script side and the window
// side that shows the dialog.

#include <cstdint>
#include <memory>
#include <string>

struct INPUTTEXTINFO {
  std::u16string prompt;
  std::u16string text;  // the initial text; after OK the entered text
  int32_t maximumLength = 2147483647;
  int32_t state = 0;    // 0 requested, 1 opening, 2 shown, 3 closed, 4 superseded
  uint8_t confirmed = 0;
};

// The window side's request: makes a new request current and posts the
// message that shows the dialog. The shell installs it; without it the
// request is made but no dialog is shown.
using TextInputRequester = std::shared_ptr<INPUTTEXTINFO> (*)(const std::u16string& prompt,
                                                               const std::u16string& text);
void SetTextInputRequester(TextInputRequester requester);
std::shared_ptr<INPUTTEXTINFO> RequestTextInput(const std::u16string& prompt, const std::u16string& text);

// The pending request of _input_text, taken by _inputed_text.
std::shared_ptr<INPUTTEXTINFO>& PendingTextInput();
