// The current dungeon run ("dungeon"): thirty independent random streams,
// the item appraisal map, a map of per-id pairs, an optional record of
// eight integers, flags, counters and the floor music number. The meaning
// of most fields belongs to their users in the battle; they are named here
// by what they hold.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "game_data/store/lazy_section.h"
#include "game_data/store/xorshift.h"

namespace tobiro::data {

// An appraisal code: magnitude and sign kept apart, as saved.
struct appraisal_t {
  std::uint8_t magnitude = 0;
  std::uint8_t negative = 0;

  std::int32_t value() const { return negative ? -std::int32_t{magnitude} : std::int32_t{magnitude}; }
};

using appraisal_map_t = std::map<std::int32_t, appraisal_t>;

struct appraisal_codec {
  using value_type = appraisal_map_t;
  static void reset(value_type& v) { v.clear(); }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

struct dungeon_pair_t {
  std::uint32_t first = 0xFFFFFFFFu;
  std::int32_t second = -1;
};

using dungeon_stream_t = Xorshift::xorshift_t<32>;
inline constexpr std::size_t dungeon_stream_count = 30;

struct dungeon_t {
  std::uint32_t head_value = 0;
  // Stream n is streams[n - 1].
  std::array<dungeon_stream_t, dungeon_stream_count> streams{};
  std::int32_t value_h = 4;
  lazy_section_t<appraisal_codec> appraisal;
  bool first_flag = true;
  std::int32_t value_a = 0;
  std::uint32_t value_b = 0;
  std::int32_t value_c = 0;
  std::uint32_t value_d = 0;
  std::int32_t mark_a = -2147483647 - 1;
  std::int32_t mark_b = -2147483647 - 1;
  bool unsaved_flag = true;
  std::map<std::int32_t, dungeon_pair_t> pair_map;
  bool pair_flag = false;
  std::int32_t counter_e = 0;
  std::int32_t counter_f = 0;
  // Both reset when the party moves to the next floor.
  bool floor_flag = false;
  std::int32_t floor_counter = 0;
  std::int32_t music_number = 0;
  std::optional<std::array<std::int32_t, 8>> extra_record;
  double real_value = 0.0;
  std::int32_t unsaved_value = 0;
  std::int32_t value_g = 0;
  std::uint8_t unsaved_byte = 0;
  std::uint32_t floor_flags = 0;

  // Bit 0 of the floor flags: the floor's marker bit, which keeps the floor
  // map revealed when the marker mode stops revealing it.
  bool floor_marker_bit() const { return (floor_flags & 0x01u) != 0; }
  dungeon_stream_t& stream(std::size_t n) { return streams[n - 1]; }
};

// The fields of an extra record made by decoding, before its elements fill
// them.
inline constexpr std::array<std::int32_t, 8> extra_record_start = {-2147483647 - 1, -2147483647 - 1, -1, 1, 1, 0, 0, 0};

struct dungeon_codec {
  using value_type = dungeon_t;
  // Every field to its reset value, the streams seeded from integer entries
  // 8 to 11.
  static void reset(value_type& v);
  // Also advances streams 4 and 5 by the load clock.
  static void decode(const tdx_value_t& root, value_type& v);
  // Brings the appraisal map's bytes up to date on the way.
  static section_bytes_t encode(value_type& v);
};

using dungeon_section_t = lazy_section_t<dungeon_codec>;

}  // namespace tobiro::data
