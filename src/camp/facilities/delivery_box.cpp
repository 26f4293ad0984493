/*
 * Answers whether the box can be emptied into the storage, carries out the move, and words the
 * list's header. The two questions work on the lists they are given, while the move and the header
 * fetch theirs from the game data store.
 */
#include "camp/facilities/delivery_box.h"

#include <cstdint>

#include "game_data/store/game_data_store.h"
#include "camp/viewers/description_basics.h"
#include "foundation/format.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kHeaderText = 146;

}  // namespace

delivery_state_t delivery_state(const data::item_list_t& box, const data::item_list_t& storage)
{
  delivery_state_t state;
  state.box_empty = box.items.empty();
  // Below capacity the storage has a free entry, so the trial is skipped. At 100 of 100 entries
  // only a trial can tell: moved stays 0 when no stack absorbs a unit.
  if (!state.box_empty && storage.items.size() >= storage.capacity) {
    std::int32_t moved = 0;
    data::item_list_t::fits_all(storage, box, moved);
    state.nothing_fits = moved == 0;
  }
  return state;
}

bool delivery_all_fit(const data::item_list_t& box, const data::item_list_t& storage)
{
  std::int32_t moved = 0;
  return data::item_list_t::fits_all(storage, box, moved);
}

bool move_delivery_to_storage()
{
  data::game_data_store_t& store = data::game_data_store();
  // Both lists are fetched for change, since the move alters both.
  data::item_list_t& storage = data::item_section_for_change(store.strage);
  data::item_list_t& box = data::item_section_for_change(store.delivery);
  std::int32_t moved = 0;
  return data::item_list_t::transfer_all(storage, box, moved);
}

std::u16string delivery_header()
{
  data::game_data_store_t& store = data::game_data_store();
  const data::item_list_t& inventory = data::item_section_get(store.items);
  const data::item_list_t& storage = data::item_section_get(store.strage);
  // The order is fixed by the text: inventory count and capacity, then the storage's.
  return format_checked(ui_text(kHeaderText), static_cast<std::int32_t>(inventory.items.size()),
                        static_cast<std::int32_t>(inventory.capacity), static_cast<std::int32_t>(storage.items.size()),
                        static_cast<std::int32_t>(storage.capacity));
}

}  // namespace tobiro::camp
