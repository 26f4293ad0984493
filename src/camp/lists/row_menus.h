// What the item lists share: their title over the inventory, the opening of
// the menu a chosen row asks for, and the sound of a row's result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "camp/lists/itemlike.h"

namespace tobiro::camp {

// The text, then the entries held and the capacity of the inventory.
std::u16string inventory_title(std::int32_t text_id);

// `make` answers whether the menu was made and whether it offers something
// to choose. The list keeps its cursor for when the menu closes and marks
// the chosen row; 0 when made, -1 ("se003") when not.
std::int32_t open_row_menu(itemlike_menu_t& host, menu2::CMenu2Item& item,
                           const std::function<bool(bool& offers)>& make);

// "se001" for a result the data interface carried out, "se003" for -1;
// answers the result.
std::int32_t with_result_sound(std::int32_t result);

}  // namespace tobiro::camp
