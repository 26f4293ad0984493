#include "camp/growth_commands.h"

#include "battle/data/store/valet_growth.h"
#include "camp/command_rows.h"
#include "camp/itemlike_menu.h"
#include "camp/youriki_menu.h"

namespace tobiro::camp {

// The spoofer valets are brought in line first, so that every row of a
// group shows and buys the same.
bool open_growth_command(menu_node_t& menu, std::int32_t command)
{
  if (command != row_youriki) return false;
  data::normalize_spoofers();
  open_itemlike_menu(menu, std::make_unique<youriki_menu_t::plugin_t>(*menu.system));
  return true;
}

}  // namespace tobiro::camp
