/*
 * Builds the command menu for one inventory item and works out how far that menu shifts.
 * collect_item_commands asks the data interface what is possible at the moment and lists a command
 * even when it is disabled. Equip or use commands come first, followed by a single back command
 * outside battle or by four battle commands inside one.
 */
#include "camp/menus/item_commands.h"

#include <algorithm>

#include "game_data/store/camp_item_operations.h"
#include "game_data/store/value_tables.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t text_use = 83;
constexpr std::int32_t text_equip = 84;
constexpr std::int32_t text_unequip = 85;
// The battle's item commands, by the mode they hand on.
constexpr std::int32_t text_battle_mode0 = 86;
constexpr std::int32_t text_battle_mode1 = 87;
constexpr std::int32_t text_battle_mode2 = 88;
constexpr std::int32_t text_battle_c = 89;
constexpr std::int32_t text_partner_equip = 95;
constexpr std::int32_t text_partner_unequip = 96;
constexpr std::int32_t text_back = 43;

}  // namespace

std::int32_t partner_of(std::int32_t player)
{
  if (player == data::first_player_unit) return data::second_player_unit;
  if (player == data::second_player_unit) return data::first_player_unit;
  return 0;
}

item_commands_t collect_item_commands(io_t& io, const data::item_t& item, std::int32_t index)
{
  item_commands_t out;
  const bool in_battle = io.in_battle();
  // Adds one command for one player: take off if that player wears the item, else equip. It reads
  // owner_or_count as the wearer, while for a stack the same field is the count, so it must be
  // called for individual items only.
  const auto equip_pair = [&](std::int32_t player, std::int32_t equip_text, std::int32_t unequip_text) {
    const bool worn_by = item.owner_or_count == player;
    const io_t::equip_ref_t ref{player, index};
    const bool enabled = worn_by ? io.can_unequip(ref, false) : io.can_equip(ref, false);
    out.commands.push_back({player, worn_by ? unequip_text : equip_text, enabled});
    // A disabled command leaves no preview entry, so a player missing from the map gets no
    // comparison.
    if (enabled) out.preview[player] = !worn_by;
  };
  // Inside a battle a type 6 item skips this block and gets the battle commands alone.
  if (!(in_battle && item.type() == 6)) {
    if (item.individual()) {
      const auto player = data::get_integer_value(data::current_player_entry);
      equip_pair(player, text_equip, text_unequip);
      out.player_independent = false;
      // A controlled unit that is neither of the two player characters has partner 0 and gets just
      // its own command.
      if (const std::int32_t partner = partner_of(player); partner != 0)
        equip_pair(partner, text_partner_equip, text_partner_unequip);
    } else {
      out.commands.push_back({0, text_use, io.can_use_item(index)});
    }
  }
  if (!in_battle) {
    out.commands.push_back({0, text_back, true});
    return out;
  }
  const bool battle_use = io.battle_item_check_c(index, false);
  // These three share one check result and are listed in the order mode 0, 2, 1.
  for (const std::int32_t text : {text_battle_mode0, text_battle_mode2, text_battle_mode1})
    out.commands.push_back({0, text, battle_use});
  out.commands.push_back({0, text_battle_c, io.battle_item_check_d(index)});
  return out;
}

std::int32_t item_menu_offset(std::size_t count, std::int32_t position)
{
  // Also keeps d at or below 0, which the clamp needs for its bounds to be in order.
  if (count < 1) return 0;
  // Each command after the first adds 24 pixels, scaled by position / 14. Four commands give d =
  // -72: position 7 yields -36, position 14 yields -72, and a greater position stays at -72.
  const std::int64_t d = -24 * (static_cast<std::int64_t>(count) - 1);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(d * position / 14, d, 0));
}

}  // namespace tobiro::camp
