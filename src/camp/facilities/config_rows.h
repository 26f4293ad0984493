// What the option and key-configuration menus share: their back row and
// the reading of their integer payloads.
#pragma once

#include <cstdint>

#include "menu_toolkit/any_value.h"

namespace tobiro::widget::menu {
class menu_t;
}

namespace tobiro::camp {

class io_t;

// The last row of a configuration menu: the close button during a battle,
// else the back row (text 43); both carry `payload`.
void add_back_row(widget::menu::menu_t& menu, io_t& io, std::int32_t payload);
// The payload's integer, and whether it is one.
std::int32_t payload_int(const any::CAny& payload, bool& integer);

}  // namespace tobiro::camp
