#pragma once
// A modal dialog with a prompt above one edit field, OK and Cancel.
#include <cstdint>
#include <string>

// Shows the dialog centred on (center_x, center_y) with `text` in the edit
// field, which takes at most `limit` characters when `limit` is not 0. True
// on OK, with `text` replaced by the edited text. Headless the request is
// logged and cancelled.
bool TextEntryDialog(const std::u16string& title, const std::u16string& prompt, std::u16string& text, int32_t limit,
                     int center_x, int center_y);
