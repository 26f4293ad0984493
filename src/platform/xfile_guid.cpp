/*
 * Turns the 36-character text of an identifier into a Guid and back, and compares two by value;
 * parsing takes either letter case while writing gives capitals, so a round trip keeps the value
 * but not always the spelling.
 */
#include "platform/xfile_guid.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace xfile {

bool Guid::operator==(const Guid& o) const
{
  return d1 == o.d1 && d2 == o.d2 && d3 == o.d3 && std::memcmp(d4, o.d4, 8) == 0;
}

bool parse_guid(std::string_view s, Guid* out)
{
  // 8-4-4-4-12 hexadecimal digits.
  if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
  const auto hex = [&](size_t at, size_t n, uint64_t* v) {
    const char* b = s.data() + at;
    // The conversion must stop exactly at the group's end, so a space or other stray character
    // inside a group refuses the whole text.
    return std::from_chars(b, b + n, *v, 16).ptr == b + n;
  };
  uint64_t a, b, c, d, e;
  if (!hex(0, 8, &a) || !hex(9, 4, &b) || !hex(14, 4, &c) || !hex(19, 4, &d) || !hex(24, 12, &e)) return false;
  Guid g;
  g.d1 = uint32_t(a);
  g.d2 = uint16_t(b);
  g.d3 = uint16_t(c);
  // The last two groups fill d4 in reading order: 95D2 gives 0x95, then 0xD2.
  g.d4[0] = uint8_t(d >> 8);
  g.d4[1] = uint8_t(d);
  for (int i = 0; i < 6; ++i) g.d4[2 + i] = uint8_t(e >> (40 - 8 * i));
  *out = g;
  return true;
}

std::string guid_text(const Guid& g)
{
  // 36 characters and the NUL take 37 bytes.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.d1, g.d2, g.d3, g.d4[0], g.d4[1],
                g.d4[2], g.d4[3], g.d4[4], g.d4[5], g.d4[6], g.d4[7]);
  return buf;
}

}  // namespace xfile
