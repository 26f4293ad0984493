// The commands the belongings list offers for one item: use a stack, equip
// on or take off from either player character, or, inside a battle, the
// battle's item commands; and how far the menu rises for a low row.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "camp/io.h"

namespace tobiro::camp {

struct item_command_t {
  std::int32_t race = 0;  // the player the command acts for, or 0
  std::int32_t text_id = 0;
  bool enabled = false;
};

struct item_commands_t {
  std::vector<item_command_t> commands;
  // Players that get an equip (true) or take-off (false) comparison.
  std::unordered_map<std::int32_t, bool> preview;
  // No command depends on which player is controlled.
  bool player_independent = true;
};

// The other player character of 10 and 20, else 0.
std::int32_t partner_of(std::int32_t player);
item_commands_t collect_item_commands(io_t& io, const data::item_t& item, std::int32_t index);
// Pixels the menu moves down (negative: up) for `count` commands when the
// chosen row stands at `position` among the visible rows.
std::int32_t item_menu_offset(std::size_t count, std::int32_t position);

}  // namespace tobiro::camp
