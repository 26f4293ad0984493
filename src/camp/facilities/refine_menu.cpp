/*
 * Runs refining in two menus: a list of the belongings, and a step menu that opens on the chosen
 * row. The plugin makes a data_t for an item, and its on_select creates a refine_menu_t, whose
 * build() fills options with step counts and their totals. on_decide raises the level through io
 * and then moves the money, while describe previews the row under the cursor. Rows refer to their
 * item by list and index and write to the plugin's remembered equipment through a pointer, so the
 * plugin has to outlive them.
 */
#include "camp/facilities/refine_menu.h"

#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/facility_list.h"
#include "camp/io.h"
#include "camp/viewers/item_description.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/menu_anchor.h"
#include "camp/viewers/money_viewers.h"
#include "camp/lists/row_menus.h"
#include "camp/solid_flash.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/pre_shared.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kTitle = 44;
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kStepFormat = 121;
constexpr std::int32_t kNoItem = 117;
constexpr std::int32_t kAtTop = 118;
constexpr std::int32_t kNoMoney = 114;
constexpr std::int32_t kNotWeapon = 167;
constexpr std::int32_t kSize = 20;
constexpr std::int32_t kShownSteps = 10;
constexpr std::int32_t kReasonInputLimit = 17;
constexpr std::uint8_t kRemarkSecondRow = 0x40;

bool integer_payload(const any::CAny& payload)
{
  return payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
}

// Gives null for an index outside the list. The pointer leads straight into the list's storage, so
// use it before the list changes.
const data::item_t* entry_at(data::item_section_t& list, std::int32_t index)
{
  const data::item_list_t& items = data::item_section_get(list);
  return index >= 0 && std::size_t(index) < items.items.size() ? &items.items[std::size_t(index)] : nullptr;
}

}  // namespace

bool refine_menu_t::data_t::refinable() const
{
  // The type comes from the row's own copy of the item, while io judges the entry at list and
  // index. One level up is enough to show that a step is left.
  return item.type() == info::unit_type_weapon && system->io->can_change_item_level(*list, index, 1);
}

std::uint32_t refine_menu_t::data_t::colour(bool enabled) const
{
  // Grey is only a look here: enabled() is true for these rows, so a grey one can still be chosen
  // and its step menu then gives the reason.
  return enabled && refinable() ? kRowEnabledColour : kRowDisabledColour;
}

void refine_menu_t::data_t::item_parts(parts_t& parts, std::int32_t mode) const
{
  if (system->status_viewer && refinable())
    weapon_preview(parts, 1, true);
  else
    item_data_t::item_parts(parts, mode);
}

void refine_menu_t::data_t::weapon_preview(parts_t& parts, std::int32_t levels, bool first_step_price) const
{
  // Raises a copy so that the row's item keeps its level: a level 4 weapon with levels at 2 is
  // compared as level 6.
  data::item_t raised = item;
  raised.level_or_rot.level += levels;
  status_viewer_t::change_list_t changes(&raised);
  changes.set_item_for(system->io->equip_checks(index, false), &raised);
  parts.push_back(system->status_viewer->compare(changes));
  if (system->balloon_viewer) parts.push_back(describe_item(*system->balloon_viewer, item, levels, 0).token);
  if (!first_step_price || !system->money_viewer) return;
  refine_options_t all;
  // With true as the last argument the costs come even when the money does not cover them, so the
  // first price shows to a poor player too.
  refine_options(all, item, system->money_viewer->amount(), true);
  if (!all.empty()) parts.push_back(system->money_viewer->make_change(all.begin()->second));
}

std::int32_t refine_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t&,
                                              bool) const
{
  return open_row_menu(host, item, [&](bool& offers) {
    const std::shared_ptr<refine_menu_t> menu = pre_shared::make<refine_menu_t>(*system, host.lineage, *this);
    if (!menu || !menu->menu) return false;
    // The parameter item hides the member, hence this->item. on_built hands the remembered
    // equipment to restore_equipment_cursor when the list is built.
    if (remembered) *remembered = remember_equipment(this->item);
    offers = menu->offered;
    return true;
  });
}

refine_menu_t::plugin_t::plugin_t(system_t& system) : belongings_plugin_t(system)
{
  if (!system.status_viewer) return;
  const info::unitinf_t* player = data::find_unitinf(data::get_integer_value(data::current_player_entry));
  if (player) remark = system.status_viewer->remark((player->flags72 & kRemarkSecondRow) != 0 ? 3 : 1);
}

void refine_menu_t::plugin_t::on_attach(position_t& position) { place_facility_list(position, width()); }

void refine_menu_t::plugin_t::on_built(itemlike_menu_t& host, widget::menu::menu_t&, const store_t&)
{
  restore_equipment_cursor(host, remembered);
}

std::u16string refine_menu_t::plugin_t::title() { return inventory_title(kTitle); }

std::unique_ptr<itemlike_data_t> refine_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  return std::make_unique<data_t>(*system, item, list, index, &remembered);
}

refine_menu_t::refine_menu_t(const std::shared_ptr<refine_menu_t>& self, system_t& system,
                             const lineage_t& parent_lineage, const data_t& chosen)
    : itemlike_submenu_t(self, system, parent_lineage, chosen), anchor(cursor_anchor(*this, 1))
{
  if (system.balloon_viewer) description = describe_item(*system.balloon_viewer, chosen.item, 0, 0).token;
  build();
}

// Settles on a reason or on a list of steps. The entry and its record are tested before the type
// is read. refine_options returning false means that no level is left; true with empty options
// means that steps exist but the money covers none.
void refine_menu_t::build()
{
  offered = false;
  const std::int32_t money = system->money_viewer ? system->money_viewer->amount() : 0;
  const data::item_t* item = entry_at(*chosen().list, chosen().index);
  std::int32_t reason = 0;
  bool steps = false;
  if (!item || !item->record) {
    reason = kNoItem;
  } else if (item->type() != info::unit_type_weapon) {
    reason = kNotWeapon;
  } else if (!refine_options(options, *item, money, false)) {
    reason = kAtTop;
  } else {
    steps = true;
    if (options.empty()) reason = kNoMoney;
  }
  const position_t at = reason != 0 ? position_t{} : anchor;
  // A reason takes one row, otherwise the steps and the back row are counted up to the cap: 3
  // steps give 4 rows, 12 steps give 13, cut to 10.
  const std::int32_t extent = reason != 0 ? 1 : std::min(std::int32_t(options.size()) + 1, kShownSteps);
  // The lambda captures a copy, because item points into the list.
  const data::item_t target = item ? *item : data::item_t{};
  open_menu(kSize, at, extent, -1.0f, 0,
            [this, reason, steps, money, target](widget::menu::menu_t& menu, store_t& kept) {
              if (reason != 0) {
                // The costs can still be previewed.
                if (steps) refine_options(options, target, money, true);
                // The empty payload reads as step 0: describe shows the price of step 1 for it,
                // and on_decide closes the menu.
                menu.add_item(ui_text(reason), any::CAny(), kRowDisabledColour, 0);
                menu.list().highest_repeating_input = kReasonInputLimit;
                return;
              }
              const std::u16string format = ui_text(kStepFormat);
              for (const auto& [k, total] : options)
                menu.add_item(format_checked(format, k), any::CAny::FromInt(k), kRowEnabledColour, 0);
              menu.add_item(ui_text(kBack), any::CAny::FromObject(true), kRowEnabledColour, 0);
              // Starts on the last step, just above the back row: with 3 steps that is row 2.
              menu.request_cursor_row(std::int32_t(options.size()) - 1);
              kept.scroll = -1.0f;
              offered = true;
            });
}

void refine_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  // Keeps this menu alive to the end of the call, even if apply_result makes its owner let go of
  // it.
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  if (payload.Holds<bool>()) {
    if (payload.As<bool>()) {
      ui_sound::play(u"se002");
      apply_result(2);
    }
    return;
  }
  const std::int32_t k = integer_payload(payload) ? payload.AsInt() : 0;
  if (k < 1) {
    apply_result(2);
    return;
  }
  money_viewer_t* viewer = system->money_viewer.get();
  // Tested before the level changes, so nothing is raised when there is no viewer to take the
  // payment from.
  if (!viewer) {
    ui_sound::play(u"se003");
    return;
  }
  const io_t::counted_t change = io->change_item_level(*chosen().list, chosen().index, k);
  const refine_outcome_t outcome = refine_outcome(options, change);
  if (outcome.charged) {
    // The charge is added, so a cost has to arrive as a negative amount.
    viewer->set_amount(viewer->amount() + outcome.charge);
    viewer->refresh();
    if (auto* refinery = dynamic_cast<refinery_t*>(facilitator)) refinery->refined = true;
  }
  // The money is settled above, independently of this test. On failure the menu stays open, as
  // apply_result is not called.
  if (!outcome.refined) {
    ui_sound::play(u"se003");
    return;
  }
  make_solid_flash(*system);
  ui_sound::play(u"ef014");
  ui_sound::play(u"ef228");
  apply_result(change.code);
}

void refine_menu_t::describe(menu2::CMenu2Item* item, parts_t& parts)
{
  const any::CAny* payload = item && menu ? menu->payload_of(item) : nullptr;
  money_viewer_t* viewer = system->money_viewer.get();
  const data_t& row = chosen();
  if (payload && !payload->Holds<bool>() && viewer) {
    const std::int32_t k = integer_payload(*payload) ? payload->AsInt() : 0;
    if (k >= 0) {
      // Step 0 is the reason row and borrows the price of step 1. Without such an entry, as at the
      // top level, the row's usual balloon is shown instead.
      const auto it = options.find(k == 0 ? 1 : k);
      if (it == options.end()) {
        row.balloon_parts(parts);
        return;
      }
      parts.push_back(viewer->make_change(it->second));
      if (row.item.type() != info::unit_type_weapon || !system->status_viewer || k == 0)
        row.item_data_t::item_parts(parts, 1);
      else if (row.refinable())
        row.weapon_preview(parts, k, false);
      return;
    }
  } else if (payload && payload->Holds<bool>()) {
    if (viewer) parts.push_back(viewer->make_change(0));
    if (payload->As<bool>() && system->balloon_viewer)
      parts.push_back(describe_text_id(*system->balloon_viewer, kBack).token);
  }
  // Reached by the back row, by no item and when there is no money viewer: the status is shown
  // with no change set.
  if (system->status_viewer) parts.push_back(system->status_viewer->compare(status_viewer_t::change_list_t(&row.item)));
}

}  // namespace tobiro::camp
