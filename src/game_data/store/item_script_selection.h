// What the item script functions share: the three lists by group, and the
// selected item for reading or for a change.
#pragma once

#include <cstdint>

#include "game_data/store/game_data_store.h"
#include "game_data/store/item_selection.h"

namespace tobiro::data {

enum item_group : std::int32_t {
  group_made = -1,
  group_none = 0,
  group_inventory = 1,
  group_storage = 2,
  group_delivery = 3
};

item_section_t& inventory_holder();
item_section_t& storage_holder();
item_section_t& delivery_holder();
std::int32_t selection_group();
// The selected item; a list entry's list is marked changed first.
item_t* selected_item_for_change();

}  // namespace tobiro::data
