/*
 * Maps the script selection to a group number and to the three item lists of the store.
 */
#include "game_data/store/item_script_selection.h"

namespace tobiro::data {

item_section_t& inventory_holder() { return game_data_store().items; }
item_section_t& storage_holder() { return game_data_store().strage; }
item_section_t& delivery_holder() { return game_data_store().delivery; }

std::int32_t selection_group()
{
  const item_selection_t& selection = item_selection();
  // A temporary item takes precedence, as in selected_item, since the list pointer may still be
  // set beside it.
  if (selection.temporary) return group_made;
  if (selection.list == &inventory_holder()) return group_inventory;
  if (selection.list == &storage_holder()) return group_storage;
  if (selection.list == &delivery_holder()) return group_delivery;
  return group_none;
}

item_t* selected_item_for_change()
{
  item_selection_t& selection = item_selection();
  // Marking comes before the lookup, so the returned pointer is taken from the list after that
  // call. A temporary item belongs to no list and needs no mark.
  if (!selection.temporary && selection.list != nullptr) item_section_for_change(*selection.list);
  return selected_item(selection);
}

}  // namespace tobiro::data
