#pragma once
// Interface texts by number: the language's "local.json" first, else the
// text compiled in (see local_text_sections.h for how the file is read).
#include <cstdint>

enum class ui_text_table { system, saveload, pad_dinput, pad_xinput, app, keyboard };

// A text by number (key code for the keyboard) from the language's table,
// else the built-in one; null when neither has a text.
const char16_t* get_ui_text(ui_text_table table, std::int32_t id);
// The "system" section by `LocalizedStrings::Get`: never null.
const char16_t* system_text(std::int32_t number);
