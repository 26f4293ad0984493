#pragma once
// ICU's character-break iteration and character classes, as the text code
// needs them. ICU is linked into the program, so these are always usable.
#include "platform/win_types.h"

#include <cstdint>
#include <functional>

namespace platform::icu {

// A boundary pair (begin, end) of one user-perceived character; false stops.
using boundary_handler = std::function<bool(std::int32_t, std::int32_t)>;

// Walks the characters of UTF-16 units or UTF-8 bytes; offsets count units
// (bytes for UTF-8). Returns 0 after a complete walk, 100 when the handler
// stopped it, E_FAIL when ICU could not open the text or the iterator.
HRESULT walk_characters(const char16_t* first, std::int32_t length, const boundary_handler& handler);
HRESULT walk_characters_utf8(const char* first, std::int64_t length, const boundary_handler& handler);

bool is_print(char32_t c);
bool is_space(char32_t c);

}  // namespace platform::icu
