// The organize order of a stored item list for the current player: what the
// player wears, what the other members wear, weapons the player could take
// up, then the rest; inside those by category, kind and strength.
#pragma once

#include <cstdint>

#include "game_data/store/item_record.h"
#include "game_data/unit_stats.h"

namespace tobiro::camp {

// Sorts the list in place; player 0 means there is none. The stats weigh
// equipment and healing or boosting goods. Items the order does not tell
// apart keep their previous order.
void organize_items(data::item_list_t& list, std::int32_t player, const data::stat_block_t& stats);

}  // namespace tobiro::camp
