/*
 * Cuts a balloon text into segments in one pass: "ab/cd\n" gives "ab" with advance 4 and "cd" with
 * advance 1. Two separators in a row leave an empty segment between them.
 */
#include "camp/viewers/balloon_lines.h"

namespace tobiro::camp {

std::vector<balloon_line_t> split_balloon_lines(std::u16string_view text)
{
  std::vector<balloon_line_t> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n' && c != u'/') continue;
    std::int32_t advance = c == u'\n' ? 1 : 4;
    const std::size_t end = i;
    // The end is saved before this skip, so a carriage return and line feed make one full break.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    out.push_back({std::u16string(text.substr(start, end - start)), advance});
    start = i + 1;
  }
  if (start < text.size()) out.push_back({std::u16string(text.substr(start)), 4});
  return out;
}

}  // namespace tobiro::camp
