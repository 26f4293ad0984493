// Makers of the orders that show a unit's changed state: its HP in the
// gauges and footer (with the number popped over it) and its footer text.
// They read what they show from the unit when they are made, so the order
// shows that moment even if the unit moves or falls before it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/act/hud_orders.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::act {

std::shared_ptr<change_hp_t> make_change_hp(const unit_group_t* group, const battle::unit_t& target,
                                            const hp_change_t& hp, bool pop, double delay);
std::shared_ptr<footer_t> make_footer(const unit_group_t* group, std::int32_t target, std::u16string text);

}  // namespace tobiro::battle::act
