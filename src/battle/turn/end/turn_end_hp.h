// The HP a unit gains or loses at its turn end (regeneration, poison,
// floor objects), tallied first and presented once.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

struct turn_end_hp_t {
  double base_hp = std::numeric_limits<double>::quiet_NaN();
  std::int32_t total = 0;
  std::vector<std::int32_t> changes;
  std::int32_t cause = -1;
  std::uint32_t cause_detail[2] = {0, 0};
  double delay = 0.0;
  double pop_delay = 0.0;
};

// Mask bit 0: passives and conditions; bit 1: floor objects. `skip` makes
// the call do nothing.
void turn_end_hp_effects(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, turn_end_hp_t& tally,
                         std::int32_t cycle, std::int32_t mask, bool skip);
// Applies the tally and presents it; true when the unit's HP fell below 1.
bool present_turn_end_hp(act::order_list_t& orders, unit::unit_t& unit, turn_end_hp_t& tally, unit::unit_t* related);

}  // namespace tobiro::battle::turn
