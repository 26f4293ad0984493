#pragma once
// The clipboard and the desktop's programs for links and folders.
#include <string>

// UTF-8 of clipboard text: up to its first NUL, without byte-order marks.
std::string clipboard_text_utf8(const std::u16string& text);
// False without a display or when the clipboard refused the text.
bool set_clipboard_text(const std::u16string& text);

// Opens a link, file or folder with `xdg-open`: the target is its one
// argument, never a command line a shell would read. False when it could
// not be started.
bool open_with_desktop(const std::string& target);
