// The delivery box's command row: everything in the box that fits goes into
// the storage at once. Whether the row is offered is decided on copies of
// the lists, so asking never moves an item.
#pragma once

#include <string>

namespace tobiro::data {
struct item_list_t;
}

namespace tobiro::camp {

struct delivery_state_t {
  bool box_empty = false;
  // Only a storage at its capacity can refuse everything: its stacks may
  // still absorb some units.
  bool nothing_fits = false;
  bool enabled() const { return !box_empty && !nothing_fits; }
};

delivery_state_t delivery_state(const data::item_list_t& box, const data::item_list_t& storage);
// Whether every entry of the box would move, tried on copies.
bool delivery_all_fit(const data::item_list_t& box, const data::item_list_t& storage);
// Moves each entry as far as the storage takes it, marking both lists for
// the next save; true when the box became empty.
bool move_delivery_to_storage();
// Text 146 with the inventory's and the storage's entries and capacities.
std::u16string delivery_header();

}  // namespace tobiro::camp
