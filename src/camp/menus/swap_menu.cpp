/*
 * Lists the inventory so that one entry can be exchanged for the item at the player's feet. The
 * plugin shares its pointer to the floor item with each row it makes, and the chosen row passes
 * that item and its own index to the io's swap.
 */
#include "camp/menus/swap_menu.h"

#include "game_data/store/item_names.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr data::item_name_style_t kTitleStyle{0, 3, 8, 3, 8, true, true};

}  // namespace

bool swap_menu_t::data_t::enabled() const { return system->io->can_swap_with(index); }

std::int32_t swap_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&, bool) const
{
  bool sound = true;
  const io_t::result_id result = system->io->swap(*underfoot, sound, index);
  // A sound is played here only if `sound` is still true after the swap.
  if (sound) ui_sound::play(result == io_t::refused ? u"se003" : u"se001");
  return result;
}

swap_menu_t::plugin_t::plugin_t(system_t& system, std::shared_ptr<const data::item_t> underfoot_)
    : belongings_plugin_t(system, &data::game_data_store().items), underfoot(std::move(underfoot_))
{
  // The body reads the member `underfoot`, since the parameter `underfoot_` has already been moved
  // from.
  system.io->auto_appraise();
  // The title is composed once and copied into a string of its own, so title() never formats the
  // name again.
  title_text = std::u16string(data::display_name(*underfoot, kTitleStyle).view());
}

std::unique_ptr<itemlike_data_t> swap_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, list, index, underfoot);
}

}  // namespace tobiro::camp
