/*
 * Works out what a level-changing item would do to the weapon or protection the current player
 * wears. level_tool reads slot and change from the item's skill; level_tool_changes then finds the
 * worn piece, limits the new level and puts a modified copy into the change list for both player
 * units. The carried item itself is not altered.
 */
#include "camp/viewers/level_tool_preview.h"

#include <algorithm>

#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/camp_item_operations.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kDefaultLevelCap = 99;
constexpr std::int32_t kLevelChangeEffect = 14;

// The slot (0 weapon, 1 protection) the tool acts on and the change; slot
// -1 for any other item.
struct level_tool_t {
  std::int32_t slot = -1;
  std::int32_t change = 0;
};

level_tool_t level_tool(const data::item_t& item)
{
  if (item.individual()) return {};
  const info::skillinf_t* skill = data::find_skillinf(item.id);
  if (!skill || skill->effect_kind != kLevelChangeEffect) return {};
  const std::int32_t target = skill->int_params[0];
  if (target != info::unit_type_weapon && target != info::unit_type_protection) return {};
  return {target == info::unit_type_weapon ? 0 : 1, skill->first_param};
}

}  // namespace

std::int32_t equipment_level_cap()
{
  return data::bt_config_int_or(data::config_equipment_level_cap, kDefaultLevelCap);
}

bool level_tool_changes(const data::item_t& item, std::vector<data::item_t>& copies,
                        status_viewer_t::change_list_t& changes)
{
  const level_tool_t tool = level_tool(item);
  if (tool.slot < 0) return false;
  const data::item_list_t& carried = data::item_section_get(data::game_data_store().items);
  const std::size_t worn = carried.find_equipped(data::get_integer_value(data::current_player_entry), tool.slot);
  if (worn == carried.end()) return false;
  const std::int32_t level = carried.items[worn].level_or_rot.level;
  const std::int32_t cap = equipment_level_cap();
  // The level stays within plus and minus the cap: with cap 99, level 98 and change 3 give 99. At
  // 99 the same tool changes nothing, and the function returns before touching copies or changes.
  const std::int32_t changed = std::clamp(level + tool.change, -cap, cap);
  if (changed == level) return false;
  // changes is given the address of this element, so the copy must be in the vector before it is
  // passed on.
  data::item_t& copy = copies.emplace_back(carried.items[worn]);
  copy.level_or_rot.level = changed;
  changes = status_viewer_t::change_list_t(&copy);
  for (const std::int32_t unit : {data::first_player_unit, data::second_player_unit})
    changes.set_item(unit, &copy, tool.change);
  return true;
}

}  // namespace tobiro::camp
