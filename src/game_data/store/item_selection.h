// The item selection through which scripts work on one item at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "game_data/store/game_data_store.h"

namespace tobiro::data {

struct item_selection_t {
  item_section_t* list = nullptr;  // null = nothing selected
  std::uint32_t index = 0;
  std::unique_ptr<item_t> temporary;  // a made item not in any list yet

  void clear();
};

// The selection of the script API.
item_selection_t& item_selection();

// Selects the entry when the index is inside the list, else clears the
// list (the index stays); any temporary item is dropped.
void select_item(item_selection_t& selection, item_section_t& holder, std::uint32_t index);
void select_item(item_section_t& holder, std::uint32_t index);

// The temporary item, else the selected entry, else null.
item_t* selected_item(item_selection_t& selection);
item_t* selected_item();

}  // namespace tobiro::data
