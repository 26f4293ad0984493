/*
 * Lists the valets with their youkon and opens the distribution menu for the chosen one. The rows
 * come from the base plugin through make_valet_row, and the row class replaces the level by the
 * youkon total and the sheet by one without youkon amounts. The base class calls status_parts and
 * keeps the parts, the pop-up among them.
 */
#include "camp/valets/youkon_menu.h"

#include "game_data/store/valet_growth.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/viewers/money_viewers.h"
#include "camp/open_child_menu.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_popups.h"
#include "camp/valets/youkon_sub_menu.h"
#include "foundation/format.h"
#include "menu_toolkit/menu_item.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kTitle = 56;
constexpr std::int32_t kTitleRight = 149;
constexpr std::int32_t kAllKinds = 4;

}  // namespace

youkon_menu_t::plugin_t::plugin_t(system_t& system) : base_valets_menu_t::plugin_t(system)
{
  // With no money viewer, or one of another type, the cast gives null and target is left as it was
  // initialised.
  if (auto* viewer = dynamic_cast<dynamic_youkon_viewer_t*>(system.money_viewer.get()))
    target = viewer->add_target(std::make_shared<std::int32_t>(dynamic_youkon_viewer_t::player), true);
}

std::u16string youkon_menu_t::plugin_t::title() { return ui_text(kTitle); }

maybe_text_t youkon_menu_t::plugin_t::title_right() { return ui_text(kTitleRight); }

std::unique_ptr<itemlike_data_t> youkon_menu_t::plugin_t::make_valet_row(std::int32_t valet)
{
  return std::make_unique<data_t>(*system, valet);
}

maybe_text_t youkon_menu_t::data_t::value_text() const
{
  // Index 4 asks for the total over the kinds, not for one kind.
  return format_wide(u"%I32i%s", data::valet_youkon(valet, 4), u"");
}

// The sheet keeps the amounts of the youkon to itself: the pop-up lists the
// levels they reach.
void youkon_menu_t::data_t::status_parts(parts_t& out, balloon_viewer_t* viewer) const
{
  if (viewer) {
    valet_description_t sheet = viewer->describe_valet_hidden_youkon(valet, nullptr, kind);
    out.push_back(sheet.content.token);
    if (sheet.figure) out.push_back(sheet.figure);
  }
  // The pop-up does not depend on the viewer. With no changes passed, it lists the levels held,
  // without gain or loss colours.
  if (const data::valet_t* record = data::find_valet_for_reading(valet))
    if (popup_owner_t popup = valet_youkon_part(*record, kAllKinds, nullptr, 0)) out.push_back(popup);
}

std::int32_t youkon_menu_t::data_t::on_select(itemlike_menu_t& host, menu2::CMenu2Item& item, const inputter::state_t&,
                                              bool) const
{
  // The sound follows the result, so it is played after the attempt: a menu that could not be
  // opened gives se003 and -1, an opened one se001 and 0.
  if (!open_child_menu<youkon_sub_menu_t>(host, &item, valet, host.child_anchor())) {
    ui_sound::play(u"se003");
    return -1;
  }
  ui_sound::play(u"se001");
  return 0;
}

}  // namespace tobiro::camp
