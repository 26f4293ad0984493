// Makers of the battle-log order: one line for the log, carrying the
// action serial of the moment it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/act/hud_orders.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle::act {

using text_t = std::shared_ptr<const std::u16string>;

// With a group the line names its units and does not wait; without one it
// names the unit (0 for none) and waits for every running command. The
// text is shared, not copied.
std::shared_ptr<log_t> make_log(const unit_group_t* group, std::int32_t unit, text_t text);
// The same with a wait of `delay` seconds before the line.
std::shared_ptr<log_t> make_log_delayed(const unit_group_t* group, std::int32_t unit, text_t text, double delay);

}  // namespace tobiro::battle::act
