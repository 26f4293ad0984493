// The tables a battle reads, written once per test program into its data
// folder: floors of every kind, their room and field records, units and
// floor objects, the battle texts and the configuration values of the floor
// loads and stage warnings.
#pragma once

#include <cstring>
#include <vector>

#include "dungeon/room_records.h"
#include "game_data/bt_text_fixture.h"
#include "game_data/tdx_fixture.h"
#include "game_data/world_fixture.h"

namespace battle_kit {

// Floor ids of the world, one per case the floor loads tell apart.
inline constexpr int floor_plain = 1;        // kind 0, generated from room record 1
inline constexpr int floor_fixed = 2;        // kind 0 with bit 29: 12 × 10, no population
inline constexpr int floor_pair_2527 = 3;    // kind 3 kept, field bits 25 and 27
inline constexpr int floor_pair_25 = 4;      // kind 3 kept, field bit 25
inline constexpr int floor_pair_24 = 5;      // kind 3 kept, field bit 24 without its sizes
inline constexpr int floor_numbered = 6;     // kind 0, numbered name with "%" and "$"
inline constexpr int floor_pair_2 = 7;       // kind 2
inline constexpr int floor_interlude = 9;    // kind 4
inline constexpr int floor_last = 12;        // kind 5

inline constexpr int serial_cave = 0x25000001;
inline constexpr int serial_hall = 0x25000002;

// Unit records.
inline constexpr int race_player = 10;
inline constexpr int race_valet = 20;
inline constexpr int race_enemy = 500;
inline constexpr int race_big = 501;  // three cells wide
inline constexpr int trap_counted = 600;
inline constexpr int trap_plain = 601;
inline constexpr int lower_stone = 1015;
inline constexpr int item_herb = 700;
inline constexpr int race_fighter = 502;  // coefficients 300, 10, 20, 30, with a master record
inline constexpr int race_object = 503;   // the object flag
inline constexpr int race_double = 504;   // two cells wide
inline constexpr int race_actor = 505;    // acts by its own record
inline constexpr int race_hollow = 506;   // coefficients all zero

inline std::vector<std::uint8_t> config_document()
{
  // 237, 238, 241 and 242 stay empty (their load logs them): a field bit
  // whose sizes are absent keeps the size so far.
  fixture::tv_array v(245, fixture::tv(0));
  for (int id : {237, 238, 241, 242}) v[std::size_t(id)] = fixture::tv();
  // The units' tuning values keep their defaults.
  for (int id : {3, 4, 6, 26, 115, 121}) v[std::size_t(id)] = fixture::tv();
  fixture::set_config_checks(v);
  v[53] = fixture::tv(3);
  v[54] = fixture::tv(10);
  v[57] = fixture::tv(20);
  v[60] = fixture::tv(30);
  v[85] = fixture::tv(0.0);
  v[87] = fixture::tv(12);
  v[88] = fixture::tv(9);
  v[89] = fixture::tv(12);
  v[90] = fixture::tv(9);
  v[91] = fixture::tv(7);
  v[92] = fixture::tv(6);
  v[239] = fixture::tv(11);
  v[240] = fixture::tv(10);
  v[243] = fixture::tv(13);
  v[244] = fixture::tv(12);
  return fixture::document(fixture::tv(v));
}

template <class Record>
std::vector<std::uint8_t> raw_table(const std::vector<Record>& records)
{
  std::vector<std::uint8_t> bytes(16 + records.size() * sizeof(Record));
  const std::uint32_t header[4] = {0x31444C46u, std::uint32_t(bytes.size()), std::uint32_t(sizeof(Record)),
                                   std::uint32_t(records.size())};
  std::memcpy(bytes.data(), header, sizeof header);
  if (!records.empty()) std::memcpy(bytes.data() + 16, records.data(), records.size() * sizeof(Record));
  return bytes;
}

inline tobiro::stratum::fieldinf_t field(const char* name, std::uint32_t terrain, std::uint32_t flags)
{
  tobiro::stratum::fieldinf_t f;
  std::strncpy(f.name, name, sizeof f.name);
  f.terrain = terrain;
  f.flags = flags;
  return f;
}

inline void install_battle_world()
{
  static const bool installed = [] {
    fixture::write_data_file("btConfig", config_document());
    fixture::write_table("btFloorDorvani", "floor", R"([
      {"id": -2147483648, "weights": [10, 20, 30]},
      {"id": 1, "floor_level": 2, "serial": 620756993, "floor_no": 1, "generation_word": 1, "terrain_name": "cave", "weights": [0.5, 0, 1.5]},
      {"id": 2, "floor_level": 3, "serial": 620756993, "floor_no": 2, "state_bits": 32, "generation_word": 655372, "terrain_name": "cave"},
      {"id": 3, "serial": 620756993, "floor_no": 3, "role": 3, "state_bits": 4, "generation_word": 1, "terrain_name": "fix2527"},
      {"id": 4, "serial": 620756993, "floor_no": 4, "role": 3, "state_bits": 4, "generation_word": 1, "terrain_name": "fix25"},
      {"id": 5, "serial": 620756993, "floor_no": 5, "role": 3, "state_bits": 4, "generation_word": 1, "terrain_name": "fix24"},
      {"id": 6, "serial": 620756994, "floor_no": 6, "state_bits": 1, "generation_word": 1, "terrain_name": "cave"},
      {"id": 7, "serial": 620756993, "floor_no": 7, "role": 2, "generation_word": 1, "terrain_name": "cave"},
      {"id": 9, "serial": 620756993, "floor_no": 9, "role": 4, "generation_word": 1, "terrain_name": "cave"},
      {"id": 12, "serial": 620756993, "floor_no": 12, "role": 5, "generation_word": 1, "terrain_name": "cave"}])");
    fixture::write_table("btDifficulty", "difficulty", R"([{"level": 0}])");
    tobiro::stratum::roominf_t room;
    room.id = 1;
    room.room_count_a = room.room_count_b = 4;
    fixture::write_data_file("btRoom", raw_table(std::vector{room}));
    fixture::write_data_file("btField", raw_table(std::vector{field("cave\\cave", 7, 0), field("fix2527\\fix2527", 8, 0x0A000000u),
                                                              field("fix25\\fix25", 9, 0x02000000u),
                                                              field("fix24\\fix24", 10, 0x01000000u), field("", 0, 0)}));
    fixture::write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1},
      {"id": 20, "type": 1},
      {"id": 500, "type": 1},
      {"id": 501, "type": 1, "class_code": 3},
      {"id": 502, "type": 1, "class_code": 1, "stats": [300, 10, 20, 30, 0]},
      {"id": 503, "type": 1, "class_code": 1, "flags70": 2},
      {"id": 504, "type": 1, "class_code": 2},
      {"id": 505, "type": 1, "class_code": 1, "flags70": 32},
      {"id": 506, "type": 1, "class_code": 1},
      {"id": 600, "type": 3, "value_word": 5, "growth_id": 3},
      {"id": 601, "type": 4, "value_word": 2, "growth_id": 3},
      {"id": 700, "type": 7},
      {"id": 1015, "type": 0}])");
    using namespace bt_text_fixture;
    fixture::write_data_file(
        "btText", bt_text_fixture::document({
                      {"0", numbered({{123, "%s B%dF"}, {127, "No. %s"}})},
                      {"1", numbered({{serial_cave, "Cave"}, {serial_hall, "100% $1 Hall"}})},
                      {"2", numbered({{184, "The air thickens."}, {185, "Breathing hurts."}, {186, "Run."}})},
                  }));
    return true;
  }();
  (void)installed;
}

}  // namespace battle_kit
