// Floor generation records: the room table "btRoom" and the field table
// "btField".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/random.h"

namespace tobiro::stratum {

// One room record: 68 bytes, seventeen little-endian 32-bit integers.
struct roominf_t {
  std::uint32_t id = 0xFFFFFFFFu;
  std::int32_t block_w = 5;
  std::int32_t block_h = 5;
  std::int32_t room_w_min = 1;
  std::int32_t room_h_min = 1;
  std::int32_t room_w_max = 2;
  std::int32_t room_h_max = 2;
  std::int32_t room_count_a = 9;
  std::int32_t room_count_b = 9;
  std::int32_t block_tiles_w_min = 10;
  std::int32_t block_tiles_h_min = 10;
  std::int32_t block_tiles_w_max = 13;
  std::int32_t block_tiles_h_max = 13;
  std::int32_t room_tiles_w_min = 6;
  std::int32_t room_tiles_h_min = 6;
  std::int32_t fixed_w = 21;
  std::int32_t fixed_h = 15;
};
static_assert(sizeof(roominf_t) == 68);

inline constexpr roominf_t default_roominf{};

// One field record: 44 bytes.
#pragma pack(push, 1)
struct fieldinf_t {
  std::uint32_t terrain = 0;
  char name[16] = {};
  double parameter = 0.0;
  std::uint32_t parameter2 = 0;
  std::uint8_t parameters[8] = {};
  std::uint32_t flags = 0;
};
#pragma pack(pop)
static_assert(sizeof(fieldinf_t) == 44);

// Sorts room records by id as unsigned values, keeping the file order of
// equal ids.
void sort_roominf(std::span<roominf_t> records);

// The room record of a floor's room-table id among records sorted by id.
// Ids below 1000 may have several variants (one is drawn on the engine) and
// always find a record when any lies below 1000; ids of 1000 and more must
// match exactly.
const roominf_t* pick_roominf(std::span<const roominf_t> records, std::uint32_t id, xorshift128_state_t& engine);

// Upper-cases names as data names (":" for terrain 0x2DFFFFFF) and sorts by
// them; lookups compare names as data names.
void normalize_fieldinf(std::span<fieldinf_t> records);
// Lookups among normalised records; the default record is the one with an
// empty name, or all zeros when there is none.
fieldinf_t find_fieldinf(std::span<const fieldinf_t> records, std::string_view name);
const fieldinf_t* find_default_fieldinf(std::span<const fieldinf_t> records);
fieldinf_t default_fieldinf(std::span<const fieldinf_t> records);

// A field path's folder and file name (a bare name is its own folder) and
// its key "folder\name", by which field records are looked up.
struct field_path_parts {
  std::string folder;
  std::string name;
  std::string key;
};
field_path_parts split_field_path(std::string_view path);
// The key alone; empty for an empty path.
std::string field_key(std::string_view path);

}  // namespace tobiro::stratum
