/*
 * Keeps one process-wide selection, either a temporary item it owns or a list and an index, which
 * is resolved to an item at each lookup.
 */
#include "game_data/store/item_selection.h"

namespace tobiro::data {

void item_selection_t::clear()
{
  list = nullptr;
  temporary.reset();
}

item_selection_t& item_selection()
{
  static item_selection_t selection;
  return selection;
}

void select_item(item_selection_t& selection, item_section_t& holder, std::uint32_t index)
{
  if (index < item_section_get(holder).items.size()) {
    selection.list = &holder;
    selection.index = index;
  } else {
    // The index is left as it was; without a list it is not consulted.
    selection.list = nullptr;
  }
  selection.temporary.reset();
}

void select_item(item_section_t& holder, std::uint32_t index) { select_item(item_selection(), holder, index); }

item_t* selected_item(item_selection_t& selection)
{
  if (selection.temporary) return selection.temporary.get();
  if (selection.list == nullptr) return nullptr;
  // The pointer refers into the list's storage, so it must not be held across a change that moves
  // or removes entries.
  auto& items = item_section_get(*selection.list).items;
  // The list may have shrunk since the entry was selected.
  return selection.index < items.size() ? &items[selection.index] : nullptr;
}

item_t* selected_item() { return selected_item(item_selection()); }

}  // namespace tobiro::data
