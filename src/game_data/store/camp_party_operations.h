// What the camp menus read of the party through their data interface: the
// player's gauges, level and stats, a unit's status with and without a
// piece of equipment, the skill lists and the skills' texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game_data/store/pair_skills.h"
#include "game_data/unit_stats.h"
#include "foundation/string_t.h"

namespace tobiro::data {

struct item_t;

template <class T>
struct gauge_t {
  T current{};
  T maximum{};
};

struct level_info_t {
  std::int32_t player_id = 0;
  std::int32_t level = 0;
  std::int32_t best_level = 0;
  std::int32_t experience = 0;
  std::int32_t needed = 0;  // to the next level, only below the cap
  std::int32_t reserved = 0;
  std::uint8_t valid = 1;
};

struct unit_status_t {
  std::array<std::int32_t, 4> stats{};
  std::array<std::int32_t, 4> change{};
  std::u16string weapon;
  std::u16string protection;
  std::u16string accessory;
};

// The camp's party stands at its stored values: current and maximum agree.
gauge_t<double> camp_player_hp();
gauge_t<std::int32_t> camp_player_mp();
gauge_t<std::int32_t> camp_player_tp();
level_info_t player_level_info();

// The unit's stats at the player's level; zeros for an unknown id.
stat_block_t unit_base_stats(std::int32_t unit_id);
// What the unit's stat passives add to the base block.
stat_block_t passive_stat_bonus(std::int32_t unit_id, const stat_block_t& base);
// What the unit's equipment in the inventory adds, the set bonus included.
// With a replacement and `replace` it is worn in place of the piece of its
// type; without `replace` a worn piece equal to it is left out.
stat_block_t equipment_stat_block(std::int32_t unit_id, const stat_block_t& base, const item_t* replacement,
                                  bool replace);
// The unit's final stats, and with an item the change wearing it (or taking
// it off) makes; the colour is kept only for a worn-in individual item.
unit_status_t unit_status(std::int32_t unit_id, const item_t* item, bool replace, std::uint32_t& colour);
// The same from the unit's base block and stat passive bonuses as the
// caller finds them (a battle answers with the live unit's).
unit_status_t unit_status(std::int32_t unit_id, const stat_block_t& base, const stat_block_t& passives,
                          const item_t* item, bool replace, std::uint32_t& colour);

std::vector<skill_list_entry_t> camp_learnable_skills();
std::vector<skill_list_entry_t> camp_pair_skills();
pair_skill_map_t camp_level_skills();
// Element 1 of the skill's name entry; null without one.
wstring_t camp_skill_text(std::int32_t id);

}  // namespace tobiro::data
