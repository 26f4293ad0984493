#pragma once
// Small wide-text utilities: trimming, line-end normalising and keeping the
// printable graphemes of a text.
#include <cstdint>
#include <string>
#include <string_view>

// White space runs at both ends removed; a length of -1 reads up to the
// terminator; a null text gives the empty string.
std::u16string trim_wstring(const char16_t* text, std::int32_t length);
// The same without a copy: the part of the text between its white space runs.
std::u16string_view trim_wstring_view(std::u16string_view text);
// The white space run at the end removed in place; a text of white space
// only becomes empty.
void trim_right_spaces(std::u16string& text);
// Every line break (CR LF, lone CR, lone LF) written as CR LF.
std::u16string normalize_line_ends(const char16_t* text, std::int32_t length);
// Appends one grapheme when printable, a blank for white space, nothing for
// control characters. Always true, so that a grapheme walk goes on.
bool append_printable_segment(std::u16string_view grapheme, std::u16string& output);

// White space as the wide regular expressions' \s class sees it.
bool is_wide_space(char32_t c);
