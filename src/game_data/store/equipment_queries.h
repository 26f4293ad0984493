// Questions about the equipment in an item list: which entry to take for an
// equipment id, what an owner wears, and the filters of equipment
// combinations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game_data/store/item_record.h"

namespace tobiro::data {

// The identified entry of the id at the level: unworn ones first, then
// those of other owners, then the owner's own; the best-appointed one of
// its group (level, filled slots, extra attribute), the first on a tie.
std::size_t equipment_pick(const item_list_t& list, std::int32_t id, std::int32_t level, std::int32_t owner);

// {weapon, protection, accessory} ids the owner wears, 0 for none.
std::array<std::int32_t, 3> equipped_ids(const item_list_t& list, std::int32_t owner);

// Each filter int: 0 anything, positive that id, negative any id but its
// absolute value.
bool signed_filter_match3(const std::array<std::int32_t, 3>& filter, const std::array<std::int32_t, 3>& ids);

}  // namespace tobiro::data
