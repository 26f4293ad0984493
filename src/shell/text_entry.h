#pragma once
// The text-entry request's dialog, apart from the window that shows it.
#include "shell/main_thread_requests.h"

#include <functional>

// The dialog itself: shows the request's prompt and `text`, at most `limit`
// characters when `limit` is not 0; true on OK with `text` edited.
using text_entry_dialog_t = std::function<bool(const std::u16string& prompt, std::u16string& text, int32_t limit)>;

// The edit field's limit for a maximum length: 0 (none) when the maximum is
// not positive.
int32_t text_entry_limit(int32_t maximum_length);

// Runs a request taken by the main thread: state 2 with accepted 0 while
// the dialog shows, then on OK the entered text (cut to the maximum length)
// and accepted 1; state 3 once it closed. Runs in dialog-box mode.
void run_text_entry(INPUTTEXTINFO& request, const text_entry_dialog_t& dialog);

// The GTK dialog over the main window.
bool main_window_text_entry(const std::u16string& prompt, std::u16string& text, int32_t limit);
