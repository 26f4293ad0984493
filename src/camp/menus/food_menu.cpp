/*
 * Backs an inventory list from which a skill turns one food item into sweets. The plugin hands its
 * skill id and skill pointer to each row it makes, and a row remembers its inventory index. Both
 * the enabled check and the selection read the inventory again through that index, and a selection
 * is passed to the data interface, whose result also picks the sound.
 */
#include "camp/menus/food_menu.h"

#include "game_data/records/unit_records.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "camp/lists/row_menus.h"

namespace tobiro::camp {

// An item without a record is not food; the null test must come first.
bool is_food(const data::item_t& item) { return item.record && item.record->is_race_60(); }

bool food2sweets_menu_t::data_t::enabled() const
{
  // The index is tested against the inventory as it is now, not as it was when the row was made.
  // The sign test comes first because a negative index cast to size_t would become a huge number.
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  return index >= 0 && std::size_t(index) < inventory.items.size() && is_food(inventory.items[std::size_t(index)]);
}

std::int32_t food2sweets_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                                   bool) const
{
  const data::item_list_t& inventory = data::item_section_get(data::game_data_store().items);
  // The skill is dereferenced only below this test, so a row without one is refused here.
  if (!skill || index < 0 || std::size_t(index) >= inventory.items.size()) return with_result_sound(io_t::refused);
  return with_result_sound(system->io->food_to_sweets(skill->skill_id, index, 0));
}

std::u16string food2sweets_menu_t::plugin_t::title() { return name_text(skill_id); }

std::unique_ptr<itemlike_data_t> food2sweets_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, index, skill_id, skill);
}

}  // namespace tobiro::camp
