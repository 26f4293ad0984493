// Moving the whole inventory into the storage by a mode: 1 the kinds marked
// for storage, 2 all but the equipped uncursed pieces, others everything.
#pragma once

#include <cstdint>

#include "game_data/store/item_record.h"

namespace tobiro::data {

// What store_all would meet, on copies: 0 when it would empty the
// inventory, the first refusal of a move, or -1 when it would stop early.
item_result can_store_all(std::int32_t mode);
// Moves unit by unit from the end; what the mode keeps goes back into the
// inventory (overflowing into storage, then delivery), and the pieces that
// were worn are worn again. Clears the item selection. Answers whether
// every unit left the inventory.
bool store_all(std::int32_t mode);

}  // namespace tobiro::data
