// The bonus a unit gets for wearing a matching set: kind-60 passives of its
// equipment whose weapon, protection and accessory filter fits what it
// wears raise its second stat.
#pragma once

#include <cstdint>

#include "game_data/store/item_record.h"
#include "game_data/unit_stats.h"

namespace tobiro::data {

// Over the unit's equipment in the inventory. With a replacement and
// `replace`, the replacement is worn in place of the piece of its type;
// without `replace`, a worn piece equal to the replacement is left out.
// Only index 1 of the result is filled.
stat_block_t combination_bonus(const stat_block_t& current, std::int32_t unit_id, const item_t* replacement,
                               bool replace);

}  // namespace tobiro::data
