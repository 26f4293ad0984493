#pragma once
// The smallest pieces of the X model file format, shared by its lexer and
// its parser: GUIDs and the two encodings.
#include <cstdint>
#include <string>
#include <string_view>

namespace xfile {

struct Guid {
  uint32_t d1 = 0;
  uint16_t d2 = 0, d3 = 0;
  uint8_t d4[8] = {};
  bool operator==(const Guid& o) const;
  bool operator!=(const Guid& o) const { return !(*this == o); }
};
// "DC475F64-B932-4f21-95D2-9254B8D0157D" (no braces or angle brackets).
bool parse_guid(std::string_view text, Guid* out);
std::string guid_text(const Guid& g);

enum class Encoding { Text, Binary };

}  // namespace xfile
