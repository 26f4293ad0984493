/*
 * Identifies or enhances one inventory item at the cost of a tool, which is either an inventory
 * item or one held by a handle. Both operations check the target and find the tool before they
 * change anything, then alter the target in place, and use the tool last through use_tool. The row
 * checks tell a list beforehand which items can be chosen. Enhancing keeps a copy of the entry so
 * that a refused tool can undo the change.
 */
#include "camp/menus/item_tools.h"

#include <algorithm>

#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/player_passives.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t skill_level_change = 14;
constexpr std::int32_t skill_append = 15;

data::item_section_t& inventory_section() { return data::game_data_store().items; }

bool inside(const data::item_list_t& list, std::int32_t index)
{
  return index >= 0 && static_cast<std::size_t>(index) < list.items.size();
}

}  // namespace

found_tool_t find_tool(const data::item_list_t& inventory, const tool_t& tool)
{
  // A handle wins over the id. Its index of -1 is no inventory position, and use_tool does not
  // read it when there is a handle.
  if (tool.handle) return {true, -1};
  if (tool.id == 0) return {};
  const auto size = static_cast<std::int32_t>(inventory.items.size());
  // A hint out of range becomes size, which skips the first loop and leaves the search to the
  // second. With the id at 1 and 6, a hint of 4 finds 6 and a hint of 7 finds 1.
  const std::int32_t start = inside(inventory, tool.index) ? tool.index : size;
  for (std::int32_t i = start; i < size; ++i)
    if (inventory.items[static_cast<std::size_t>(i)].id == tool.id) return {true, i};
  for (std::int32_t i = 0; i < size; ++i)
    if (inventory.items[static_cast<std::size_t>(i)].id == tool.id) return {true, i};
  return {};
}

bool appraise_row_enabled(const data::item_list_t& inventory, std::int32_t index)
{
  if (!inside(inventory, index)) return false;
  const data::item_t& item = inventory.items[static_cast<std::size_t>(index)];
  // An entry with id 0 is enabled without its identified state being looked at.
  return item.id == 0 || !item.is_identified();
}

bool enhance_row_enabled(io_t& io, std::int32_t index, const info::skillinf_t* skill)
{
  const data::item_list_t& inventory = data::item_section_get(inventory_section());
  if (skill == nullptr || !inside(inventory, index)) return false;
  const data::item_t& item = inventory.items[static_cast<std::size_t>(index)];
  if (!item.is_identified()) return false;
  switch (skill->effect_kind) {
    case skill_level_change:
      // The skill names the item type it works on in int_params[0] and the change of level in
      // first_param.
      return item.type() == skill->int_params[0] &&
             io.can_change_item_level(inventory_section(), index, skill->first_param);
    case skill_append: {
      // The check gets a copy, so it cannot alter the inventory entry while rows are merely being
      // drawn or tested.
      data::item_t copy = item;
      return item.type() == info::unit_type_weapon && data::can_add_append(copy, skill->first_param);
    }
    default:
      return false;
  }
}

std::int32_t enhance_adjust_mode(const data::item_t& item, const info::skillinf_t* skill, bool enabled,
                                 std::int32_t mode)
{
  if (skill == nullptr || skill->effect_kind != skill_level_change || !item.individual() || !item.is_identified())
    return mode;
  // Mode 1 is the answer for a disabled row as well as for a change that would bring no gain.
  if (!enabled) return 1;
  const std::int64_t cap = data::bt_config_int_or(data::config_equipment_level_cap, 99);
  const std::int64_t level = item.level_or_rot.level;
  // The gain is what remains after the cap. With a cap of 99, level 97 and a first_param of 5 the
  // target is 99, the gain 2 and the mode -2; at level 99 the gain is 0 and the mode 1.
  const std::int64_t gain = std::clamp(level + skill->first_param, -cap, cap) - level;
  return gain > 0 ? static_cast<std::int32_t>(-gain) : 1;
}

io_t::result_id use_tool(io_t& io, const tool_t& tool, std::int32_t tool_index, std::int32_t input,
                         const data::item_t* before, const data::item_t& after)
{
  // The handle is tested first, in the same order as in find_tool, so that both agree on which
  // tool is meant.
  if (tool.handle) return io.use_underfoot(*tool.handle, input, before, &after);
  if (tool.id != 0) return io.use_item(tool_index, input, before, &after);
  return io_t::refused;
}

io_t::result_id appraise_with_tool(io_t& io, std::int32_t index, const tool_t& tool, std::int32_t input)
{
  // Both refusals come before the section is opened for change, so a refused index or a missing
  // tool leaves the inventory as it was.
  if (!inside(data::item_section_get(inventory_section()), index)) return io_t::refused;
  const found_tool_t found = find_tool(data::item_section_get(inventory_section()), tool);
  if (!found.found) return io_t::refused;
  data::item_list_t& inventory = data::item_section_for_change(inventory_section());
  io.appraise(inventory.items[static_cast<std::size_t>(index)]);
  // Taken as a copy, since using the tool can remove an entry from the list and would leave a
  // reference into it dangling.
  const data::item_t appraised = inventory.items[static_cast<std::size_t>(index)];
  return use_tool(io, tool, found.index, input, nullptr, appraised);
}

io_t::result_id enhance_with_tool(io_t& io, std::int32_t index, const tool_t& tool, const info::skillinf_t* skill,
                                  std::int32_t input)
{
  if (!inside(data::item_section_get(inventory_section()), index)) return io_t::refused;
  const found_tool_t found = find_tool(data::item_section_get(inventory_section()), tool);
  if (!found.found || skill == nullptr) return io_t::refused;
  data::item_list_t& inventory = data::item_section_for_change(inventory_section());
  // Must be copied before the change: it is what use_tool reports as the earlier state and what is
  // put back on a refusal.
  const data::item_t before = inventory.items[static_cast<std::size_t>(index)];
  if (skill->effect_kind == skill_level_change) {
    if (io.change_item_level(inventory_section(), index, skill->first_param).code == io_t::refused)
      return io_t::refused;
  } else if (skill->effect_kind != skill_append ||
             !data::add_append(inventory.items[static_cast<std::size_t>(index)], skill->first_param)) {
    // Reached by a failed append and by any other effect kind; for the latter the short circuit
    // means add_append is not called at all.
    return io_t::refused;
  }
  // The item differs from here on, so the player cache is dropped before the tool is used, and
  // once more if the old item is put back.
  data::invalidate_player_cache();
  const data::item_t after = inventory.items[static_cast<std::size_t>(index)];
  const io_t::result_id result = use_tool(io, tool, found.index, input, &before, after);
  // The index is tested again because the tool's use ran in between and may have changed the
  // length of the list.
  if (result == io_t::refused && inside(inventory, index)) {
    data::item_section_for_change(inventory_section()).items[static_cast<std::size_t>(index)] = before;
    data::invalidate_player_cache();
  }
  return result;
}

}  // namespace tobiro::camp
