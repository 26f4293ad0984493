// UTF-8 <-> UTF-16 conversion of this program. Ill-formed input never fails:
// each maximal ill-formed subsequence of UTF-8 becomes one U+FFFD, and an
// unpaired surrogate becomes the three bytes of U+FFFD.
#pragma once

#include <cstddef>

// Units (or bytes) the conversion produces; with out non-null, writes at most
// cap of them.
std::size_t utf8_to_utf16(const char* src, std::size_t n, char16_t* out, std::size_t cap);
std::size_t utf16_to_utf8(const char16_t* src, std::size_t n, char* out, std::size_t cap);

// Upper bounds of the output for an input of n elements.
constexpr std::size_t utf16_units_max(std::size_t utf8_bytes) { return utf8_bytes; }
constexpr std::size_t utf8_bytes_max(std::size_t utf16_units) { return utf16_units * 3; }
