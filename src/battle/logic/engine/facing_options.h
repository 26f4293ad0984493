// What the AI's skill choice knows of one candidate skill: the facings in
// which it would land, with the units hit there, and the unit it aims at
// in each facing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

using ai_units_t = std::vector<std::shared_ptr<unit::unit_t>>;

struct facing_option_t {
  std::int32_t facing = 0;
  std::int32_t effective = 0;
  ai_units_t units;
};
using facing_options_t = std::vector<facing_option_t>;

// Facing -> the unit aimed at there; an expired entry counts as empty.
using aim_map_t = std::map<std::int32_t, std::weak_ptr<unit::unit_t>>;

}  // namespace tobiro::battle::logic
