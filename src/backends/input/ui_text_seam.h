#pragma once
// The interface text tables that name keys and pad buttons. The tables are
// loaded by the shell's interface texts; until they exist every lookup
// answers "no text", and the key names fall back to the system's names.

enum class ui_text_table { keyboard, pad_dinput, pad_xinput };

inline const char16_t* get_ui_text(ui_text_table, int) { return nullptr; }
