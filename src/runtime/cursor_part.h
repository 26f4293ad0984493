#pragma once
// The cursor part of a core's input information: its refresh from the
// system pointer, and the one place that reads the system pointer, which
// tests replace.
#include "backends/input/input_info.h"

namespace tobiro::input_info {

struct client_point_t {
  int x = 0;
  int y = 0;
};

// The system pointer in main-window client pixels; tests point it elsewhere.
extern client_point_t (*system_cursor)();

// Inside the viewport rectangle (right and bottom exclusive).
bool in_viewport(int x, int y);

// Reads the pointer; a move stores the position plus 0.5, the inside flag,
// and counts a change of the owning input information.
void update_cursor(input_inf_t::cursor_t& cursor);

// Updates the part when the input information was refreshed since.
void bring_up_to_date(input_inf_t::cursor_t& cursor);

}  // namespace tobiro::input_info
