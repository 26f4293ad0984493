/*
 * Opens the record, youriki and build-up menus for their command rows. The return value says
 * whether the command was one of these, not whether its menu opened.
 */
#include "camp/facilities/growth_commands.h"

#include "game_data/store/valet_growth.h"
#include "camp/valets/buildup_menu.h"
#include "camp/facilities/command_rows.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/open_child_menu.h"
#include "camp/valets/record_menu.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/youriki_menu.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {

bool open_growth_command(menu_node_t& menu, std::int32_t command)
{
  switch (command) {
    case row_records:
      ui_sound::play(open_child_menu<record_menu_t>(menu, nullptr, menu.child_anchor()) ? u"se001" : u"se003");
      return true;
    case row_youriki:
      // The spoofer valets are brought in line first, so that every row of
      // a group shows and buys the same.
      data::normalize_spoofers();
      open_itemlike_menu(menu, std::make_unique<youriki_menu_t::plugin_t>(*menu.system));
      return true;
    case row_build_up: {
      // Normalizing comes before the plugin is made, as for the youriki menu.
      data::normalize_spoofers();
      auto plugin = std::make_unique<buildup_menu_t::plugin_t>(*menu.system);
      // The flag has to be taken while plugin still owns the object; after the move below the
      // pointer is empty.
      valet_description_switches().push_back(plugin->open_flag);
      open_itemlike_menu(menu, std::move(plugin));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tobiro::camp
