// A battle board for the bench: a floor drawn in text and a JSON list of
// units standing on it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "dungeon/grid.h"

namespace tobiro::info {
struct unitinf_t;
}

struct unit_entry_t {
  const tobiro::info::unitinf_t* record = nullptr;
  tobiro::horizontal_t<int> cell{};
  std::uint32_t type_word = 0;
  int facing = 4;
  double hp = 100.0;
  std::int32_t level = 1;
  std::int32_t money = 0;
  // Item ids an enemy carries.
  std::vector<std::int32_t> items;
};

// Marks an open cell that is one of the floor's warp points.
inline constexpr char warp_point_mark = '*';
// Marks an open corridor cell with a trap the party has not found yet.
inline constexpr char hidden_trap_mark = '^';
// The demo's trap record laid on those cells.
inline constexpr std::int32_t hidden_trap_record = 0x01000001;

// A floor object of the list: its record and the cell it lies on.
struct object_entry_t {
  const tobiro::info::unitinf_t* record = nullptr;
  tobiro::horizontal_t<int> cell{};
};

struct board_t {
  std::vector<std::string> rows;
  // The marked cells, row by row.
  std::vector<tobiro::horizontal_t<int>> warp_points;
  std::vector<tobiro::horizontal_t<int>> hidden_traps;
  std::vector<unit_entry_t> units;
  // The entries of side "object", in the order of the list; they are not
  // counted among the units.
  std::vector<object_entry_t> objects;
};

// The floor's rows and the units, or a message on stderr and nothing.
std::optional<board_t> read_board(const std::string& floor_file, const std::string& units_file);

// Builds the drawn floor into the system: '#' (or any other mark) a wall,
// a digit a tile of that room + 1, a blank an open corridor cell, '*' an
// open corridor cell that is a warp point, '^' one with a hidden trap;
// short lines end in walls.
bool build_floor(tobiro::battle::system_t& system, const std::vector<std::string>& rows);
// The same with the floor's rooms known: room d of the digit d, whose
// doorways are the corridor cells beside it, at most one on each side.
bool build_floor_with_rooms(tobiro::battle::system_t& system, const std::vector<std::string>& rows);

// The board built: a battle on the drawn floor with the list's units, the
// first the player's, the others valets or enemies of their records, and
// the list's floor objects (an item record lies as one piece, a trap is
// in sight) with ids after the units'.
struct bench_board_t {
  std::shared_ptr<tobiro::battle::system_t> system;
  std::shared_ptr<tobiro::battle::unit::player_unit_t> actor;
  // In the order of the list.
  std::vector<std::shared_ptr<tobiro::battle::unit_t>> units;
  std::vector<tobiro::horizontal_t<int>> warp_points;

  ~bench_board_t();
};

// Null with a message on stderr when a file cannot be read or built.
// The whole file, or none when it cannot be read.
std::optional<std::string> read_text(const std::string& path);

std::unique_ptr<bench_board_t> load_board(const std::string& floor_file, const std::string& units_file,
                                          bool rooms = false);

// Lays the list's floor objects: items as floor items, anything else as
// the floor object of its record.
void lay_objects(tobiro::battle::system_t& system, const std::vector<object_entry_t>& objects);
