// Balloon texts break their lines at a slash, a carriage return (with or
// without a line feed) or a lone line feed; a lone line feed moves down a
// quarter line only, so that texts can space their lines finely.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tobiro::camp {

struct balloon_line_t {
  std::u16string text;
  std::int32_t advance = 4;  // quarter lines to the next segment
};

// An empty text gives no segment; a separator at the very end adds none.
std::vector<balloon_line_t> split_balloon_lines(std::u16string_view text);

}  // namespace tobiro::camp
