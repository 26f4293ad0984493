// The barn's command rows that grow the valets: build-up (54) and youriki
// (61), each a list of the valets.
#pragma once

#include <cstdint>

namespace tobiro::camp {

class menu_node_t;

// Opens the row's list beside `menu`; false for any other row.
bool open_growth_command(menu_node_t& menu, std::int32_t command);

}  // namespace tobiro::camp
