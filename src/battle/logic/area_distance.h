// The grid distance between two unit areas, as the rules measure it; the
// units measure it the same way.
#pragma once

#include "battle/unit/area_distance.h"

namespace tobiro::battle::logic {

using unit::is_one_cell;
using unit::rect_distance;

}  // namespace tobiro::battle::logic
