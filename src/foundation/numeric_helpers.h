// Small numeric helpers shared across the game, each defined by its exact
// result.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Nearest integer; exact halves go to the even neighbour.
inline float round_half_even(float x)
{
  const float low = std::floor(x);
  const float diff = x - low;
  if (diff < 0.5f) return low;
  if (diff > 0.5f) return low + 1.0f;
  return std::fmod(low, 2.0f) == 0.0f ? low : low + 1.0f;
}

// Maps x linearly from [a, b] to [c, d], without clamping.
inline float remap_linear(float x, float a, float b, float c, float d)
{
  const float t = a == b ? 1.0f : (x - a) / (b - a);
  return c == d ? c : c + (d - c) * t;
}

template <class V>
V vector2_subtract(const V& p, const V& q)
{
  return V{p.x - q.x, p.y - q.y};
}

// A signed setting: itself when not negative, else at least its magnitude.
inline int min_or_fixed(std::int8_t setting, int a) { return setting >= 0 ? setting : std::max(a, -setting); }

struct counted_value_t {
  std::uint32_t word;
  float value;
};

// Stores both parts when either differs and counts the change.
void assign_counted(counted_value_t& record, std::uint32_t word, float value);
std::uint32_t assign_counted_changes();

// Map cells store the base code of the variant codes.
inline void map_cell_assign(std::uint8_t& cell, std::uint8_t code)
{
  switch (code) {
    case 0x5C:
      cell = 0x5B;
      break;
    case 0xA1:
      cell = 0xA0;
      break;
    case 0xA3:
      cell = 0xA2;
      break;
    case 0xA5:
      cell = 0xA4;
      break;
    default:
      cell = code;
      break;
  }
}

// For indices below 128: the first table's byte is negative and the second
// table's byte has bit 7 clear.
inline bool byte_tables_test(std::uint32_t index, const std::int8_t* first, const std::uint8_t* second)
{
  return index < 128 && first[index] < 0 && (second[index] & 0x80) == 0;
}

// Whether a menu entry may be chosen: no item always; flag bits 0x08 or 0x10
// decide by 0x10; otherwise a record whose status has bit 0 forbids it.
inline bool entry_flags_allow(const void* item, const std::uint8_t* record_status, std::uint8_t flags)
{
  if (item == nullptr) return true;
  if ((flags & 0x18) != 0) return (flags & 0x10) == 0;
  return !(record_status != nullptr && (*record_status & 1) != 0);
}
