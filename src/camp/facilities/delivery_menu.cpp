/*
 * Fills the delivery list: one command row for the whole box, followed by the packed item rows.
 * Choosing an item goes through data_t::on_select() to the inventory, while the command row goes
 * through on_command() to choose_delivery_command().
 */
#include "camp/facilities/delivery_menu.h"

#include "camp/camp_system.h"
#include "camp/facilities/delivery_box.h"
#include "camp/facilities/delivery_command.h"
#include "camp/viewers/description_basics.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/facility_list.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/menus/storage_menus.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kTitle = 49;
constexpr std::int32_t kAllToStorage = 52;

}  // namespace

std::int32_t delivery_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                                bool) const
{
  // The destination is the inventory; index tells which entry of the box is taken.
  return storage_transfer(*system, data::game_data_store().items, *list, index);
}

delivery_menu_t::plugin_t::plugin_t(system_t& system)
    : packed_itemlike_plugin_t(system, &data::game_data_store().delivery)
{
}

void delivery_menu_t::plugin_t::on_attach(position_t& position) { place_facility_list(position, width()); }

std::u16string delivery_menu_t::plugin_t::title() { return ui_text(kTitle); }

maybe_text_t delivery_menu_t::plugin_t::header_label() { return delivery_header(); }

void delivery_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host)
{
  // The host is remembered here because on_command() is not given it. A weak pointer keeps the
  // plugin from holding the menu alive.
  host_ = std::static_pointer_cast<itemlike_menu_t>(host.weak_from_this().lock());
  const bool enabled = stored_delivery_state().enabled();
  // This row comes before the base class's rows and is the extra one in row_count(). Its payload
  // carries the enabled state along with the text id.
  menu.add_item(command_prefix().value_or(u"") + ui_text(kAllToStorage),
                any::CAny::FromObject(command_payload_t{kAllToStorage, enabled}), enabled ? kWhite : kGrey, 0);
  packed_itemlike_plugin_t::build_rows(menu, host);
}

std::int32_t delivery_menu_t::plugin_t::on_command(std::int32_t text_id, bool enabled, const inputter::state_t& state)
{
  if (text_id != kAllToStorage) return packed_itemlike_plugin_t::on_command(text_id, enabled, state);
  // The enabled argument is not consulted, since choose_delivery_command() checks the stored lists
  // afresh and gives the notice for a refusal. With the host gone nothing happens.
  if (const std::shared_ptr<itemlike_menu_t> host = host_.lock()) choose_delivery_command(*host);
  return 0;
}

std::unique_ptr<itemlike_data_t> delivery_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, list, index);
}

}  // namespace tobiro::camp
