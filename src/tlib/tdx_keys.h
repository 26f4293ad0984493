// Object keys of a parsed tree: the key text converted from UTF-8 to the
// thread ANSI code page, optionally upper-cased.
#pragma once

#include <string>
#include <string_view>

std::string tdx_key_from_utf8(std::string_view utf8, bool upper_case);

// The same, reusing storage: gives a view of the key, which is utf8 itself
// when no change is needed, else held in storage.
std::string_view tdx_key_view(std::string_view utf8, bool upper_case, std::string& storage);

// A writer's key, given in the thread ANSI code page, as UTF-8.
std::string tdx_key_to_utf8(std::string_view ansi);

// A parsed key (thread ANSI code page) and a stored text (UTF-8) as wide text.
std::u16string tdx_key_to_wide(std::string_view ansi);
std::u16string tdx_utf8_to_wide(std::string_view utf8);
