// names IN.json OUT.dat
//
// Writes the speaker name styles from a JSON array of objects:
//   {"name": "Aria", "format": "%s", "offset": 0, "colour": "FFFFC080"}
// "format" (default empty: the name as it stands), "offset" (character
// pitches, default 0) and "colour" (ARGB in hexadecimal, default white) may
// be left out. The first entry styles every speaker without one of their
// own. Names and formats longer than 31 characters are refused.
#include <picojson.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/utf_text.h"
#include "platform/json_parse.h"
#include "script/message/name_styles.h"

namespace {

bool Fail(const std::string& text)
{
  std::fprintf(stderr, "names: %s\n", text.c_str());
  return false;
}

bool Text(const picojson::object& entry, const char* key, std::u16string& out)
{
  const auto it = entry.find(key);
  if (it == entry.end()) return true;
  if (!it->second.is<std::string>()) return Fail(std::string(key) + " is not a text");
  out = utf8_to_u16(it->second.get<std::string>());
  if (out.size() > 31) return Fail(std::string(key) + " is longer than 31 characters");
  return true;
}

bool ReadStyle(const picojson::value& value, NameStyle& style)
{
  if (!value.is<picojson::object>()) return Fail("an entry is not an object");
  const picojson::object& entry = value.get<picojson::object>();
  style.format.clear();
  if (!Text(entry, "name", style.name) || !Text(entry, "format", style.format)) return false;
  if (const auto it = entry.find("offset"); it != entry.end()) {
    if (!it->second.is<double>()) return Fail("offset is not a number");
    style.offset = static_cast<std::int32_t>(it->second.get<double>());
  }
  if (const auto it = entry.find("colour"); it != entry.end()) {
    const std::string hex = it->second.is<std::string>() ? it->second.get<std::string>() : "";
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), style.colour, 16);
    if (hex.empty() || error != std::errc() || end != hex.data() + hex.size())
      return Fail("colour is not a hexadecimal ARGB text");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fputs("usage: names IN.json OUT.dat\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  picojson::value root;
  const std::string error = ParseJson(source.data(), source.data() + source.size(), root);
  if (!in || !error.empty() || !root.is<picojson::array>()) {
    Fail(std::string(argv[1]) + ": not a JSON array " + error);
    return 1;
  }
  std::vector<NameStyle> styles;
  for (const picojson::value& value : root.get<picojson::array>()) {
    NameStyle style;
    if (!ReadStyle(value, style)) return 1;
    styles.push_back(style);
  }
  const std::vector<std::uint8_t> bytes = WriteNameStyles(styles);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    Fail(std::string("cannot write ") + argv[2]);
    return 1;
  }
  return 0;
}
