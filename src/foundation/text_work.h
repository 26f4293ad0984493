// Conversion front-ends with a fixed output form: fixed buffers, work
// buffers (valid for this frame and the next two) and standard strings.
// Lengths below 0 mean "up to the terminator".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/win_types.h"

constexpr std::size_t kFixedWideCapacity = 514;
constexpr std::size_t kArchiveNameCapacity = 32768;

// Into a caller buffer of 514 wide characters; the converted length.
int ansi_to_wide_fixed(UINT code_page, const char* text, char16_t (&buffer)[kFixedWideCapacity]);

// Work-buffer forms; the empty string on failure.
const char16_t* ansi_to_wide_work(UINT code_page, const char* text, int length = -1);
const char* wide_to_ansi_work(const char16_t* text, int length = -1);
const char* wide_to_utf8_work(const char16_t* text, int length = -1);
const char16_t* utf8_to_wide_work(const char* text);
const char16_t* ansi_string_to_wide_work(const std::string& text);
const char16_t* ansi_string_to_wide_work(const char* text, int length = -1);

// Narrow text in the system ANSI code page into a new wide buffer.
std::unique_ptr<char16_t[]> ansi_to_wide_owned(const char* text);

std::u16string bytes_to_wide_string(const char* bytes, int length, UINT code_page);
std::string wide_to_narrow_string(std::u16string_view text, UINT code_page);

// Into a buffer of 32,768 wide characters; the converted length.
int archive_name_to_wide(const char* name, UINT code_page, char16_t* buffer);
