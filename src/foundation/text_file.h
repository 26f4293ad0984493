// Loading a text file as wide text, decoded by its byte-order mark.
#pragma once

#include <regex>
#include <string>

#include "platform/win_types.h"

// With a pattern, the first line names the code page in its first capture
// group. Empty on any failure; never throws.
std::u16string load_text_file(const char16_t* path, UINT default_code_page, const std::regex* code_page_pattern);
