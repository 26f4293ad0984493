// Plain standard-string conversions between UTF-16, UTF-8 and code pages.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

std::u16string utf8_to_u16(std::string_view text);
std::string u16_to_utf8(std::u16string_view text);

// UTF-32 wide text for the standard library's wide regular expressions.
std::wstring u16_to_wide(std::u16string_view text);
std::u16string wide_to_u16(std::wstring_view text);

// Narrow text in a code page (default: the thread's ANSI code page).
std::u16string code_page_to_u16(std::string_view text, UINT code_page = 3);
std::string u16_to_code_page(std::u16string_view text, UINT code_page = 3);
