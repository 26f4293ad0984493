/*
 * Shows a short menu of two record views and opens the chosen one as a list of valets. The text
 * ids double as payloads, so on_decide and describe both work from the number the row was built
 * with. Choosing a view creates a plugin_t, which collects its rows once and wraps each in a
 * data_t that supplies label, values and balloon. Nothing here changes a valet.
 */
#include "camp/valets/record_menu.h"

#include "camp/camp_system.h"
#include "camp/row_colours.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_sheet_parts.h"
#include "foundation/format.h"
#include "menu_toolkit/menu_item.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFontSize = 20;
constexpr std::uint32_t kTitleColour = 0xFF00FFFFu;
constexpr std::int32_t kTitle = 75;
// The two view ids must stay consecutive, because the list title is kByRace + mode: mode 1 gives
// 77.
constexpr std::int32_t kByRace = 76;
constexpr std::int32_t kByGroup = 77;
constexpr std::int32_t kBack = 43;
constexpr int kColumn = 8;

std::int32_t id_of(const any::CAny& payload)
{
  // Payloads of other types give 0, which matches none of the menu's ids.
  const bool integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  return integer ? payload.AsInt() : 0;
}

}  // namespace

record_menu_t::plugin_t::plugin_t(system_t& system, std::int32_t mode_)
    : itemlike_plugin_t(system),
      mode(mode_),
      header(format_wide(u"%*s%*s%*s", kColumn, ui_text(202, 3).c_str(), kColumn, ui_text(163).c_str(), kColumn,
                         ui_text(149).c_str())),
      rows(record_rows(mode_))
{
}

std::u16string record_menu_t::plugin_t::title() { return ui_text(kByRace + mode); }

void record_menu_t::plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t&)
{
  // Three value columns match the three headings in header.
  menu.set_value_columns(3);
  for (const record_row_t& row : rows) add_itemlike_row(menu, std::make_unique<data_t>(*system, row));
}

void record_menu_t::data_t::item_parts(parts_t& parts, std::int32_t) const { balloon_parts(parts); }

void record_menu_t::data_t::balloon_parts(parts_t& parts) const
{
  balloon_viewer_t* viewer = system->balloon_viewer.get();
  if (!viewer) return;
  // Both conditions must hold for a sheet; an inactive row falls back to its label even when its
  // kind is known.
  if (row.kind != record_kind_t::unknown && !row.inactive)
    append_valet_sheet(parts, viewer->describe_valet(row.valet, 0));
  else
    parts.push_back(describe_caption(*viewer, label()).token);
}

std::int32_t record_menu_t::data_t::on_select(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                                              bool) const
{
  // Every row answers alike, whatever valet it names.
  ui_sound::play(u"se001");
  return 2;
}

record_menu_t::record_menu_t(const std::shared_ptr<record_menu_t>& self, system_t& system,
                             const lineage_t& parent_lineage, position_t position_)
    : menu_node_t(self, system, parent_lineage), position(position_)
{
  if (system.balloon_viewer) balloon_show = system.balloon_viewer->show();
  build();
}

void record_menu_t::build()
{
  open_menu(kFontSize, position, -1, -1.0f, 0, [](widget::menu::menu_t& menu, store_t&) {
    // The title has no payload, so deciding it gives the refusal sound and describe adds nothing
    // for it.
    menu.add_item(ui_text(kTitle), any::CAny(), kTitleColour, kInsetStyle);
    for (std::int32_t id : {kByRace, kByGroup, kBack}) menu.add_item(ui_text(id), any::CAny::FromInt(id), kWhite, 0);
  });
}

void record_menu_t::on_decide(menu2::CMenu2Item* item, const any::CAny& payload)
{
  const std::int32_t id = id_of(payload);
  if (id == kBack) {
    cancel();
    return;
  }
  if (id != kByRace && id != kByGroup) {
    ui_sound::play(u"se003");
    return;
  }
  // Marks the row whose list is being opened; the item may be null.
  if (item) item->SetAccentColor();
  open_itemlike_menu(*this, std::make_unique<plugin_t>(*system, id == kByGroup ? 1 : 0));
}

void record_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  const any::CAny* payload = item && menu ? menu->payload_of(item) : nullptr;
  const std::int32_t id = payload ? id_of(*payload) : 0;
  if (id != 0 && system->balloon_viewer) parts.push_back(describe_text_id(*system->balloon_viewer, id).token);
}

}  // namespace tobiro::camp
