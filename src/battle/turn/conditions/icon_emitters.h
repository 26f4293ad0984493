// Presentation that is not tied to one condition: the kinds of things a
// unit may newly sense on the floor, floor objects taken away with a log
// line each, and the refresh of a unit's condition icons, as an order or
// inside an action.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle {
class lower_t;
}
namespace tobiro::battle::unit {
class unit_t;
}
namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::turn {

// The log line naming the kinds gained since `old_bits` (none when nothing
// was gained), then the marker update to `marker_mode`.
void present_sense_gain(act::order_list_t& orders, unit::unit_t& unit, std::uint32_t new_bits, std::uint32_t old_bits,
                        std::int32_t marker_mode, unit::unit_t* related);

// Per floor object: its actor goes, then its log line; empty entries are
// skipped.
void present_lowers_removed(act::order_list_t& orders, unit::unit_t& unit,
                            const std::vector<std::shared_ptr<lower_t>>& lowers, unit::unit_t* related);

// The unit's condition icons as they stand now, with the related unit's
// orders when there is one.
void present_condition_icons(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related);
// Mode 2 shows the icons at the action's end.
void present_condition_icons_in_action(act::action_t& action, unit::unit_t& unit, std::int32_t mode);

}  // namespace tobiro::battle::turn
