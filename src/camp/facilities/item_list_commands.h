// The command rows that open an item list: the belongings (34, 35), the
// skill, deviltry and repositioning lists (37, 38, 60), the refinery (44),
// the goods (45, 53), the sale list (46), the shortcuts list on number 0
// (50), and the appraisal, summon and transfer lists (92, 93, 94).
#pragma once

#include <cstdint>

namespace tobiro::camp {

class menu_node_t;

// Opens the row's list beside `menu`; false for a row that opens no list.
bool open_item_list_command(menu_node_t& menu, std::int32_t command);

}  // namespace tobiro::camp
