// The display text of a keyboard key for battle and camp texts.
#pragma once

#include <string>
#include <string_view>

#include "foundation/string_t.h"

namespace tobiro::battle {

// The key's display name; without white space when the current language
// does not divide words.
basic_string_t<char16_t> key_name_text(int vk);

// The text with every white-space character removed.
std::u16string remove_white_space(std::u16string_view text);

}  // namespace tobiro::battle
