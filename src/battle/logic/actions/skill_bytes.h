// Reading a skill record as the 88 bytes it is stored as: the flag bits the
// engine steers by and the three costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::logic {

// The value of type T stored at `offset` bytes into the record.
template <class T>
T skill_field(const info::skillinf_t& record, std::size_t offset)
{
  T value{};
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof value);
  return value;
}

// Bit `bit` (0 the lowest) of byte `byte` (0 to 87) of the record.
bool skill_bit(const info::skillinf_t& record, int byte, int bit);

// The motion the use plays (bytes 8 to 11).
std::int32_t skill_motion(const info::skillinf_t& record);

// MP (byte 4) and TP (byte 5), signed; DP (bytes 6 and 7), signed.
struct skill_costs_t {
  std::int8_t mp = 0;
  std::int8_t tp = 0;
  std::int16_t dp = 0;
};
skill_costs_t skill_costs(const info::skillinf_t& record);

// The charge of a signed cost byte on the current value: a cost of 0 or
// more as it stands; a negative cost -c takes c, but never more than there
// is, so that a gauge never goes below 0.
std::int32_t cost_taken(std::int32_t cost, std::int32_t current);

}  // namespace tobiro::battle::logic
