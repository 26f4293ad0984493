// Where a facility's lists stand: a little left of the screen's middle,
// level with the command menu.
#pragma once

#include "camp/lists/itemlike.h"

namespace tobiro::camp {

void place_facility_list(itemlike_plugin_t::position_t& position, std::int32_t width);

}  // namespace tobiro::camp
