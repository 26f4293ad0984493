// The order in which the valet menus list the valets.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::camp {

// The valets of the roster by the display order of their unit records (a
// valet without one comes last), equal orders by valet id; valets marked
// hidden are left out.
std::vector<std::int32_t> listed_valets();

}  // namespace tobiro::camp
