// The floor event of a loaded floor (rain or snow, and whether it is met for
// the first time) and the battle's reading of the floor's field record.
#pragma once

#include <cstdint>
#include <cstring>

#include "dungeon/room_records.h"

namespace tobiro::battle {

struct floor_state_t;

// The bytes of a field record the battle reads: the two event chances, the
// room size the scripts ask for and two flag bytes beside the flags the
// floor build reads.
class field_record_view_t {
 public:
  explicit field_record_view_t(const stratum::fieldinf_t& record) : record_(record) {}

  // Chance of rain (event kind 1) and of snow (event kind 2).
  float event_chance(std::uint32_t kind) const
  {
    if (kind == 1) return float(record_.parameter);
    float chance = 0.0f;
    std::memcpy(&chance, &record_.parameter2, sizeof chance);
    return chance;
  }
  std::int32_t room_size_x() const { return read_int(0); }
  std::int32_t room_size_z() const { return read_int(4); }
  std::uint8_t first_flags() const { return std::uint8_t(record_.flags); }
  std::uint8_t second_flags() const { return std::uint8_t(record_.flags >> 8); }

 private:
  std::int32_t read_int(std::size_t at) const
  {
    std::int32_t v = 0;
    std::memcpy(&v, record_.parameters + at, sizeof v);
    return v;
  }
  const stratum::fieldinf_t& record_;
};

// The event word: the event kind in its low byte (1 rain, 2 snow), the flag
// byte above it (bit 0 first meeting, bit 1 rain or a wet field, bit 2 snow).
std::uint32_t roll_floor_event(const floor_state_t& floor);
inline std::uint8_t floor_event_kind(std::uint32_t word) { return std::uint8_t(word); }
inline std::uint8_t floor_event_flags(std::uint32_t word) { return std::uint8_t(word >> 8); }

}  // namespace tobiro::battle
