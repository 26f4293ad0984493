#pragma once
// The script's message box: a pop-up of one row per piece of the text
// (split at line breaks and '/'; a leading '*' marks a heading, a leading
// '+' a centred row), recorded into the backlog without its brace groups.
#include <cstdint>
#include <string_view>

class CMenu;

// The pop-up at height y (display-only, or held until clicked with
// `style`), shown and active; null when it could not be made.
CMenu* ShowScriptMessageBox(std::u16string_view text, bool style, std::int32_t y);
