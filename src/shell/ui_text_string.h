#pragma once
// Interface texts as strings, for callers that show nothing where a text
// is missing.
#include <cstdint>
#include <string>

#include "shell/local_text.h"

// The text by number from the table, or empty when there is none.
std::u16string ui_text_string(ui_text_table table, std::int32_t id);
