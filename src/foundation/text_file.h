// Loading a text file as wide text, decoded by its byte-order mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win_types.h"

// With a pattern (an ECMAScript regular expression), the first line names
// the code page in its first capture group. Empty on any failure, a pattern
// that does not compile included; never throws.
std::u16string load_text_file(const char16_t* path, UINT default_code_page, const char* code_page_pattern);

// The decoding step of load_text_file; path only names the file in log
// lines. Throws std::runtime_error when the pattern finds no code page.
std::u16string decode_text_file(const std::uint8_t* bytes, std::size_t size, const char16_t* path,
                                UINT default_code_page, const char* code_page_pattern);
