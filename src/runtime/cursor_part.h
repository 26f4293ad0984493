#pragma once
// The cursor part of a core's input information: its refresh from the
// system pointer.
#include "backends/input/input_info.h"
#include "runtime/system_pointer.h"

namespace tobiro::input_info {

// Inside the viewport rectangle (right and bottom exclusive).
bool in_viewport(int x, int y);

// Reads the pointer; a move stores the position plus 0.5, the inside flag,
// and counts a change of the owning input information.
void update_cursor(input_inf_t::cursor_t& cursor);

// Updates the part when the input information was refreshed since.
void bring_up_to_date(input_inf_t::cursor_t& cursor);

}  // namespace tobiro::input_info
