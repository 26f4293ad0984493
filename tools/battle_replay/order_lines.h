// One presentation order as one line of stable text: the order's class
// name, then the fields that say what it shows (the unit, the cells, the
// action's user, motion, result and subjects, each subject with its HP
// change).
#pragma once

#include <string>

namespace tobiro::battle::act {
class order_t;
}

std::string order_line(const tobiro::battle::act::order_t& order);
