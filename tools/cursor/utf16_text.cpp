// Copies a UTF-8 text as UTF-16LE with a byte-order mark and CR LF line
// ends, the form of the game's documents.
#include "platform/utf.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: utf16_text IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string utf8((std::istreambuf_iterator<char>(in)), {});
  std::string text;
  for (const char c : utf8) {
    if (c == '\r') continue;
    if (c == '\n') text += '\r';
    text += c;
  }
  std::u16string wide(text.size(), u'\0');
  wide.resize(utf8_to_utf16(text.data(), text.size(), wide.data(), wide.size()));
  std::ofstream out(argv[2], std::ios::binary);
  out.write("\xFF\xFE", 2);
  for (const char16_t c : wide) {
    const char bytes[2] = {char(c & 0xFF), char(c >> 8)};
    out.write(bytes, 2);
  }
  return out.good() ? 0 : 1;
}
