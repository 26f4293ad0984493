/*
 * Lists one of two item sections, inventory or storage, and moves the chosen row's item into the
 * other. Each plugin gives its base the section to list and makes rows that carry that list and
 * their own position in it. A row's on_select hands both to storage_transfer, with the opposite
 * section as the destination. Both menus share storage_transfer, so they differ only in direction,
 * texts and the appraisal that entrusting runs first.
 */
#include "camp/menus/storage_menus.h"

#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/facility_list.h"
#include "camp/held_keys.h"
#include "camp/io.h"
#include "foundation/format.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kEntrustTitle = 47;
constexpr std::int32_t kWithdrawTitle = 48;
constexpr std::int32_t kCarriedHeader = 144;
constexpr std::int32_t kStoredHeader = 145;

data::item_section_t& inventory() { return data::game_data_store().items; }
data::item_section_t& storage() { return data::game_data_store().strage; }

// The entries of a list and the most it holds.
std::u16string fill_text(std::int32_t text_id, data::item_section_t& holder)
{
  const data::item_list_t& list = data::item_section_get(holder);
  return format_checked(ui_text(text_id), static_cast<std::int32_t>(list.items.size()), list.capacity);
}

}  // namespace

std::int32_t storage_transfer(system_t& system, data::item_section_t& destination, data::item_section_t& source,
                              std::int32_t index)
{
  // `system.io` is used without a test, so a row may be selected only while the system has its io.
  io_t& io = *system.io;
  // The transfer is tried only once can_transfer agrees. A no here and a refusal by transfer
  // itself both fall through to "se003", so the player hears one sound for either.
  if (io.can_transfer(destination, source, index)) {
    // Control is read at the moment of the choice, not when the row was made.
    const io_t::result_id result = io.transfer(destination, source, index, control_held());
    if (result != io_t::refused) {
      ui_sound::play(u"se001");
      return result;
    }
  }
  ui_sound::play(u"se003");
  return io_t::refused;
}

std::int32_t entrust_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                               bool) const
{
  return storage_transfer(*system, storage(), *list, index);
}

entrust_menu_t::plugin_t::plugin_t(system_t& system) : belongings_plugin_t(system, &inventory())
{
  // Runs in the constructor because make_row copies the list position into rows later; a system
  // without io skips the appraisal and still lists the inventory.
  if (system.io) system.io->auto_appraise();
}

std::u16string entrust_menu_t::plugin_t::title() { return ui_text(kEntrustTitle); }

// The header counts the storage, not the inventory listed below it: what matters while entrusting
// is the room left at the destination.
maybe_text_t entrust_menu_t::plugin_t::header_label() { return fill_text(kStoredHeader, storage()); }

void entrust_menu_t::plugin_t::on_attach(position_t& position) { place_facility_list(position, width()); }

std::unique_ptr<itemlike_data_t> entrust_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  // `list` is the section given to the base constructor. `index` is a plain position in it, so a
  // row is good only until entries before it are added or erased.
  return std::make_unique<data_t>(*system, item, list, index);
}

std::int32_t withdraw_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                                bool) const
{
  return storage_transfer(*system, inventory(), *list, index);
}

withdraw_menu_t::plugin_t::plugin_t(system_t& system) : packed_itemlike_plugin_t(system, &storage()) {}

std::u16string withdraw_menu_t::plugin_t::title() { return ui_text(kWithdrawTitle); }

// The mirror of the entrust header: the inventory's fill, as that is where withdrawn items go.
maybe_text_t withdraw_menu_t::plugin_t::header_label() { return fill_text(kCarriedHeader, inventory()); }

void withdraw_menu_t::plugin_t::on_attach(position_t& position) { place_facility_list(position, width()); }

std::unique_ptr<itemlike_data_t> withdraw_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, list, index);
}

}  // namespace tobiro::camp
