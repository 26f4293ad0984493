/*
 * Runs the belongings list and the command menu opened from one of its rows. The plugin makes the
 * rows, and a row's on_select creates a belongings_menu_t, whose build collects the item's
 * commands and gives each a payload of race and text id. run_command carries out the chosen
 * payload through io, while command_balloon_parts describes the one under the cursor. The plugin
 * owns the equipment memory: rows write to it through a pointer when their menu opens, and
 * on_built uses it to put the cursor back.
 */
#include "camp/menus/belongings_menu.h"

#include <cstdlib>

#include "game_data/record_queries.h"
#include "game_data/store/item_names.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "camp/menus/item_commands.h"
#include "camp/viewers/item_description.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/menu_anchor.h"
#include "camp/lists/row_menus.h"
#include "camp/lists/skill_target_parts.h"
#include "camp/viewers/status_viewer.h"
#include "camp/menus/tool_menus.h"
#include "foundation/format.h"
#include "runtime/pre_shared.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kSize = 20;
constexpr std::uint32_t kNameColour = 0xFF00FFFFu;
constexpr data::item_name_style_t kMenuNameStyle{0, 5, 10, 3, 8, true, true, false};
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kUse = 83;

}  // namespace

std::int32_t belongings_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item& item,
                                                  const inputter::state_t&, bool) const
{
  const std::int32_t position = host.menu ? host.menu->cursor_row_in_view() : 0;
  return open_row_menu(host, item, [&](bool& offers) {
    const std::shared_ptr<belongings_menu_t> menu =
        pre_shared::make<belongings_menu_t>(*system, host.lineage, *this, position);
    // A menu that ended up without a widget counts as not opened, and the equipment memory then
    // keeps its earlier value.
    if (!menu || !menu->menu) return false;
    if (remembered) *remembered = remember_equipment(this->item);
    offers = true;
    return true;
  });
}

void belongings_menu_t::plugin_t::on_built(itemlike_menu_t& host, widget::menu::menu_t&, const store_t&)
{
  restore_equipment_cursor(host, remembered);
}

void belongings_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host)
{
  system->io->auto_appraise();
  belongings_plugin_t::build_rows(menu, host);
}

std::u16string belongings_menu_t::plugin_t::title() { return inventory_title(title_id); }

std::unique_ptr<itemlike_data_t> belongings_menu_t::plugin_t::make_row(const data::item_t& item, std::int32_t index)
{
  // Each row, and each clone of it, points at this plugin's memory, so the plugin must outlive
  // them.
  return std::make_unique<data_t>(*system, item, list, index, &remembered);
}

belongings_menu_t::belongings_menu_t(const std::shared_ptr<belongings_menu_t>& self, system_t& system,
                                     const lineage_t& parent_lineage, const data_t& chosen, std::int32_t row_position_)
    : itemlike_submenu_ex2(self, system, parent_lineage, chosen),
      row_position(row_position_),
      anchor(cursor_anchor(*this, 0))
{
  if (system.balloon_viewer) description = describe_item(*system.balloon_viewer, chosen.item, 0, 0).token;
  build();
}

void belongings_menu_t::build()
{
  const item_commands_t collected = collect_item_commands(*io, chosen().item, chosen().index);
  preview = collected.preview;
  player_independent = collected.player_independent;
  position_t at = anchor;
  // Without a parent list y is unset, and adding an offset would turn that marker into an ordinary
  // coordinate.
  if (at.y != kUnset) at.y += item_menu_offset(collected.commands.size(), row_position);
  const std::u16string name(data::display_name(chosen().item, kMenuNameStyle).view());
  const bool in_battle = io->in_battle();
  open_menu(kSize, at, -1, -1.0f, 0, [collected, name, in_battle](widget::menu::menu_t& menu, store_t&) {
    menu.add_item(name, any::CAny(), kNameColour, kInsetStyle);
    for (const item_command_t& command : collected.commands) {
      std::u16string label = ui_text(command.text_id);
      // Only the first placeholder is replaced, and labels without one stay as they are.
      if (const std::size_t at = label.find(u"%s"); at != std::u16string::npos)
        label.replace(at, 2, name_text(command.race));
      // A disabled command carries its id negated: 84 becomes -84, which matches no case in
      // run_command and would give refused.
      const race_with<std::int32_t> payload{command.race, command.enabled ? command.text_id : -command.text_id};
      menu.add_item(label, any::CAny::FromObject(payload), command.enabled ? kRowEnabledColour : kRowDisabledColour, 0);
    }
    if (in_battle) menu.add_close_button(any::CAny::FromInt(kBack));
  });
}

// Back answers 2 and an opened tool list 0, both at once; every other path ends in
// with_result_sound. An id without a case keeps the initial refused result.
std::int32_t belongings_menu_t::run_command(std::int32_t race, std::int32_t text_id, const inputter::state_t&, bool)
{
  const std::int32_t index = chosen().index;
  const data::item_t& item = chosen().item;
  std::int32_t result = io_t::refused;
  switch (text_id) {
    case kBack:
      ui_sound::play(u"se002");
      return 2;
    case kUse:
      // These types may need a further choice, so a tool list is tried first. If make_tool_plugin
      // gives none, control falls through to use_item.
      if (item.record && item.record->is_type_6_10_11()) {
        const tool_t tool{item.id, index, nullptr};
        std::unique_ptr<itemlike_plugin_t> list = make_tool_plugin(*system, item.record->effect_code, tool, false);
        if (list) {
          make_itemlike_menu(*system, lineage, std::move(list));
          return 0;
        }
      }
      result = io->use_item(index, 0, nullptr, nullptr);
      break;
    case 84:
    case 95:
      result = io->equip({race, index}, 0);
      break;
    case 85:
    case 96:
      result = io->unequip({race, index});
      break;
    case 86:
    case 87:
    case 88:
      // Commands 86, 87 and 88 become modes 0, 1 and 2.
      result = io->battle_item_action_a(index, 0, text_id - 86);
      break;
    case 89:
      result = io->battle_item_action_c(index, 0);
      break;
    default:
      break;
  }
  return with_result_sound(result);
}

void belongings_menu_t::command_balloon_parts(std::int32_t race, std::int32_t text_id, parts_t& parts)
{
  const data_t& row = chosen();
  // Set once the item's own parts are in, so that the plain comparison at the end is added only
  // when nothing else has shown the item.
  bool item_shown = false;
  if (text_id == kUse) {
    row.item_parts(parts, 3);
    item_shown = true;
  } else if (text_id == 84 || text_id == 95 || text_id == 85 || text_id == 96) {
    const bool equip = text_id == 84 || text_id == 95;
    // The member's parts are shown only if the preview holds this race with the same direction.
    // With true stored for a race, its take-off command 85 fails the test and gets the plain
    // comparison instead.
    if (const auto it = preview.find(race); it != preview.end() && it->second == equip) {
      row.member_parts(parts, equip ? 1 : 2, race);
      item_shown = true;
    }
  } else {
    // Ids outside 86 to 88 add nothing here; 89, for example, gives index 3, past the three
    // handling skills.
    append_handling_targets(*system, text_id, row.item, parts);
  }
  // Commands without that text element get no description.
  if (system->balloon_viewer && has_text_element(0, text_id, 1))
    parts.push_back(describe_item_command(*system->balloon_viewer, text_id, row.item).token);
  if (!item_shown && system->status_viewer)
    parts.push_back(system->status_viewer->compare(status_viewer_t::change_list_t(&row.item)));
}

void belongings_menu_t::on_switch_player()
{
  if (!menu) return;
  // Commands that do not depend on the player in control stay valid, so the owner is only
  // notified; otherwise they must be collected again.
  if (player_independent)
    notify_owner();
  else
    rebuild();
}

}  // namespace tobiro::camp
