// Text conversions for texts that leave for the scripts or come from narrow
// sources.
#pragma once

#include <string>

#include "foundation/string_t.h"

namespace tobiro::data {

// UTF-8 of a shared wide string; a null or empty string gives "".
std::string shared_wstring_utf8(const wstring_t& text);
// Wide text of narrow text in the thread's ANSI code page; null text gives
// "". A negative length throws std::length_error.
std::u16string to_wstring_acp(const char* text, long long length);

}  // namespace tobiro::data
