#pragma once
// The clipboard and the desktop's programs for links and folders.
#include <string>
#include <string_view>

// UTF-8 of clipboard text: up to its first NUL, without byte-order marks.
std::string clipboard_text_utf8(const std::u16string& text);
// False without a display or when the clipboard refused the text.
bool set_clipboard_text(const std::u16string& text);

// Whether the text is a web address: it begins with "http:" or "https:"
// (as written, in lower case), so the desktop opens it in the browser.
// Pages and scripts have the desktop open only such addresses: any other
// text could open a local file or any program's handler.
bool is_web_address(std::string_view text);

// Opens a link, file or folder with `xdg-open`: the target is its one
// argument, never a command line a shell would read. False when it could
// not be started.
bool open_with_desktop(const std::string& target);
