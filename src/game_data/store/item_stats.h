// What a piece of equipment adds to its wearer's stats: its base value, its
// stat descriptors, the bonus of its weapon or protection passives and its
// refinement level.
#pragma once

#include "game_data/store/item_record.h"
#include "game_data/store/passive_map.h"
#include "game_data/unit_stats.h"

namespace tobiro::data {

// On a unit, primary, bonus and level_sum all go to the item's own stat
// (equipment_stat_index).
struct item_stat_sums_t {
  double primary = 0.0;
  stat_block_t stats{};
  double bonus = 0.0;
  std::int32_t level_sum = 0;
};

// The stat a weapon (or a good used as one), protection raises; -1 for
// other types.
std::int32_t equipment_stat_index(const item_t& item);

// Adds the item into the sums; base is the unit's own stats, which scaling
// descriptors multiply. The passive bonus comes from the given map, or from
// the item's own passives without one.
void add_stats(const item_t& item, item_stat_sums_t& sums, const stat_block_t& base,
               const passive_map_t* passives = nullptr);
// {level, passive bonus, descriptor bonus on the item's own stat, base
// value} for types 6 to 8; zeros for the others.
stat_block_t stat_breakdown(const item_t& item, const stat_block_t& base);

}  // namespace tobiro::data
