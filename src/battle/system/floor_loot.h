// The items a unit may be found carrying on the battle's current floor: the
// floor's drop entries of one item class at the floor's level, with their
// weights. The turn procedures know the floor's level and drop tables;
// until they are installed a floor offers nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/service_slot.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::battle {

class system_t;

class floor_loot_t {
 public:
  virtual ~floor_loot_t() = default;
  virtual std::vector<std::pair<double, const info::unitinf_t*>> candidates(const system_t& /*system*/,
                                                                             std::int32_t /*item_class*/)
  {
    return {};
  }
};
service_slot<floor_loot_t>& floor_loot();

}  // namespace tobiro::battle
