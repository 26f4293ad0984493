// Readers of the state the battle's race distribution keeps in a save: its
// seed bytes and its 64-bit members, from a parsed object with string keys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tlib/tdx_value.h"

namespace tobiro::data {

// The binary member "seeds"; true only when it holds exactly 16 bytes.
bool read_race_seeds(const tdx_value_t& object, std::array<std::uint8_t, 16>& seeds);
// The member as a signed 64-bit integer; false when it is missing or holds
// no integer, leaving the value as it was.
bool read_int64_member(const tdx_value_t& object, std::string_view key, std::int64_t& value);

}  // namespace tobiro::data
