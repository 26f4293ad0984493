// Taking items of one kind out of the party's inventory, as the scripts and
// the battle's item costs do.
#pragma once

#include <cstdint>

namespace tobiro::data {

// Removes n units of the kind, unequipped entries first and from the end of
// the list; a cursed equipped one goes last and still equipped. Clears the
// script's item selection. Answers whether an entry was removed.
bool erase_items_by_id(std::int32_t id, std::int32_t n);

}  // namespace tobiro::data
