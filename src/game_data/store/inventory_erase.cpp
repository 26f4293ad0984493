#include "game_data/store/inventory_erase.h"

#include "game_data/store/game_data_store.h"
#include "game_data/store/item_selection.h"

namespace tobiro::data {

namespace {

// The last entry of the kind (skipping equipped ones when asked), or end.
std::size_t last_of(const item_list_t& list, std::int32_t id, bool skip_equipped)
{
  for (std::size_t i = list.items.size(); i-- > 0;) {
    const item_t& item = list.items[i];
    if (item.id == id && !(skip_equipped && item.equipped())) return i;
  }
  return list.end();
}

// Takes units of a stack down to 1, then the entry itself; answers whether
// the entry was removed.
bool take_from(item_list_t& list, std::size_t entry, std::int32_t& n)
{
  item_t& item = list.items[entry];
  if (!item.individual()) {
    while (item.owner_or_count > 1 && n > 0) {
      --item.owner_or_count;
      --n;
    }
    if (n == 0) return false;
  }
  const bool counted = item.individual() || item.owner_or_count > 0;
  list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(entry));
  if (counted) --n;
  return true;
}

}  // namespace

bool erase_items_by_id(std::int32_t id, std::int32_t n)
{
  item_selection().clear();
  if (id == 0 || n <= 0) return false;
  item_list_t& list = item_section_for_change(game_data_store().items);
  bool removed = false;
  for (std::size_t entry; n > 0 && (entry = last_of(list, id, true)) != list.end();)
    removed |= take_from(list, entry, n);
  for (std::size_t entry; n > 0 && (entry = last_of(list, id, false)) != list.end();) {
    if (list.items[entry].equipped() && list.can_unequip(entry) == item_allowed) list.unequip(entry);
    removed |= take_from(list, entry, n);
  }
  return removed;
}

}  // namespace tobiro::data
