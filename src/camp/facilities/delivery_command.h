// The delivery list's command row: everything in the box that fits goes
// into the storage, after a question that says whether all of it fits.
#pragma once

namespace tobiro::camp {

class menu_node_t;
struct delivery_state_t;

// The row's state over the stored lists, as the list shows it.
delivery_state_t stored_delivery_state();
// Refuses a row that cannot move anything with its notice; otherwise asks,
// and on yes moves, rebuilds `list` and tells what stayed behind.
void choose_delivery_command(menu_node_t& list);

}  // namespace tobiro::camp
