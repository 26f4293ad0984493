/*
 * Turns a command row into the item list it opens. list_of() picks and builds the plugin for the
 * row, and open_item_list_command() hands it over to open_itemlike_menu(). A null plugin is the
 * one sign that the row belongs elsewhere, so a new list row needs only its case in the switch.
 */
#include "camp/facilities/item_list_commands.h"

#include "game_data/record_queries.h"
#include "camp/menus/belongings_menu.h"
#include "camp/facilities/command_rows.h"
#include "camp/skills/devil_menu.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/facilities/refine_menu.h"
#include "camp/skills/repos_menu.h"
#include "camp/facilities/shortcuts_menu.h"
#include "camp/skills/skill_menu.h"
#include "camp/skills/summon_menu.h"
#include "camp/menus/tool_menus.h"
#include "camp/facilities/trade_menus.h"

namespace tobiro::camp {

namespace {

// The goods row and the exchange row share sell_menu_t; this mode, 0 or 2, is all that the switch
// passes differently.
constexpr std::int32_t kGoodsMode = 0;
constexpr std::int32_t kExchangeMode = 2;

std::unique_ptr<itemlike_plugin_t> list_of(system_t& system, std::int32_t command)
{
  switch (command) {
    // Both rows build the same plugin, which gets the command to tell 34 from 35.
    case row_belongings_34:
    case row_belongings_35:
      return std::make_unique<belongings_menu_t::plugin_t>(system, command);
    case row_skills:
      return std::make_unique<skill_menu_t::plugin_t>(system);
    case row_deviltry:
      return std::make_unique<devil_menu_t::plugin_t>(system);
    case row_repositioning:
      return std::make_unique<repos_menu_t::plugin_t>(system);
    case row_refine:
      return std::make_unique<refine_menu_t::plugin_t>(system);
    case row_goods:
      return std::make_unique<sell_menu_t::plugin_t>(system, kGoodsMode);
    case row_shortcuts:
      return std::make_unique<shortcuts_menu_t::plugin_t>(system, 0);
    case row_exchange_goods:
      return std::make_unique<sell_menu_t::plugin_t>(system, kExchangeMode);
    case row_sale:
      return std::make_unique<buy_menu_t::plugin_t>(system);
    case row_appraise:
      // The tool carries a null item, because a command row starts the list and not a tool picked
      // from the inventory.
      return std::make_unique<appraise_menu_t::plugin_t>(system, tool_t{kAppraisalTool, 0, nullptr}, false);
    case row_summon:
      return std::make_unique<summon2_menu_t::plugin_t>(system, kSummonSkill, data::find_skillinf(kSummonSkill));
    case row_transfer:
      return std::make_unique<transfer_menu_t::plugin_t>(system, tool_t{kTransferTool, 0, nullptr}, false);
    default:
      return nullptr;
  }
}

}  // namespace

bool open_item_list_command(menu_node_t& menu, std::int32_t command)
{
  std::unique_ptr<itemlike_plugin_t> plugin = list_of(*menu.system, command);
  // Tested before the move below, which leaves this pointer empty.
  if (!plugin) return false;
  open_itemlike_menu(menu, std::move(plugin));
  return true;
}

}  // namespace tobiro::camp
