// The byte-string members of a saved game-data blob, by name, for tests that
// compare sections.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tlib/tdx_value.h"

inline std::map<std::string, std::vector<std::uint8_t>> tdx_members(const std::vector<std::uint8_t>& b)
{
  tdx_cursor c = b.data();
  const tdx_value_t root = tdx_parse(c, b.data() + b.size(), false);
  std::map<std::string, std::vector<std::uint8_t>> out;
  for (const tdx_member_t& m : *root.object()) {
    const auto [begin, end] = m.value.binary_range();
    if (begin != nullptr) out[std::string(m.key)] = std::vector<std::uint8_t>(begin, end);
  }
  return out;
}
