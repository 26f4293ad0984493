// The skill range table: for each range id and unit size (the level), the
// cells a skill reaches as offsets from the top-left cell of the acting
// unit's area (x east, y south). It is read from the "btRange" document on
// the first lookup and kept until the game data is reset.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "dungeon/grid.h"
#include "game_data/store/passive_map.h"

namespace tobiro::battle::logic {

using range_offset_t = horizontal_t<std::int32_t>;
using offset_list_t = std::vector<range_offset_t>;

// Marks a derived list that turned out empty, so that it is not derived
// again; it is never handed out as an offset.
inline constexpr range_offset_t invalid_offset{-32768, -32768};

// Option bits of a range.
inline constexpr std::uint32_t range_exclude_own_area = 1u << 0;
inline constexpr std::uint32_t range_aim_at_unit = 1u << 1;
inline constexpr std::uint32_t range_connected = 1u << 8;
inline constexpr std::uint32_t range_open_only = 1u << 9;
inline constexpr std::uint32_t range_one_room = 1u << 10;
inline constexpr std::uint32_t range_line_of_fire = 1u << 11;
inline constexpr std::uint32_t range_volume_scaled = 1u << 12;
inline constexpr std::uint32_t range_touching_walls = 1u << 15;
inline constexpr std::uint32_t range_valet_scaled = 1u << 16;
inline constexpr std::uint32_t range_mirrored_diagonals = 1u << 17;

inline constexpr std::int32_t default_attack_range = 0x22000001;

struct rangeinf_t {
  struct offsets_t {
    // Facings 0 (north) to 7, clockwise; null for a range that looks the
    // same whatever the unit faces. Lists other than 0 and 1 are derived
    // on first use.
    std::unique_ptr<std::array<offset_list_t, 8>> per_facing;
    // [0] the full list, [1] the line-restricted one; for a facing-dependent
    // range they cache the union of all facings.
    std::array<offset_list_t, 2> plain;
  };

  std::int32_t id = 0;
  std::int32_t level = 0;
  std::uint32_t option = 0;
  std::shared_ptr<offsets_t> offsets;
  std::shared_ptr<offsets_t> line_offsets;  // made on first use
};

// A range id with the passive records that widen it and their counts.
struct range_query_t {
  std::int32_t id = 0;
  data::passive_counts_t volume;
};

// Keyed by (level << 32) | id, both taken as unsigned.
using range_table_t = std::map<std::uint64_t, rangeinf_t>;

constexpr std::uint64_t range_key(std::int32_t id, std::int32_t level)
{
  return (std::uint64_t{static_cast<std::uint32_t>(level)} << 32) | static_cast<std::uint32_t>(id);
}

// The table, read on the first call.
range_table_t& load_bt_range();
// Installs a table built from the given document bytes in place of the
// loaded one.
void install_bt_range(const std::vector<std::uint8_t>& document);
// Drops the table; the next lookup reads the document again.
void release_bt_range();

// The entry of the id for a unit of the given size: the largest stored
// level not above it, then widened by the number of active valets (bit 16)
// and by the query's volume (bit 12). Null when there is none.
rangeinf_t* find_range(const range_query_t& query, std::int32_t level);

// A deep copy; with option bit 0 every list loses the offsets inside the
// square of the given side at the origin.
std::shared_ptr<rangeinf_t::offsets_t> offsets_filtered_copy(const rangeinf_t::offsets_t& offsets, std::uint32_t option,
                                                             std::int32_t level);

}  // namespace tobiro::battle::logic
