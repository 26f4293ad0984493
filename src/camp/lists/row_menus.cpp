/*
 * Gives the item lists a shared title, a shared way to open a row's menu and a shared result
 * sound.
 */
#include "camp/lists/row_menus.h"

#include "game_data/store/game_data_store.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/itemlike_menu.h"
#include "foundation/format.h"
#include "menu_toolkit/menu_item.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {

std::u16string inventory_title(std::int32_t text_id)
{
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  return format_wide(u"%s %u/%u", ui_text(text_id).c_str(), unsigned(inventory.items.size()),
                     unsigned(inventory.capacity));
}

std::int32_t open_row_menu(itemlike_menu_t& host, menu2::CMenu2Item& item,
                           const std::function<bool(bool& offers)>& make)
{
  // Taken before make runs, so that the saved state is the list's state before the new menu
  // opened. It is stored only on success.
  const store_t kept = host.snapshot();
  bool offers = false;
  if (!make(offers)) {
    ui_sound::play(u"se003");
    return -1;
  }
  host.saved = kept;
  item.SetAccentColor();
  // A menu that opened but offers nothing to choose still returns 0, yet sounds like a refusal.
  ui_sound::play(offers ? u"se001" : u"se003");
  return 0;
}

std::int32_t with_result_sound(std::int32_t result)
{
  ui_sound::play(result != -1 ? u"se001" : u"se003");
  return result;
}

}  // namespace tobiro::camp
