// The items a unit may be found carrying on the battle's current floor: the
// floor's drop entries of one item class at the floor's level, with their
// weights, in the drop tables' order.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle {

class system_t;

std::vector<std::pair<double, const info::unitinf_t*>> floor_loot(const system_t& system, std::int32_t item_class);

}  // namespace tobiro::battle
