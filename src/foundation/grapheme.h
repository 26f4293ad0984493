#pragma once
// Graphemes (user-perceived characters) of a text, and the splitting of a
// text into graphemes, line breaks and bracketed escapes that the text
// layout walks. ICU finds the graphemes; without it a small built-in rule
// set (a code point and its following combining marks) does.
#include "foundation/function_ref.h"
#include "platform/win_types.h"

#include <cstdint>

namespace GRAPHEME {

// Offsets in UTF-16 units (bytes for UTF-8 texts); end is exclusive.
struct SSEGMENT {
  std::int32_t begin = 0;
  std::int32_t end = 0;
};

using segment_handler = function_ref<bool(SSEGMENT)>;
using escape_selector = function_ref<int(int)>;
using escape_handler = function_ref<bool(int closing, SSEGMENT content)>;

// Results: E_INVALIDARG for an absent text, 0 for an empty text or a
// complete walk, 100 when the handler returned false.
HRESULT for_each_grapheme(const char16_t* text, std::int32_t length, const segment_handler& handler);
HRESULT for_each_grapheme_range(const char16_t* first, const char16_t* last, const segment_handler& handler);
HRESULT for_each_grapheme_utf8(const char* first, const char* last, const segment_handler& handler);

// 0 after a complete walk (also for an empty text), 100 when a handler
// returned false, 1 when the text ended inside an escape, E_INVALIDARG for an
// absent text. Empty handlers go on; an empty selector means no escapes.
HRESULT split_words(const char16_t* text, std::int32_t length, const segment_handler& on_grapheme,
                    const segment_handler& on_line_break, const escape_selector& selector,
                    const escape_handler& on_escape);

struct base_code_point_t {
  char32_t code_point = 0;
  HRESULT status = S_OK;
};
// The first code point of a grapheme: status 0 for one unit or one surrogate
// pair, 100 for a longer grapheme starting with a base character, E_FAIL
// (code point 0) when it starts with a mark, E_INVALIDARG for absent units.
base_code_point_t grapheme_base_code_point(const char16_t* units, std::int32_t count);

bool is_combining_mark(char32_t c);

// Whether ICU serves the walks; switching it off makes every walk use the
// built-in rules, as on a system without the library.
bool icu_usable();
void set_icu_usable(bool usable);

}  // namespace GRAPHEME
