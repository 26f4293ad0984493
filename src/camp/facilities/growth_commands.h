// The barn's command rows about the valets' growth: build-up (54) and
// youriki (61), each a list of the valets, and the records (75).
#pragma once

#include <cstdint>

namespace tobiro::camp {

class menu_node_t;

// Opens the row's menu beside `menu`; false for any other row.
bool open_growth_command(menu_node_t& menu, std::int32_t command);

}  // namespace tobiro::camp
