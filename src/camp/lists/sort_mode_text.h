// The balloon text of an item-sorting mode, cut from the explanation of all
// modes (interface text 14): one introductory line, one line per mode with
// its name, tabs and its explanation, and a closing note. The text may be
// edited by the user, so it is scanned in one pass without a backtracking
// matcher.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tobiro::camp {

// The explanation of mode m (the text after the tabs of the m-th such
// line), for every mode but 2 followed by the closing note (the last
// non-blank line after the mode lines); line breaks become the balloon's
// "/{00}".
std::u16string sort_mode_description(std::u16string_view source, std::int32_t mode);

}  // namespace tobiro::camp
